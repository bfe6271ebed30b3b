// Where the program's own files live. While the program's folder holds a
// cover template or a Zorvik.cfg (the build tree, a copy on a USB stick),
// everything is beside the program. Otherwise the program is installed: its
// data (templates, intro, help text, icons, demo) in <exe dir>/../share/zorvik3,
// the settings in $XDG_CONFIG_HOME/zorvik3 (default ~/.config/zorvik3), the
// user's own cover templates in $XDG_DATA_HOME/zorvik3 (default
// ~/.local/share/zorvik3); nothing is ever written into the installed tree.
// Results are plain strings; an empty result means the name could not be
// resolved.
// A name that comes from outside (a list entry, a stored setting, a directory
// listing) must go in as the argument of "%s", never as the format itself, so
// that a "%" in a file name stays literal.
#pragma once

#include <string>

#include <vector>

// Directory of the running executable, without a trailing slash; may be empty.
// A test may name another one (base/test_seams.h).
std::string GetProgramDir();

struct ProgramFolders {
  bool portable = true;
  std::string data;           // the program's own files
  std::string config;         // Zorvik.cfg
  std::string userTemplates;  // the user's own cover templates; empty beside the program
};

// The rule alone, for a program in `programDir` whose folder does (or does
// not) hold templates or settings, with the environment's values (null:
// unset).
ProgramFolders ChooseProgramFolders(const std::string& programDir, bool holdsOwnFiles, const char* configHome,
                                    const char* dataHome, const char* home);
// The folders of the running program.
ProgramFolders GetProgramFolders();

// Formats by printf rules (at most 499 characters, or the empty string is
// returned) and resolves the name with JoinProgramPath against the data folder.
std::string MakeProgramPath(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The program's file `<stem>.<extension>` as the language in force has it:
// `<stem>-<code>.<extension>` where that is readable, else the German one,
// `<stem>.<extension>` (hilfe.txt, intro.jpg).
std::string LanguageProgramPath(const std::string& stem, const std::string& extension);
// The settings file `name` in the settings folder.
std::string MakeConfigPath(const std::string& name);
// A cover template by name: the user's own file of that name wins over the
// program's; an absolute name stays as it is.
std::string TemplatePath(const std::string& name);
// The names of every cover template: the program's in directory order, then
// the user's own that the program does not have.
std::vector<std::string> ListTemplateNames();

// The resolution rule alone: a name beginning with "/" is absolute; any other is
// appended to `dir` with a "/" (or taken alone when `dir` is empty). Every "\"
// of the name becomes "/", so names written on Windows still resolve.
std::string JoinProgramPath(const std::string& dir, const std::string& name);

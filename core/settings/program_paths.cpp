/*
 * Finds the program's folders and builds file paths in them. The executable's own location comes
 * first; ChooseProgramFolders then decides between everything beside the program and the shared
 * and per-user folders, from its arguments alone. The path functions ask GetProgramFolders anew at
 * each call, so they follow the environment and the test seams. An empty string stands for a
 * folder or path that could not be determined.
 */
#include "settings/program_paths.h"

#include "base/path_exists.h"

#include <unistd.h>

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/directory_listing.h"
#include "base/test_seams.h"
#include "texts/text_catalogue.h"

namespace {

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    // readlink neither ends the text with a zero nor reports a cut, so a completely filled buffer
    // may hold a shortened path. It is doubled and read again, up to 1 MiB.
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    if (buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

constexpr size_t kFormatBufferSize = 500;

// "a/bin/../share" without the "..", as long as the program folder is absolute.
std::string ParentOf(const std::string& dir) {
  const size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return dir + "/..";
  return slash == 0 ? "/" : dir.substr(0, slash);
}

std::string XdgFolder(const char* value, const char* home, const char* fallback) {
  // The desktop rules ignore a relative value.
  if (value && value[0] == '/') return value;
  // Without an absolute home there is no folder at all, rather than one relative to the working
  // directory.
  if (home && home[0] == '/') return std::string(home) + "/" + fallback;
  return std::string();
}

std::string InFolder(const std::string& dir, const std::string& name) {
  // An empty folder must stay empty; joining it would give a path at the root, such as "/zorvik3".
  return dir.empty() ? std::string() : dir + "/" + name;
}

bool HoldsOwnFiles(const std::string& dir) {
  return !FindFiles(dir + "/*.png").empty() || !FindFiles(dir + "/Zorvik.cfg").empty();
}

}  // namespace

ProgramFolders ChooseProgramFolders(const std::string& programDir, bool holdsOwnFiles, const char* configHome,
                                    const char* dataHome, const char* home) {
  ProgramFolders f;
  f.portable = holdsOwnFiles;
  if (holdsOwnFiles) {
    // `userTemplates` stays empty here, which TemplatePath and ListTemplateNames take as having no
    // second folder to search.
    f.data = f.config = programDir;
    return f;
  }
  f.data = ParentOf(programDir) + "/share/zorvik3";
  f.config = InFolder(XdgFolder(configHome, home, ".config"), "zorvik3");
  f.userTemplates = InFolder(XdgFolder(dataHome, home, ".local/share"), "zorvik3");
  return f;
}

ProgramFolders GetProgramFolders() {
  const std::string dir = GetProgramDir();
  bool holds = CurrentTestSeams().programDirHoldsOwnFiles;
  // With a folder set by the test seams the disk is not searched and the static is not set, so a
  // test's folder cannot fix the answer for later calls.
  if (CurrentTestSeams().programDir.empty()) {
    // Whether the program has its files beside it does not change while it runs.
    static const bool holdsOwnFiles = HoldsOwnFiles(dir);
    holds = holdsOwnFiles;
  }
  return ChooseProgramFolders(dir, holds, std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"),
                              std::getenv("HOME"));
}

std::string GetProgramDir() {
  const std::string& chosen = CurrentTestSeams().programDir;
  if (!chosen.empty()) return chosen;
  const std::string exe = ExecutablePath();
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return exe.substr(0, slash);
}

std::string JoinProgramPath(const std::string& dir, const std::string& name) {
  // Only the name is converted: on Linux a "\" in the directory is a real character.
  std::string converted = name;
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  // An absolute name stands by itself and ignores `dir`.
  if (!name.empty() && name[0] == '/') return converted;
  if (dir.empty()) return converted;
  return dir + "/" + converted;
}

std::string MakeProgramPath(const char* format, ...) {
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(buffer, sizeof buffer, format, args);
  // vsnprintf returns the length it needed without the closing zero, so 499 characters fit and a
  // result of 500 is already cut.
  va_end(args);
  // A cut name would point at some other file; refuse it instead.
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return std::string();
  return JoinProgramPath(GetProgramFolders().data, std::string(buffer, static_cast<size_t>(n)));
}

std::string MakeConfigPath(const std::string& name) {
  const std::string dir = GetProgramFolders().config;
  // Tested before joining, because JoinProgramPath returns the bare name for an empty folder and
  // the settings would land in the working directory.
  return dir.empty() ? std::string() : JoinProgramPath(dir, name);
}

std::string TemplatePath(const std::string& name) {
  const ProgramFolders f = GetProgramFolders();
  // The user's own file wins over the shipped one of the same name. When it does not exist, the
  // path in the data folder is returned without a check, so the caller must still expect a missing
  // file.
  if (!f.userTemplates.empty() && !name.empty() && name[0] != '/') {
    const std::string own = JoinProgramPath(f.userTemplates, name);
    if (PathExists(own)) return own;
  }
  return JoinProgramPath(f.data, name);
}

std::vector<std::string> ListTemplateNames() {
  const ProgramFolders f = GetProgramFolders();
  std::vector<std::string> names = FindFiles(f.data + "/*.png");
  if (f.userTemplates.empty()) return names;
  for (const std::string& own : FindFiles(f.userTemplates + "/*.png")) {
    bool known = false;
    // A name present in both folders is listed once, and TemplatePath resolves it to the user's
    // file. Shipped names come first, then those found only in the user's folder.
    for (const std::string& n : names) known = known || n == own;
    if (!known) names.push_back(own);
  }
  return names;
}

std::string LanguageProgramPath(const std::string& stem, const std::string& extension) {
  const std::string& language = LanguageInForce();
  // German uses the plain name. For "en", stem "help" and extension "txt" try "help-en.txt" and
  // fall back to "help.txt" when that cannot be read; an overlong name comes back empty, fails the
  // same test and falls back too.
  if (language != "de") {
    const std::string own = MakeProgramPath("%s-%s.%s", stem.c_str(), language.c_str(), extension.c_str());
    if (access(own.c_str(), R_OK) == 0) return own;
  }
  return MakeProgramPath("%s.%s", stem.c_str(), extension.c_str());
}

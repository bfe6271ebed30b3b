// Names of the program's own files (settings, templates, intro, help text) are
// resolved against the directory of the running executable. Results are plain
// strings; an empty result means the name could not be resolved.
// A name that comes from outside (a list entry, a stored setting, a directory
// listing) must go in as the argument of "%s", never as the format itself, so
// that a "%" in a file name stays literal.
#pragma once

#include <string>

// Directory of the running executable, without a trailing slash; may be empty.
std::string GetProgramDir();

// Formats by printf rules (at most 499 characters, or the empty string is
// returned) and resolves the name with JoinProgramPath against GetProgramDir().
std::string MakeProgramPath(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The resolution rule alone: a name beginning with "/" is absolute; any other is
// appended to `dir` with a "/" (or taken alone when `dir` is empty). Every "\"
// of the name becomes "/", so names written on Windows still resolve.
std::string JoinProgramPath(const std::string& dir, const std::string& name);

// Makes GetProgramDir() return `dir`; the empty string restores the real one.
void SetProgramDirForTesting(const std::string& dir);

// Directory search in the manner of FindFirstFile: the last component of a
// pattern such as "/dir/*.png" is matched against the names in its directory,
// "*" and "?" as wildcards, letters compared without regard to case (ASCII).
#pragma once

#include <string>
#include <vector>

// Names (without directory) of the matching entries, in directory order.
// Only regular files count (symbolic links are followed); directories and
// special files are left out. Empty when the directory cannot be read. A
// pattern without "/" searches the current directory.
std::vector<std::string> FindFiles(const std::string& pattern);

// The name match alone: "*" any run of characters, "?" one character.
bool MatchesFilePattern(const std::string& name, const std::string& pattern);

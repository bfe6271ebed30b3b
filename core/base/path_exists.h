// Whether anything stands at a path (symbolic links followed): a file, a
// folder or a device. Used where a name is chosen among candidates.
#pragma once

#include <sys/stat.h>

#include <string>

inline bool PathExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

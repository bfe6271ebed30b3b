/*
 * Works from the path upwards, recursing until a folder exists, then creates the missing ones on
 * the way back.
 */
#include "base/make_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool MakeFolderTree(const std::string& path, unsigned mode) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  // Trailing slashes are skipped before the parent is cut off, so "a/b/" has the parent "a".
  const size_t slash =
      path.find_last_not_of('/') == std::string::npos ? std::string::npos : path.rfind('/', path.find_last_not_of('/'));
  if (slash != std::string::npos && slash > 0 && !MakeFolderTree(path.substr(0, slash), mode)) return false;
  if (mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return true;
  // Someone else may have made it meanwhile.
  return errno == EEXIST && IsFolder(path);
}

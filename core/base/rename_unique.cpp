#include "base/rename_unique.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kMostTries = 100;

// False with errno EEXIST when `to` exists.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link cannot replace either.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  return unlink(from.c_str()) == 0;
}

}  // namespace

bool RenameUnique(const std::string& from, const std::string& stem, const std::string& suffix, std::string* renamed) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string to = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + suffix;
    if (RenameNoReplace(from, to)) {
      *renamed = to;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

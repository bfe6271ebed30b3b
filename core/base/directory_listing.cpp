/*
 * Splits a pattern at its last slash into a directory and a name pattern, then filters the
 * directory's entries. The name match runs before the type check, so only matching names can cost
 * a stat.
 */
#include "base/directory_listing.h"

#include "base/ascii.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool IsRegularFile(int dirFd, const dirent* entry) {
  if (entry->d_type == DT_REG) return true;
  // A link's or unknown entry's type needs a stat; flags 0 make it follow the link, so a dangling
  // one is left out.
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
  struct stat st;
  return fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool MatchesFilePattern(const std::string& name, const std::string& pattern) {
  // Greedy match that backs up to the last "*" on a mismatch: linear enough
  // for file names and free of recursion.
  size_t n = 0, p = 0;
  size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // Let the last star take one more character and retry what follows it: "*ab" on "aab" fails
      // at the second a, then matches from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FindFiles(const std::string& pattern) {
  std::vector<std::string> names;
  const size_t slash = pattern.rfind('/');
  std::string dir = ".";
  std::string namePattern = pattern;
  if (slash != std::string::npos) {
    dir = slash == 0 ? "/" : pattern.substr(0, slash);
    namePattern = pattern.substr(slash + 1);
  }
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  const int fd = dirfd(d);
  while (const dirent* entry = readdir(d)) {
    if (MatchesFilePattern(entry->d_name, namePattern) && IsRegularFile(fd, entry)) names.push_back(entry->d_name);
  }
  closedir(d);
  return names;
}

/*
 * Translates picture names between the form stored in a list and the form that can be opened,
 * working on path text and asking the disk only whether a candidate exists. ResolveListEntry
 * serves reading, PathForList serves writing, and EntryForList chains the two when an entry moves
 * to a list in another folder. Folders are compared as folded absolute paths, so different
 * spellings of one folder agree. Relative names depend on the working directory at the moment of
 * the call.
 */
#include "lists/list_paths.h"

#include "base/path_exists.h"

#include "base/make_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// getcwd fails with ERANGE while the buffer is too small, so the buffer doubles; another error, or
// a buffer already above 1 MiB, gives the empty string.
std::string WorkingDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The steps form a stack: ".." drops the last one and does nothing at the root, so "/a/./b//../c"
// becomes "/a/c" and "/.." becomes "/".
std::string FoldLexically(const std::string& absolute) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= absolute.size()) {
    size_t slash = absolute.find('/', pos);
    if (slash == std::string::npos) slash = absolute.size();
    const std::string part = absolute.substr(pos, slash - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = slash + 1;
  }
  std::string folded;
  for (const std::string& part : parts) folded += "/" + part;
  return folded.empty() ? "/" : folded;
}

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::string CacheHome() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return cache;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache";
  return std::string();
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty()) return path;
  if (path[0] == '/') return FoldLexically(path);
  const std::string cwd = WorkingDirectory();
  // Without a working directory the name stays as it is.
  return cwd.empty() ? path : FoldLexically(cwd + "/" + path);
}

std::string ResolveListEntry(const std::string& listFile, const std::string& entry) {
  if (entry.empty()) return entry;
  std::string slashed = entry;
  for (char& c : slashed)
    if (c == '\\') c = '/';
  std::vector<std::string> candidates;
  if (slashed[0] != '/') candidates.push_back(FolderOf(listFile) + "/" + slashed);
  // A backslash is a legal character in a file name here, so the entry as written is tried before
  // its slashed form.
  candidates.push_back(entry);
  if (slashed != entry) candidates.push_back(slashed);
  for (const std::string& candidate : candidates)
    if (PathExists(candidate)) return candidate;
  return candidates.front();
}

std::string PathForList(const std::string& listFile, const std::string& picture) {
  if (picture.empty() || picture[0] != '/' || listFile.empty()) return picture;
  const std::string folder = FolderOf(AbsolutePath(listFile));
  const std::string folded = FoldLexically(picture);
  // The closing slash makes the match end at a whole step: for the folder "/a/b", "/a/b/c/x.jpg"
  // gives "c/x.jpg", while "/a/bc/x.jpg" is returned unchanged.
  const std::string prefix = folder == "/" ? folder : folder + "/";
  if (folded.size() <= prefix.size() || folded.compare(0, prefix.size(), prefix) != 0) return picture;
  return folded.substr(prefix.size());
}

bool SameListFolder(const std::string& a, const std::string& b) {
  return FolderOf(AbsolutePath(a)) == FolderOf(AbsolutePath(b));
}

std::string EntryForList(const std::string& fromList, const std::string& toList, const std::string& entry) {
  if (fromList.empty() || entry.empty() || SameListFolder(fromList, toList)) return entry;
  // Resolving against a relative `fromList` can give a relative path, and PathForList shortens
  // only names that start with "/", hence AbsolutePath in between.
  return PathForList(toList, AbsolutePath(ResolveListEntry(fromList, entry)));
}

std::string TempListPath() {
  const std::string cache = CacheHome();
  return cache.empty() ? std::string() : cache + "/zorvik3/" + kTempListName;
}

bool MakeTempListFolder() {
  const std::string cache = CacheHome();
  // ~/.cache itself may be missing on a fresh account.
  return !cache.empty() && MakeFolderTree(cache + "/zorvik3", 0700);
}

#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows a chain of symbolic links, also when the last one dangles, so that
// the link stays and its target gets the new contents.
bool ResolveLinks(const std::string& path, std::string* target) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = current;
      return true;
    }
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t n = readlink(current.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return false;
    const std::string next(link.data(), static_cast<size_t>(n));
    current = (!next.empty() && next[0] == '/') ? next : DirectoryOf(current) + "/" + next;
  }
  return false;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Mode for the new file, or false when the old file must not be replaced.
bool ModeForReplacement(const std::string& target, mode_t* mode) {
  struct stat st;
  if (stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    *mode = 0666 & ~CurrentUmask();
    return true;
  }
  // A read-only file stays as it is, as a direct write into it would fail.
  if (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0) return false;
  *mode = st.st_mode & 07777;
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // durability of the rename only; the new file is already complete
  close(fd);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, bool faultBeforeRename) {
  std::string target;
  mode_t mode = 0;
  if (path.empty() || !ResolveLinks(path, &target) || !ModeForReplacement(target, &mode)) return false;
  const size_t slash = target.rfind('/');
  const std::string dir = DirectoryOf(target);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // Shortened so that a name near the length limit still leaves room for the suffix.
  std::string temp = dir + "/." + base.substr(0, 200) + ".XXXXXX";
  const int fd = mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && !faultBeforeRename && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  SyncDirectory(dir);
  return true;
}

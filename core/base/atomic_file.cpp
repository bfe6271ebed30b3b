#include "base/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "base/file_bytes.h"
#include "base/test_seams.h"
#include "base/utf8_cut.h"

namespace {

const FileWriteFaults& Faults() {
  return CurrentTestSeams().writeFaults;
}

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
// `ownOnly`: the name itself must be a regular file of this user, no link.
bool ModeForReplacement(const std::string& target, bool ownOnly, mode_t* mode, bool* exists) {
  struct stat st;
  if ((ownOnly ? lstat(target.c_str(), &st) : stat(target.c_str(), &st)) != 0) {
    if (errno != ENOENT) return false;
    *mode = 0666 & ~CurrentUmask();
    *exists = false;
    return true;
  }
  // A read-only file stays as it is, as a direct write into it would fail.
  if (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0) return false;
  if (ownOnly && st.st_uid != geteuid()) return false;
  *mode = st.st_mode & 07777;
  *exists = true;
  return true;
}

void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // durability of the rename only; the new file is already complete
  close(fd);
}

constexpr char kTempSuffix[] = ".XXXXXX";

// ".<name>" before the random suffix. Shortened so that a name near the
// length limit still leaves room for the suffix.
std::string TemporaryStem(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return "." + CutUtf8(base, 200);
}

bool IsTemporaryOf(const std::string& name, const std::string& stem) {
  const size_t length = stem.size() + sizeof kTempSuffix - 1;
  if (name.size() != length || name.compare(0, stem.size() + 1, stem + ".") != 0) return false;
  for (size_t i = stem.size() + 1; i < length; ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A temporary file of an earlier replacement that was killed half-way. A
// writer holds a lock on its temporary file while it lives, so one that can
// be locked is left over.
void RemoveIfAbandoned(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
    unlink(path.c_str());
  close(fd);
}

void RemoveAbandonedTemporaries(const std::string& target) {
  const std::string dir = DirectoryOf(target), stem = TemporaryStem(target);
  DIR* listing = opendir(dir.c_str());
  if (!listing) return;
  std::vector<std::string> abandoned;
  while (const dirent* entry = readdir(listing))
    if (IsTemporaryOf(entry->d_name, stem)) abandoned.push_back(dir + "/" + entry->d_name);
  closedir(listing);
  for (const std::string& path : abandoned) RemoveIfAbandoned(path);
}

int CreateTemporary(std::string* temp) {
  if (Faults().refuseNewFiles) {
    errno = EACCES;
    return -1;
  }
  const int fd = mkostemp(&(*temp)[0], O_CLOEXEC);
  if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

bool WriteAllAt(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The whole file becomes `bytes`, from offset 0 and cut to their length.
bool OverwriteFrom0(int fd, const std::string& bytes, long long failAfterBytes) {
  const bool fault = failAfterBytes >= 0;
  const size_t count = fault ? std::min(bytes.size(), static_cast<size_t>(failAfterBytes)) : bytes.size();
  if (!WriteAllAt(fd, bytes.data(), count) || fault) return false;
  return ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

bool RewriteInPlace(const std::string& target, const std::string& bytes, bool ownOnly) {
  // The old bytes stay in memory so that a failed write can be undone.
  std::string old;
  if (ReadWholeFile(target, &old) != FileReadStatus::Ok) return false;
  const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (ownOnly ? O_NOFOLLOW : 0));
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (ownOnly && st.st_uid != geteuid())) {
    close(fd);
    return false;
  }
  bool ok = OverwriteFrom0(fd, bytes, Faults().failInPlaceAfterBytes) && !Faults().failLastStep;
  // Nothing more can be done when putting the old bytes back fails as well.
  if (!ok && !Faults().failRestore) OverwriteFrom0(fd, old, -1);
  return close(fd) == 0 && ok;
}

bool Replace(const std::string& path, const std::string& bytes, bool ownOnly) {
  std::string target = path;
  mode_t mode = 0;
  bool exists = false;
  if (path.empty() || (!ownOnly && !ResolveLinks(path, &target)) ||
      !ModeForReplacement(target, ownOnly, &mode, &exists))
    return false;
  RemoveAbandonedTemporaries(target);
  std::string temp = DirectoryOf(target) + "/" + TemporaryStem(target) + kTempSuffix;
  const int fd = CreateTemporary(&temp);
  // A directory without room or permission for new files: only an existing file can be saved.
  if (fd < 0) return exists && RewriteInPlace(target, bytes, ownOnly);
  bool ok = WriteAllAt(fd, bytes.data(), bytes.size()) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  // Closed only after the rename: the lock ends with the descriptor, and a
  // concurrent save must not take the file for an abandoned one meanwhile.
  if (ok && Faults().beforeRename) Faults().beforeRename();
  ok = ok && !Faults().failLastStep && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  // The bytes are on disk already (fsync); closing cannot lose them.
  close(fd);
  if (!ok) return false;
  SyncDirectory(DirectoryOf(target));
  return true;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  return Replace(path, bytes, false);
}

bool ReplaceOwnFile(const std::string& path, const std::string& bytes) {
  return Replace(path, bytes, true);
}

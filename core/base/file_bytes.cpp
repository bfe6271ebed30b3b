#include "base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace {

class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() { close(fd_); }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;

 private:
  int fd_;
};

// Reads up to the end of the file; a file that grows past the limit while it
// is read is refused as well.
bool ReadAll(int fd, size_t sizeHint, std::string* out) {
  std::string data;
  try {
    data.reserve(sizeHint);
    char chunk[65536];
    for (;;) {
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) break;
      if (data.size() + static_cast<size_t>(n) > kMaxTextFileBytes) return false;
      data.append(chunk, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  out->swap(data);
  return true;
}

}  // namespace

FileReadStatus ReadWholeFile(const std::string& path, std::string* bytes) {
  // O_NONBLOCK keeps the open of a FIFO without writer from waiting forever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? FileReadStatus::Missing : FileReadStatus::Unreadable;
  FdCloser closer(fd);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return FileReadStatus::Unreadable;
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxTextFileBytes) {
    return FileReadStatus::Unreadable;
  }
  if (!ReadAll(fd, static_cast<size_t>(st.st_size), bytes)) return FileReadStatus::Unreadable;
  return FileReadStatus::Ok;
}

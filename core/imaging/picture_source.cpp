/*
 * Opens a regular file or a block of memory as a stdio stream wrapped in a PictureSource, and
 * measures and closes such streams. Both open functions end in WrapFile, which takes over the FILE
 * and closes it if the wrapper cannot be allocated.
 */
#include "imaging/picture_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

namespace {

PictureSource* WrapFile(FILE* file) {
  if (!file) return nullptr;
  PictureSource* source = new (std::nothrow) PictureSource;
  if (!source) {
    std::fclose(file);
    return nullptr;
  }
  source->file = file;
  return source;
}

}  // namespace

PictureSource* OpenPictureFile(const char* path) {
  if (!path || !*path) return nullptr;
  // Non-blocking open, so a FIFO without a writer cannot hang us before the
  // type check below turns it away.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  // The type is settled, so O_NONBLOCK is cleared again and the other status flags are kept.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  FILE* file = fdopen(fd, "rb");
  if (!file) {
    // Until fdopen succeeds the descriptor must be closed here; afterwards fclose closes it with
    // the stream.
    close(fd);
    return nullptr;
  }
  return WrapFile(file);
}

PictureSource* OpenPictureMemory(const uint8_t* data, size_t size) {
  if (!data || size == 0) return nullptr;
  // Opened for reading only, so the bytes are never written.
  return WrapFile(fmemopen(const_cast<uint8_t*>(data), size, "rb"));
}

int64_t FileSizeOf(FILE* file) {
  if (!file) return -1;
  // The position is saved before seeking to the end, and failing to restore it gives -1 even if
  // the size was found.
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t end = ftello(file);
  if (fseeko(file, here, SEEK_SET) != 0) return -1;
  return end;
}

int64_t PictureSourceBytes(PictureSource* source) {
  return source ? FileSizeOf(source->file) : -1;
}

void ClosePictureFile(PictureSource* source) {
  if (!source) return;
  if (source->file) std::fclose(source->file);
  delete source;
}

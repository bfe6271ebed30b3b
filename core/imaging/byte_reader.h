// A bounded sequential reader over an open picture file, for the decoders of
// our own formats. No read passes the end of the data: Read and ReadBytes report
// failure there and hand out 0 bytes, ReadOrZero simply yields 0.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "imaging/picture_source.h"

class ByteReader {
 public:
  explicit ByteReader(FILE* file) : file_(file) {}

  // One byte; false (and *out = 0) at the end of the data.
  bool Read(uint8_t* out) {
    // The reader belongs to one decoder call, so the stream needs no lock.
    const int c = getc_unlocked(file_);
    if (c == EOF) {
      atEnd_ = true;
      *out = 0;
      return false;
    }
    *out = static_cast<uint8_t>(c);
    return true;
  }

  uint8_t ReadOrZero() {
    uint8_t b = 0;
    Read(&b);
    return b;
  }

  // Fills all n bytes, 0 past the end; false when the data ended first.
  bool ReadBytes(uint8_t* out, size_t n) {
    const size_t got = std::fread(out, 1, n, file_);
    if (got == n) return true;
    atEnd_ = true;
    std::memset(out + got, 0, n - got);
    return false;
  }

  // Up to n bytes; how many came. Fewer than n means the data ended.
  size_t ReadUpTo(uint8_t* out, size_t n) {
    const size_t got = std::fread(out, 1, n, file_);
    if (got < n) atEnd_ = true;
    return got;
  }

  bool Skip(size_t n) {
    uint8_t b = 0;
    for (size_t i = 0; i < n; ++i) {
      if (!Read(&b)) return false;
    }
    return true;
  }

  // True once a read has run into the end of the data.
  bool AtEnd() const { return atEnd_; }

  // Moves to an absolute offset; a later read past the end still fails.
  bool Seek(int64_t offset) {
    if (offset < 0 || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    atEnd_ = false;
    return true;
  }

  // Size of the whole file, or -1 when it cannot be told; the position is kept.
  int64_t FileSize() { return FileSizeOf(file_); }

 private:
  FILE* file_;
  bool atEnd_ = false;
};

// A picture source: an opened picture file read sequentially from its start,
// with what a decoder reading it may do. The decoders read it; only
// ClosePictureFile releases it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "imaging/pixel_buffer.h"

struct DecodeOptions {
  // A JPEG's Exif orientation turns or mirrors the picture as the camera was
  // held; off, every picture comes as stored.
  bool cameraOrientation = true;
  // All the buffers one decode holds at once together stay within this.
  uint64_t budget = kMaxPixelBytes;
};

struct PictureSource {
  FILE* file = nullptr;
  DecodeOptions options;
};

// Opens `path` for reading; none for an empty path, a file that does not open,
// or anything that is not a regular file (a FIFO or a device must not block).
PictureSource* OpenPictureFile(const char* path);
// A source over bytes in memory (fuzzers and tests); the bytes must outlive it.
PictureSource* OpenPictureMemory(const uint8_t* data, size_t size);
void ClosePictureFile(PictureSource* source);
// Size of the whole source in bytes, or -1 when it cannot be told; the read
// position stays.
int64_t PictureSourceBytes(PictureSource* source);
// Size of a whole open file, or -1 when it cannot be told; the position is kept.
int64_t FileSizeOf(FILE* file);

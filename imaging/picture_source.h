// A picture source: an opened picture file read sequentially from its start.
// The decoders read it; only ClosePictureFile releases it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct PictureSource {
  FILE* file = nullptr;
};

// Opens `path` for reading; none for an empty path, a file that does not open,
// or anything that is not a regular file (a FIFO or a device must not block).
PictureSource* OpenPictureFile(const char* path);
// A source over bytes in memory (fuzzers and tests); the bytes must outlive it.
PictureSource* OpenPictureMemory(const uint8_t* data, size_t size);
void ClosePictureFile(PictureSource* source);

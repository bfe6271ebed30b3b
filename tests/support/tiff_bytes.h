// TIFF files written byte by byte: an uncompressed RGB directory that claims
// any size, and a deflated RGB TIFF whose strips may all point at one and
// the same compressed strip, a few kilobytes that unpack to a picture of any
// size. Every strip holds zeros, so the pictures decode black.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tiff_bytes {

inline void AppendLe(std::string* b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

struct Entry {
  uint32_t tag, type, count, value;  // type 3 short, 4 long; the value or the offset of the values
};

// A little-endian file with one directory at offset 8 and nothing after it.
inline std::string Directory(std::initializer_list<Entry> entries) {
  std::string f("II\x2A\x00\x08\x00\x00\x00", 8);
  AppendLe(&f, static_cast<uint32_t>(entries.size()), 2);
  for (const Entry& e : entries) {
    AppendLe(&f, e.tag, 2);
    AppendLe(&f, e.type, 2);
    AppendLe(&f, e.count, 4);
    AppendLe(&f, e.value, 4);
  }
  AppendLe(&f, 0, 4);  // no further directory
  return f;
}

// An 8-bit RGB directory for w x h with one uncompressed strip of
// `stripBytes` bytes at `stripOffset`; the strip itself follows (zeros) only
// when `withStrip`.
inline std::string RawRgbTiff(uint32_t w, uint32_t h, uint32_t stripOffset, uint32_t stripBytes, bool withStrip) {
  std::string f = Directory({{256, 4, 1, w},
                             {257, 4, 1, h},
                             {258, 3, 1, 8},
                             {259, 3, 1, 1},
                             {262, 3, 1, 2},
                             {273, 4, 1, stripOffset},
                             {277, 3, 1, 3},
                             {278, 4, 1, h},
                             {279, 4, 1, stripBytes}});
  if (withStrip) f.resize(static_cast<size_t>(stripOffset) + stripBytes, '\0');
  return f;
}

// With `shared` every strip offset names the first strip's bytes; otherwise
// each strip has a copy of its own, as an honest writer stores them.
inline std::string DeflatedZeroTiff(uint32_t w, uint32_t h, uint32_t rowsPerStrip, bool shared) {
  const uint32_t strips = (h + rowsPerStrip - 1) / rowsPerStrip;
  const std::vector<uint8_t> zeros(static_cast<size_t>(w) * 3 * rowsPerStrip);
  uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9);
  const uint32_t entries = 10;
  const uint32_t offsets = 8 + 2 + entries * 12 + 4, counts = offsets + strips * 4, data = counts + strips * 4;
  // Deflate is compression 8.
  std::string f = Directory({{256, 4, 1, w},
                             {257, 4, 1, h},
                             {258, 3, 1, 8},
                             {259, 3, 1, 8},
                             {262, 3, 1, 2},
                             {273, 4, strips, offsets},
                             {277, 3, 1, 3},
                             {278, 4, 1, rowsPerStrip},
                             {279, 4, strips, counts},
                             {284, 3, 1, 1}});
  for (uint32_t i = 0; i < strips; ++i) AppendLe(&f, shared ? data : data + i * static_cast<uint32_t>(packedSize), 4);
  for (uint32_t i = 0; i < strips; ++i) AppendLe(&f, static_cast<uint32_t>(packedSize), 4);
  for (uint32_t i = 0; i < (shared ? 1 : strips); ++i)
    f.append(reinterpret_cast<const char*>(packed.data()), packedSize);
  return f;
}

}  // namespace tiff_bytes

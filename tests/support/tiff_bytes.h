// A deflated RGB TIFF written byte by byte, whose strips may all point at one
// and the same compressed strip: a few kilobytes that unpack to a picture of
// any size. Every strip holds zeros, so the picture decodes black.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tiff_bytes {

inline void AppendLe(std::string* b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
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
  std::string f("II\x2A\x00\x08\x00\x00\x00", 8);
  AppendLe(&f, entries, 2);
  // Tag, type (3 short, 4 long), count, value or offset; deflate is 8.
  const uint32_t table[][4] = {{256, 4, 1, w},           {257, 4, 1, h},
                               {258, 3, 1, 8},           {259, 3, 1, 8},
                               {262, 3, 1, 2},           {273, 4, strips, offsets},
                               {277, 3, 1, 3},           {278, 4, 1, rowsPerStrip},
                               {279, 4, strips, counts}, {284, 3, 1, 1}};
  for (const auto& e : table) {
    AppendLe(&f, e[0], 2);
    AppendLe(&f, e[1], 2);
    AppendLe(&f, e[2], 4);
    AppendLe(&f, e[3], 4);
  }
  AppendLe(&f, 0, 4);  // no further directory
  for (uint32_t i = 0; i < strips; ++i) AppendLe(&f, shared ? data : data + i * static_cast<uint32_t>(packedSize), 4);
  for (uint32_t i = 0; i < strips; ++i) AppendLe(&f, static_cast<uint32_t>(packedSize), 4);
  for (uint32_t i = 0; i < (shared ? 1 : strips); ++i)
    f.append(reinterpret_cast<const char*>(packed.data()), packedSize);
  return f;
}

}  // namespace tiff_bytes

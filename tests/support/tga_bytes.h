// TGA files written byte by byte: any header the format has, and the tests'
// simplest picture file, an uncompressed true-colour TGA that decodes to
// exactly the given pixels.
#pragma once

#include <cstdint>
#include <string>

struct TgaLayout {
  int type = 2;  // 1 mapped, 2 true colour, 3 gray; 9, 10, 11 the same run-length coded
  int width = 0, height = 0;
  int depth = 24;
  int descriptor = 0;  // 0x20: top row first
  int idLength = 0;
  int mapType = 0;
  int mapFirst = 0, mapLength = 0, mapBits = 0;
};

// The 18-byte header; the ID field, colour map and pixels follow it.
inline std::string TgaHeader(const TgaLayout& l) {
  const auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; };
  std::string b;
  b += static_cast<char>(l.idLength);
  b += static_cast<char>(l.mapType);
  b += static_cast<char>(l.type);
  b += le16(l.mapFirst) + le16(l.mapLength);
  b += static_cast<char>(l.mapBits);
  b += le16(0) + le16(0) + le16(l.width) + le16(l.height);  // origin, size
  b += static_cast<char>(l.depth);
  b += static_cast<char>(l.descriptor);
  return b;
}

// `rgb` holds w x h packed pixels, red, green, blue, top row first.
inline std::string UncompressedTga(const uint8_t* rgb, int w, int h) {
  TgaLayout l;
  l.width = w, l.height = h, l.descriptor = 0x20;
  std::string b = TgaHeader(l);
  b.reserve(b.size() + static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < static_cast<size_t>(w) * h * 3; i += 3) {
    b += static_cast<char>(rgb[i + 2]);
    b += static_cast<char>(rgb[i + 1]);
    b += static_cast<char>(rgb[i]);
  }
  return b;
}

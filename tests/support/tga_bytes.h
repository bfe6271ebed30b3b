// The tests' simplest picture file: an uncompressed true-colour TGA (type 2,
// 24 bits, top row stored first) that decodes to exactly the given pixels.
#pragma once

#include <cstdint>
#include <string>

// `rgb` holds w x h packed pixels, red, green, blue, top row first.
inline std::string UncompressedTga(const uint8_t* rgb, int w, int h) {
  std::string b(18, '\0');
  b[2] = 2;
  b[12] = static_cast<char>(w & 0xFF);
  b[13] = static_cast<char>(w >> 8);
  b[14] = static_cast<char>(h & 0xFF);
  b[15] = static_cast<char>(h >> 8);
  b[16] = 24;
  b[17] = 0x20;  // top row first
  b.reserve(b.size() + static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < static_cast<size_t>(w) * h * 3; i += 3) {
    b += static_cast<char>(rgb[i + 2]);
    b += static_cast<char>(rgb[i + 1]);
    b += static_cast<char>(rgb[i]);
  }
  return b;
}

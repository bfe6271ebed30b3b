// Samples in which every pixel differs from its neighbours, so a shifted,
// swapped or dropped sample shows: (37x + 23y + 71c + xy) modulo 256.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> PatternSamples(int width, int height, int components) {
  std::vector<uint8_t> s;
  s.reserve(static_cast<size_t>(width) * height * components);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) s.push_back(static_cast<uint8_t>((x * 37 + y * 23 + c * 71 + x * y) & 0xFF));
  return s;
}

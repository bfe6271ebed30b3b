// One decoder run on bytes in memory or on an open source, for the tests of
// the readers that go through a library or our own code: what came out, and
// checks that broken copies of a good file fail cleanly or keep the
// picture's size.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/alpha_over_black.h"
#include "imaging/decoders.h"

namespace decoded {

using Decoder = PixelBlock (*)(PictureSource*, int*, int*);
using Pixels = std::vector<uint8_t>;

struct Picture {
  bool ok = false;
  int width = 0;
  int height = 0;
  Pixels rgb;

  std::array<int, 3> At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // Rows [from, to) of the packed RGB.
  Pixels Rows(int from, int to) const {
    const size_t stride = static_cast<size_t>(width) * 3;
    return Pixels(rgb.begin() + from * stride, rgb.begin() + to * stride);
  }
};

// The source stays open.
inline Picture DecodeSource(Decoder decode, PictureSource* source) {
  Picture p;
  int w = -1, h = -1;
  PixelBlock pixels = decode(source, &w, &h);
  if (!pixels) return p;
  p.ok = true;
  p.width = w;
  p.height = h;
  p.rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 3);
  return p;
}

inline Picture Decode(Decoder decode, const std::string& bytes, const DecodeOptions& options = DecodeOptions()) {
  PictureSource* source = OpenPictureMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (!source) return Picture();
  source->options = options;
  const Picture p = DecodeSource(decode, source);
  ClosePictureFile(source);
  return p;
}

// Every `step`-th prefix and every `step`-th byte flipped: no crash, and what
// decodes has the good file's size (once the cut keeps the size fields).
inline void ExpectCleanOnDamage(Decoder decode, const std::string& good, int width, int height, size_t step,
                                size_t sizeKnownFrom) {
  for (size_t n = 1; n < good.size(); n += step) {
    const Picture cut = Decode(decode, good.substr(0, n));
    if (cut.ok && n >= sizeKnownFrom) {
      EXPECT_TRUE(cut.width == width && cut.height == height) << "cut at " << n;
    }
    std::string flipped = good;
    flipped[n] = static_cast<char>(flipped[n] ^ 0x5A);
    const Picture bad = Decode(decode, flipped);
    if (bad.ok) {
      EXPECT_TRUE(bad.width > 0 && bad.height > 0) << "flipped at " << n;
    }
  }
}

// RGBA samples composed over black, as every reader shows alpha (the rule
// itself is held to the PNG reader's bytes in alpha_over_black_test.cpp).
inline Pixels OverBlack(const Pixels& rgba) {
  Pixels rgb(rgba.size() / 4 * 3);
  RgbaOverBlack(rgba.data(), rgb.data(), rgba.size() / 4);
  return rgb;
}

}  // namespace decoded

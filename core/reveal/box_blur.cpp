#include "reveal/box_blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

BoxSize BoxOfVariance(double variance) {
  // A box of whole half-width r has variance r (r + 1) / 3; the fraction
  // `edge` of the pixels at r + 1 makes up the rest.
  BoxSize box;
  while ((box.r + 1) * (box.r + 2) / 3.0 <= variance) ++box.r;
  const double r = box.r, whole = r * (r + 1) * (2 * r + 1) / 3;
  const double edge = (variance * (2 * r + 1) - whole) / (2 * (r + 1) * (r + 1) - 2 * variance);
  box.edge = static_cast<float>(std::clamp(edge, 0.0, 1.0));
  return box;
}

void BoxBlurRows(const uint8_t* src, int w, int h, BoxSize box, uint8_t* dst, std::vector<float>* sums) {
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  const int r = box.r;
  const float edge = box.edge;
  float* s = sums->data();
  std::fill(s, s + rowBytes, 0.0f);
  auto row = [&](int y) { return src + static_cast<size_t>(std::clamp(y, 0, h - 1)) * rowBytes; };
  for (int j = -r; j <= r; ++j) {
    const uint8_t* p = row(j);
    for (size_t i = 0; i < rowBytes; ++i) s[i] += p[i];
  }
  const float scale = 1.0f / (2 * r + 1 + 2 * edge);
  for (int y = 0; y < h; ++y) {
    uint8_t* out = dst + static_cast<size_t>(y) * rowBytes;
    const uint8_t* before = row(y - r - 1);
    const uint8_t* after = row(y + r + 1);
    for (size_t i = 0; i < rowBytes; ++i)
      out[i] = static_cast<uint8_t>((s[i] + edge * (before[i] + after[i])) * scale + 0.5f);
    const uint8_t* gone = row(y - r);
    for (size_t i = 0; i < rowBytes; ++i) s[i] = s[i] + after[i] - gone[i];
  }
}

void BoxBlurColumns(uint8_t* bits, int w, int h, BoxSize box, std::vector<uint8_t>* line) {
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  const int r = box.r;
  // Integer sums along the row, the edge weight in 1/256, and the division
  // by the box's weight as a multiplication: the running sum's chain stays
  // short where a float one would make it the whole cost.
  const uint32_t edge = static_cast<uint32_t>(std::lround(box.edge * 256));
  const uint64_t weight = static_cast<uint64_t>(2 * r + 1) * 256 + 2 * edge;
  const uint64_t reciprocal = ((uint64_t{1} << 40) + weight - 1) / weight;
  const uint8_t* l = line->data();
  auto at = [&](int x) { return l + static_cast<size_t>(std::clamp(x, 0, w - 1)) * 3; };
  // Pixels whose box, edge included, lies inside the row need no clamping.
  const int innerFrom = r + 1, innerTo = w - r - 1;
  for (int y = 0; y < h; ++y) {
    uint8_t* out = bits + static_cast<size_t>(y) * rowBytes;
    std::copy(out, out + rowBytes, line->begin());
    uint32_t s[3] = {0, 0, 0};
    for (int j = -r; j <= r; ++j)
      for (int k = 0; k < 3; ++k) s[k] += at(j)[k];
    auto one = [&](int x, const uint8_t* before, const uint8_t* after, const uint8_t* gone) {
      uint8_t* o = out + static_cast<size_t>(x) * 3;
      for (int k = 0; k < 3; ++k) {
        const uint64_t sum = static_cast<uint64_t>(s[k]) * 256 + edge * (before[k] + after[k]) + weight / 2;
        o[k] = static_cast<uint8_t>((sum * reciprocal) >> 40);
        s[k] = s[k] + after[k] - gone[k];
      }
    };
    int x = 0;
    for (; x < std::min(innerFrom, w); ++x) one(x, at(x - r - 1), at(x + r + 1), at(x - r));
    for (; x < innerTo; ++x) {
      const uint8_t* p = l + static_cast<size_t>(x) * 3;
      one(x, p - 3 * (r + 1), p + 3 * (r + 1), p - 3 * r);
    }
    for (; x < w; ++x) one(x, at(x - r - 1), at(x + r + 1), at(x - r));
  }
}

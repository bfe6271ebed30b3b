#include "reveal/box_blur.h"

#include <algorithm>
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
  const float edge = box.edge;
  const float scale = 1.0f / (2 * r + 1 + 2 * edge);
  const uint8_t* l = line->data();
  auto at = [&](int x) { return l + static_cast<size_t>(std::clamp(x, 0, w - 1)) * 3; };
  for (int y = 0; y < h; ++y) {
    uint8_t* out = bits + static_cast<size_t>(y) * rowBytes;
    std::copy(out, out + rowBytes, line->begin());
    float s[3] = {0, 0, 0};
    for (int j = -r; j <= r; ++j)
      for (int k = 0; k < 3; ++k) s[k] += at(j)[k];
    for (int x = 0; x < w; ++x, out += 3) {
      const uint8_t* before = at(x - r - 1);
      const uint8_t* after = at(x + r + 1);
      const uint8_t* gone = at(x - r);
      for (int k = 0; k < 3; ++k) {
        out[k] = static_cast<uint8_t>((s[k] + edge * (before[k] + after[k])) * scale + 0.5f);
        s[k] = s[k] + after[k] - gone[k];
      }
    }
  }
}

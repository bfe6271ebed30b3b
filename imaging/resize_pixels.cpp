#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "imaging/pixel_ops.h"

namespace {

// One sample along an axis: the two source neighbours (byte offsets or row
// indexes) and their weights.
struct Tap {
  size_t at0, at1;
  double w0, w1;
};

// Position index * step, clamped to the source; the order of the operations
// decides the bytes, so it stays as written.
Tap TapAt(int index, double step, int srcSize, size_t unit) {
  double u = index * step;
  u = std::min(u, static_cast<double>(srcSize - 1));
  u = std::max(u, 0.0);
  const int u0 = static_cast<int>(u);
  const int u1 = std::min(u0 + 1, srcSize - 1);
  return Tap{static_cast<size_t>(u0) * unit, static_cast<size_t>(u1) * unit, (u0 + 1) - u, u - u0};
}

// One source row interpolated across at every target column, per channel.
void InterpolateRow(const uint8_t* row, const std::vector<Tap>& columns, size_t pixel, double* out) {
  for (const Tap& c : columns) {
    const uint8_t* p0 = row + c.at0;
    const uint8_t* p1 = row + c.at1;
    for (size_t k = 0; k < pixel; ++k) *out++ = p0[k] * c.w0 + p1[k] * c.w1;
  }
}

}  // namespace

bool ResizePixels(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int newW, int newH, int bytesPerPixel) {
  if (!src || !dst) return false;
  // A negative size would sample outside the source; refuse it as 0 is refused.
  if (srcW <= 0 || srcH <= 0 || newW <= 0 || newH <= 0 || bytesPerPixel <= 0) return false;

  const double sx = static_cast<double>(srcW) / static_cast<double>(newW);
  const double sy = static_cast<double>(srcH) / static_cast<double>(newH);
  const size_t pixel = static_cast<size_t>(bytesPerPixel);
  const size_t srcStride = static_cast<size_t>(srcW) * pixel;
  const size_t rowLen = static_cast<size_t>(newW) * pixel;

  std::vector<Tap> columns;
  std::vector<double> upper, lower;
  try {
    columns.resize(static_cast<size_t>(newW));
    upper.resize(rowLen);
    lower.resize(rowLen);
  } catch (const std::exception&) {
    return false;  // out of memory: the target stays untouched
  }
  for (int j = 0; j < newW; ++j) columns[j] = TapAt(j, sx, srcW, pixel);

  for (int i = 0; i < newH; ++i) {
    const Tap q = TapAt(i, sy, srcH, srcStride);
    InterpolateRow(src + q.at0, columns, pixel, upper.data());
    InterpolateRow(src + q.at1, columns, pixel, lower.data());
    uint8_t* out = dst + static_cast<size_t>(i) * rowLen;
    for (size_t k = 0; k < rowLen; ++k)
      out[k] = static_cast<uint8_t>(static_cast<int>(q.w0 * upper[k] + q.w1 * lower[k]));
  }
  return true;
}

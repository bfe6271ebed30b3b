#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

#include "imaging/pixel_ops.h"
#include "imaging/resize_rows.h"

namespace {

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

// The interpolated rows of the last two source rows asked for: consecutive
// target rows often share a source row (always when scaling up), and such a
// row depends only on the source row and the column taps.
class RowCache {
 public:
  RowCache(const uint8_t* src, size_t srcStride, const std::vector<Tap>& columns, size_t pixel)
      : m_src(src), m_stride(srcStride), m_columns(columns), m_pixel(pixel) {
    m_fourByteColumns = FourByteColumns(columns.data(), columns.size(), pixel, srcStride);
  }
  bool Allocate() {
    try {
      // One double more: the wide loop stores four lanes for three channels.
      for (Slot& s : m_slots) s.values.resize(m_columns.size() * m_pixel + 1);
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }
  // Row `q`, computed unless a slot holds it; the slot of row `keep` stays.
  const double* Get(size_t q, size_t keep) {
    for (Slot& s : m_slots)
      if (s.filled && s.row == q) return s.values.data();
    Slot& s = m_slots[0].filled && m_slots[0].row == keep ? m_slots[1] : m_slots[0];
    InterpolateRow(m_src + q * m_stride, m_columns.data(), m_columns.size(), m_fourByteColumns, m_pixel,
                   s.values.data());
    s.row = q;
    s.filled = true;
    return s.values.data();
  }

 private:
  struct Slot {
    bool filled = false;
    size_t row = 0;
    std::vector<double> values;
  };
  const uint8_t* m_src;
  size_t m_stride;
  const std::vector<Tap>& m_columns;
  size_t m_pixel;
  size_t m_fourByteColumns = 0;
  Slot m_slots[2];
};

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
  try {
    columns.resize(static_cast<size_t>(newW));
  } catch (const std::exception&) {
    return false;  // out of memory: the target stays untouched
  }
  for (int j = 0; j < newW; ++j) columns[j] = TapAt(j, sx, srcW, pixel);
  RowCache rows(src, srcStride, columns, pixel);
  if (!rows.Allocate()) return false;

  for (int i = 0; i < newH; ++i) {
    const Tap q = TapAt(i, sy, srcH, 1);
    const double* upper = rows.Get(q.at0, q.at0);
    const double* lower = rows.Get(q.at1, q.at0);
    CombineRows(upper, lower, q.w0, q.w1, dst + static_cast<size_t>(i) * rowLen, rowLen);
  }
  return true;
}

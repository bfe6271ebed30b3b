#include "reveal/zoom_detail.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "imaging/pixel_buffer.h"
#include "imaging/pixel_ops.h"

namespace {

// The picture is weighed in kCells x kCells cells; a detail spans
// kSpan x kSpan of them, a quarter of each side.
constexpr int kCells = 16, kSpan = 4;
// Rows and columns sampled for the edge energy at most, so a large picture
// costs no more than a screen-sized one.
constexpr int kSamples = 1024;

int CellEdge(int cell, int size) {
  return static_cast<int>(static_cast<int64_t>(cell) * size / kCells);
}

// The sum of the colour differences to the right and the lower neighbour of
// the sampled pixels in each cell.
std::vector<double> CellEnergy(const uint8_t* src, int w, int h) {
  std::vector<double> energy(kCells * kCells, 0.0);
  const int stepX = std::max(1, w / kSamples), stepY = std::max(1, h / kSamples);
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  std::vector<int> cellOfX(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) cellOfX[x] = static_cast<int>(static_cast<int64_t>(x) * kCells / w);
  for (int y = 0; y + 1 < h; y += stepY) {
    const uint8_t* row = src + static_cast<size_t>(y) * rowBytes;
    double* cells = &energy[static_cast<size_t>(static_cast<int64_t>(y) * kCells / h) * kCells];
    for (int x = 0; x + 1 < w; x += stepX) {
      const uint8_t* p = row + static_cast<size_t>(x) * 3;
      int sum = 0;
      for (int k = 0; k < 3; ++k) sum += std::abs(p[k] - p[k + 3]) + std::abs(p[k] - p[k + rowBytes]);
      cells[cellOfX[x]] += sum;
    }
  }
  return energy;
}

}  // namespace

ZoomRect ChooseZoomDetail(const uint8_t* src, int w, int h, const ZoomRandom& random) {
  if (PixelBytes(w, h) == 0 || !src) return ZoomRect{};
  if (w < kSpan || h < kSpan) return ZoomRect{0, 0, w, h};
  std::vector<double> energy;
  try {
    energy = CellEnergy(src, w, h);
  } catch (const std::exception&) {
    return ZoomRect{0, 0, w, h};
  }
  constexpr int kPlaces = kCells - kSpan + 1;
  std::vector<double> place(kPlaces * kPlaces, 0.0);
  double best = 0;
  for (int py = 0; py < kPlaces; ++py)
    for (int px = 0; px < kPlaces; ++px) {
      double sum = 0;
      for (int cy = py; cy < py + kSpan; ++cy)
        for (int cx = px; cx < px + kSpan; ++cx) sum += energy[cy * kCells + cx];
      place[py * kPlaces + px] = sum;
      best = std::max(best, sum);
    }
  std::vector<int> detailed;
  for (int i = 0; i < kPlaces * kPlaces; ++i)
    if (place[i] >= best * 0.5 && (best > 0 || i == 0)) detailed.push_back(i);
  const int chosen = detailed[static_cast<unsigned>(random()) % detailed.size()];
  const int px = chosen % kPlaces, py = chosen / kPlaces;
  ZoomRect rect;
  rect.x = CellEdge(px, w);
  rect.y = CellEdge(py, h);
  rect.w = std::max(1, CellEdge(px + kSpan, w) - rect.x);
  rect.h = std::max(1, CellEdge(py + kSpan, h) - rect.y);
  return rect;
}

ZoomRect ZoomStepRect(int w, int h, ZoomRect detail, int step, int steps) {
  const ZoomRect whole{0, 0, std::max(w, 0), std::max(h, 0)};
  steps = std::max(steps, 1);
  step = std::clamp(step, 1, steps);
  if (step == steps || detail.w <= 0 || detail.h <= 0 || detail.w >= w) return whole;
  if (step == 1) return detail;
  // Widths growing by the same factor each step, at least one pixel a step
  // while there is room for one pixel in each step left.
  const double start = static_cast<double>(detail.w) / w;
  int width = detail.w;
  for (int k = 2; k <= step; ++k) {
    const double grown = w * std::pow(start, static_cast<double>(steps - k) / (steps - 1));
    width = std::max(width + 1, static_cast<int>(std::lround(grown)));
    width = std::max(std::min(width, w - (steps - k)), detail.w);
  }
  width = std::min(width, w);
  ZoomRect rect;
  rect.w = width;
  rect.h = std::clamp(static_cast<int>(std::lround(static_cast<double>(width) * h / w)), detail.h, h);
  // The place slides from the detail's to the corner, in step with the size.
  rect.x = static_cast<int>(static_cast<int64_t>(detail.x) * (w - rect.w) / (w - detail.w));
  rect.y = detail.h >= h ? 0 : static_cast<int>(static_cast<int64_t>(detail.y) * (h - rect.h) / (h - detail.h));
  return rect;
}

bool ZoomPixels(const uint8_t* src, int w, int h, ZoomRect rect, uint8_t* dst, int outW, int outH) {
  if (PixelBytes(w, h) == 0 || PixelBytes(outW, outH) == 0 || !src || !dst || src == dst) return false;
  if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x > w - rect.w || rect.y > h - rect.h)
    return false;
  if (rect.w == w && rect.h == h) {
    if (outW == w && outH == h) {
      std::memcpy(dst, src, PixelBytes(w, h));
      return true;
    }
    return ResizePixels(src, w, h, dst, outW, outH, 3);
  }
  std::vector<uint8_t> detail;
  try {
    detail.resize(PixelBytes(rect.w, rect.h));
  } catch (const std::exception&) {
    return false;
  }
  return CropPixels(src, w, h, detail.data(), rect.x, rect.y, rect.w, rect.h, 3) &&
         ResizePixels(detail.data(), rect.w, rect.h, dst, outW, outH, 3);
}

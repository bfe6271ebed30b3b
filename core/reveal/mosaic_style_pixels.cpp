/*
 * Paints each block row of the mosaic from averages computed once per row. MosaicBlockSize picks
 * the side for a step by handing StepCurve an eighth of the longer side, rounded up; MosaicPixels
 * takes a side and writes the picture, so the two meet only through that number.
 */
#include "reveal/mosaic_style_pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "imaging/pixel_buffer.h"
#include "reveal/block_averages.h"
#include "reveal/step_curve.h"

int MosaicBlockSize(int w, int h, int step, int steps) {
  const int longer = std::max({w, h, 1});
  return StepCurve((longer + 7) / 8, 1, step, steps);
}

bool MosaicPixels(const uint8_t* src, int w, int h, int block, uint8_t* dst) {
  const size_t bytes = PixelBytes(w, h);
  if (bytes == 0 || block < 1 || !src || !dst || src == dst) return false;
  if (block == 1) {
    std::memcpy(dst, src, bytes);
    return true;
  }
  // One block of the longer side already covers the picture, so a larger side changes nothing and
  // is cut before the averages are set up.
  block = std::min(block, std::max(w, h));
  BlockAverages averages(src, w, h, block);
  if (!averages.Ok()) return false;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  for (int r = 0; r < averages.Rows(); ++r) {
    averages.Compute(r);
    const int top = r * block;
    uint8_t* first = dst + static_cast<size_t>(top) * rowBytes;
    // The first row of the block row painted, the others copies of it.
    uint8_t* p = first;
    for (int c = 0; c < averages.Columns(); ++c) {
      const uint8_t* colour = averages.Averages() + static_cast<size_t>(c) * 3;
      // The last block gets what is left: w = 10 and block = 4 give widths 4, 4 and 2.
      const int cols = std::min(block, w - c * block);
      for (int x = 0; x < cols; ++x, p += 3) {
        p[0] = colour[0];
        p[1] = colour[1];
        p[2] = colour[2];
      }
    }
    const int rows = std::min(block, h - top);
    for (int y = 1; y < rows; ++y) std::memcpy(first + static_cast<size_t>(y) * rowBytes, first, rowBytes);
  }
  return true;
}

#include <cstddef>
#include <cstring>

#include "imaging/pixel_ops.h"

namespace {

// Whether the w x h rectangle at (x, y) lies inside the source.
bool RectangleInside(int srcW, int srcH, int x, int y, int w, int h, int bytesPerPixel) {
  // A negative source size or pixel size would walk outside the buffers.
  if (srcW < 0 || srcH < 0 || bytesPerPixel < 0) return false;
  // Compared unsigned: a negative position or size counts as huge and is refused.
  const uint32_t uSrcW = static_cast<uint32_t>(srcW), uSrcH = static_cast<uint32_t>(srcH);
  const uint32_t uX = static_cast<uint32_t>(x), uY = static_cast<uint32_t>(y);
  const uint32_t uW = static_cast<uint32_t>(w), uH = static_cast<uint32_t>(h);
  if (uX >= uSrcW || uY >= uSrcH || uW > uSrcW || uH > uSrcH) return false;
  // Both terms are below 2^31 here, so the sums cannot wrap.
  return uX + uW <= uSrcW && uY + uH <= uSrcH;
}

// Row by row from the top; memmove, as in place a target row may overlap
// its own source row (never a later one: the target lies before it).
void CopyRows(const uint8_t* src, int srcW, uint8_t* dst, int x, int y, int w, int h, int bytesPerPixel) {
  const size_t pixel = static_cast<size_t>(bytesPerPixel);
  const size_t srcStride = static_cast<size_t>(srcW) * pixel;
  const size_t rowBytes = static_cast<size_t>(w) * pixel;
  const uint8_t* from = src + static_cast<size_t>(y) * srcStride + static_cast<size_t>(x) * pixel;
  // Whole rows lie back to back in the source as in the target.
  if (rowBytes == srcStride) {
    if (h > 0) std::memmove(dst, from, rowBytes * static_cast<size_t>(h));
    return;
  }
  for (int row = 0; row < h; ++row) {
    std::memmove(dst, from, rowBytes);
    dst += rowBytes;
    from += srcStride;
  }
}

}  // namespace

bool CropPixels(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int x, int y, int w, int h, int bytesPerPixel) {
  if (!src || !dst || src == dst) return false;
  if (!RectangleInside(srcW, srcH, x, y, w, h, bytesPerPixel)) return false;
  CopyRows(src, srcW, dst, x, y, w, h, bytesPerPixel);
  return true;
}

bool CropPixelsInPlace(uint8_t* bits, int srcW, int srcH, int x, int y, int w, int h, int bytesPerPixel) {
  if (!bits || !RectangleInside(srcW, srcH, x, y, w, h, bytesPerPixel)) return false;
  CopyRows(bits, srcW, bits, x, y, w, h, bytesPerPixel);
  return true;
}

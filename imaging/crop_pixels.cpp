#include <cstddef>
#include <cstring>

#include "imaging/pixel_ops.h"

bool CropPixels(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int x, int y, int w, int h, int bytesPerPixel) {
  if (!src || !dst || src == dst) return false;
  // A negative source size or pixel size would walk outside the buffers.
  if (srcW < 0 || srcH < 0 || bytesPerPixel < 0) return false;
  // Compared unsigned: a negative position or size counts as huge and is refused.
  const uint32_t uSrcW = static_cast<uint32_t>(srcW), uSrcH = static_cast<uint32_t>(srcH);
  const uint32_t uX = static_cast<uint32_t>(x), uY = static_cast<uint32_t>(y);
  const uint32_t uW = static_cast<uint32_t>(w), uH = static_cast<uint32_t>(h);
  if (uX >= uSrcW || uY >= uSrcH || uW > uSrcW || uH > uSrcH) return false;
  // Both terms are below 2^31 here, so the sums cannot wrap.
  if (uX + uW > uSrcW || uY + uH > uSrcH) return false;

  const size_t pixel = static_cast<size_t>(bytesPerPixel);
  const size_t srcStride = static_cast<size_t>(srcW) * pixel;
  const size_t rowBytes = static_cast<size_t>(w) * pixel;
  const uint8_t* from = src + static_cast<size_t>(y) * srcStride + static_cast<size_t>(x) * pixel;
  // Whole rows lie back to back in the source as in the target.
  if (rowBytes == srcStride) {
    if (h > 0) std::memcpy(dst, from, rowBytes * static_cast<size_t>(h));
    return true;
  }
  for (int row = 0; row < h; ++row) {
    std::memcpy(dst, from, rowBytes);
    dst += rowBytes;
    from += srcStride;
  }
  return true;
}

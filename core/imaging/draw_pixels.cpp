#include <cstddef>

#include "imaging/pixel_buffer.h"
#include "imaging/pixel_ops.h"
#include "base/draw_surface.h"

namespace {

// Rows of the full buffer width are packed already: the rectangle can go to
// the surface as it lies, without the copy. Only where the cut-out would
// have succeeded, so the result stays the same.
bool AlreadyPacked(int width, int height, int srcX, int srcY, int srcW, int srcH) {
  return srcX == 0 && srcW == width && srcY >= 0 && srcH > 0 && static_cast<int64_t>(srcY) + srcH <= height &&
         srcY < height && PixelBytes(srcW, srcH) != 0;
}

}  // namespace

bool DrawPixels(DrawSurface* dc, const uint8_t* bits, int width, int height, int destX, int destY, int srcX, int srcY,
                int srcW, int srcH) {
  if (!bits || !dc) return false;
  // Compared unsigned, as 32-bit sums: a source x of 1 with the full width is refused.
  if (static_cast<uint32_t>(srcY) + static_cast<uint32_t>(srcH) > static_cast<uint32_t>(height) ||
      static_cast<uint32_t>(srcX) + static_cast<uint32_t>(srcW) > static_cast<uint32_t>(width))
    return false;
  if (srcW == 0 || srcH == 0) return false;

  if (AlreadyPacked(width, height, srcX, srcY, srcW, srcH))
    return dc->PutPixels(bits + static_cast<size_t>(srcY) * static_cast<size_t>(width) * 3, srcW, srcH, destX, destY) ==
           srcH;
  // The surface takes packed rows, so the rectangle is cut out first.
  PixelBlock rect = AllocPixels(PixelBytes(srcW, srcH));
  if (!rect) return false;
  if (!CropPixels(bits, width, height, rect.get(), srcX, srcY, srcW, srcH, 3)) return false;
  return dc->PutPixels(rect.get(), srcW, srcH, destX, destY) == srcH;
}

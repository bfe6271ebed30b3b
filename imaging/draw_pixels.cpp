#include "imaging/pixel_buffer.h"
#include "imaging/pixel_ops.h"
#include "platform/draw_surface.h"

bool DrawPixels(DrawSurface* dc, const uint8_t* bits, int width, int height, int destX, int destY, int srcX, int srcY,
                int srcW, int srcH) {
  if (!bits || !dc) return false;
  // Compared unsigned, as 32-bit sums: a source x of 1 with the full width is refused.
  if (static_cast<uint32_t>(srcY) + static_cast<uint32_t>(srcH) > static_cast<uint32_t>(height) ||
      static_cast<uint32_t>(srcX) + static_cast<uint32_t>(srcW) > static_cast<uint32_t>(width))
    return false;
  if (srcW == 0 || srcH == 0) return false;

  // The surface takes packed rows, so the rectangle is cut out first.
  PixelBlock rect = AllocPixels(PixelBytes(srcW, srcH));
  if (!rect) return false;
  if (!CropPixels(bits, width, height, rect.get(), srcX, srcY, srcW, srcH, 3)) return false;
  return dc->PutPixels(rect.get(), srcW, srcH, destX, destY) == srcH;
}

// Operations on pixel buffers (see pixel_buffer.h): crop, bilinear scaling,
// blend with opacity and colour key, and 1:1 drawing onto a surface. They
// write into a block the caller provides (the crop also into its source),
// never allocate the result, keep no state, and report a refusal as false
// with the target left untouched.
#pragma once

#include <cstdint>

#include "base/colorref.h"

class DrawSurface;

// Copies the w x h rectangle at (x, y) of the source into `dst`, packed. A
// width or height of 0 copies nothing and succeeds.
bool CropPixels(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int x, int y, int w, int h, int bytesPerPixel);
// The same crop packed to the start of the source buffer itself, so no second
// buffer is needed; the bytes after the crop are left as they happen to be.
bool CropPixelsInPlace(uint8_t* bits, int srcW, int srcH, int x, int y, int w, int h, int bytesPerPixel);

// Bilinear scaling sampled at i * (old size / new size), no half-pixel offset:
// scaling down picks points and averages nothing.
bool ResizePixels(const uint8_t* src, int srcW, int srcH, uint8_t* dst, int newW, int newH, int bytesPerPixel);

// Blends the source with its top-left corner at (x, y) of the target, clipped
// to the target. Source pixels equal to `key` (or, with a tolerance, within
// that squared distance of it) leave the target as it is. With `tableBlend`
// set a channel becomes trunc(D * (1 - a)) + trunc(S * a), else
// trunc(D * (1 - a) + S * a). True also when nothing lies inside the target.
// The two buffers must not overlap (the very same block is refused).
bool OverlayPixels(uint8_t* dst, int dstW, int dstH, const uint8_t* src, int srcW, int srcH, int x, int y,
                   double opacity, ColorRef key, int keyTolerance, int tableBlend);

// Draws the source rectangle of a 24-bit buffer 1:1 with its top-left corner
// at (destX, destY) of the surface; the surface clips.
bool DrawPixels(DrawSurface* dc, const uint8_t* bits, int width, int height, int destX, int destY, int srcX, int srcY,
                int srcW, int srcH);

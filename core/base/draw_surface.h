// The drawing surface that stands in for a window's device context: one
// persistent 24-bit RGB image the size of a client area. Preparation and
// drawing paint into it; the window only shows it. What is not painted again
// stays. Rows are top row first, `Stride()` bytes apart (a multiple of 4, so
// the window can show the rows without a copy); pixel bytes are red, green,
// blue. All drawing is clipped to the surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/colorref.h"

class DrawSurface {
 public:
  DrawSurface() = default;
  DrawSurface(int width, int height, ColorRef fill = kDesktopColour);

  // New size; the old content stays at the top left, new area gets `fill`.
  void Resize(int width, int height, ColorRef fill = kDesktopColour);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Stride() const { return m_stride; }
  uint8_t* Bits() { return m_bits.data(); }
  const uint8_t* Bits() const { return m_bits.data(); }
  const uint8_t* Pixel(int x, int y) const { return m_bits.data() + static_cast<size_t>(y) * m_stride + x * 3; }

  // Solid fill of the rectangle (x, y, w, h).
  void FillSolidRect(int x, int y, int w, int h, ColorRef colour);
  // One-pixel frame along the inside of [left, right) x [top, bottom).
  void FrameRect(int left, int top, int right, int bottom, ColorRef colour);
  // Puts a packed w x h 24-bit RGB rectangle 1:1 with its top-left corner at
  // (dx, dy). Returns the number of rows of the rectangle (all of them, as a
  // device context reports them even where it clips).
  int PutPixels(const uint8_t* rgb, int w, int h, int dx, int dy);

  // Bounding rectangle of everything drawn since the last TakeDirty(), so the
  // window repaints only what changed. Empty when w or h is 0.
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Rect TakeDirty();

 private:
  void MarkDirty(int x, int y, int w, int h);

  int m_width = 0;
  int m_height = 0;
  int m_stride = 0;
  std::vector<uint8_t> m_bits;
  Rect m_dirty;
};

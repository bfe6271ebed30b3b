/*
 * Paints into one padded pixel buffer. Fills and pixel copies are cut to the surface by ClipTo,
 * write whole row spans and add their area to a single dirty rectangle, which TakeDirty hands over
 * and clears. FrameRect and Resize paint through FillSolidRect.
 */
#include "base/draw_surface.h"

#include <algorithm>
#include <cstring>

namespace {

struct Clip {
  int x0, y0, x1, y1;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// The sums are 64-bit because x + w may exceed an int. With x = -5, w = 20 and width 10 the span
// becomes 0 to 10; a rectangle wholly outside comes out Empty.
Clip ClipTo(int x, int y, int w, int h, int width, int height) {
  const long long x1 = std::min<long long>(static_cast<long long>(x) + w, width);
  const long long y1 = std::min<long long>(static_cast<long long>(y) + h, height);
  return Clip{std::max(x, 0), std::max(y, 0), static_cast<int>(std::max<long long>(x1, 0)),
              static_cast<int>(std::max<long long>(y1, 0))};
}

}  // namespace

DrawSurface::DrawSurface(int width, int height, ColorRef fill) {
  Resize(width, height, fill);
}

void DrawSurface::Resize(int width, int height, ColorRef fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps all pixels, ignores the fill colour and marks nothing dirty.
  if (width == m_width && height == m_height) return;
  // Rounds the row up to a multiple of 4: 5 pixels take 15 bytes, so the stride is 16.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * height);
  // From here on the local vector holds the old pixels. The members must carry the new size before
  // the fill, which clips by them, and the old rows are copied back after it.
  std::swap(bits, m_bits);
  const int oldWidth = m_width, oldHeight = m_height, oldStride = m_stride;
  m_width = width;
  m_height = height;
  m_stride = stride;
  FillSolidRect(0, 0, width, height, fill);
  const int keepW = std::min(oldWidth, width), keepH = std::min(oldHeight, height);
  for (int y = 0; y < keepH; ++y)
    std::memcpy(m_bits.data() + static_cast<size_t>(y) * stride, bits.data() + static_cast<size_t>(y) * oldStride,
                static_cast<size_t>(keepW) * 3);
  MarkDirty(0, 0, width, height);
}

void DrawSurface::FillSolidRect(int x, int y, int w, int h, ColorRef colour) {
  const Clip c = ClipTo(x, y, w, h, m_width, m_height);
  if (c.Empty()) return;
  const uint8_t rgb[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  uint8_t* first = m_bits.data() + static_cast<size_t>(c.y0) * m_stride + c.x0 * 3;
  const size_t rowBytes = static_cast<size_t>(c.x1 - c.x0) * 3;
  // Only the first row is built pixel by pixel; the others are copies of it.
  for (size_t i = 0; i < rowBytes; i += 3) std::memcpy(first + i, rgb, 3);
  for (int yy = c.y0 + 1; yy < c.y1; ++yy)
    std::memcpy(m_bits.data() + static_cast<size_t>(yy) * m_stride + c.x0 * 3, first, rowBytes);
  MarkDirty(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
}

void DrawSurface::FrameRect(int left, int top, int right, int bottom, ColorRef colour) {
  if (right <= left || bottom <= top) return;
  const int w = right - left, h = bottom - top;
  FillSolidRect(left, top, w, 1, colour);
  FillSolidRect(left, bottom - 1, w, 1, colour);
  FillSolidRect(left, top, 1, h, colour);
  FillSolidRect(right - 1, top, 1, h, colour);
}

int DrawSurface::PutPixels(const uint8_t* rgb, int w, int h, int dx, int dy) {
  if (!rgb || w <= 0 || h <= 0) return 0;
  const Clip c = ClipTo(dx, dy, w, h, m_width, m_height);
  if (!c.Empty()) {
    const size_t rowBytes = static_cast<size_t>(c.x1 - c.x0) * 3;
    for (int y = c.y0; y < c.y1; ++y) {
      // Source rows are packed, w * 3 bytes each. With dx = -3 copying starts at source column 3.
      const uint8_t* src = rgb + (static_cast<size_t>(y - dy) * w + (c.x0 - dx)) * 3;
      std::memcpy(m_bits.data() + static_cast<size_t>(y) * m_stride + c.x0 * 3, src, rowBytes);
    }
    MarkDirty(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
  }
  return h;
}

DrawSurface::Rect DrawSurface::TakeDirty() {
  const Rect r = m_dirty;
  m_dirty = Rect{};
  return r;
}

void DrawSurface::MarkDirty(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (m_dirty.w <= 0 || m_dirty.h <= 0) {
    m_dirty = Rect{x, y, w, h};
    return;
  }
  const int x0 = std::min(m_dirty.x, x), y0 = std::min(m_dirty.y, y);
  const int x1 = std::max(m_dirty.x + m_dirty.w, x + w), y1 = std::max(m_dirty.y + m_dirty.h, y + h);
  // The union also covers the gap between both areas: (0, 0, 2, 2) and (8, 8, 2, 2) give (0, 0,
  // 10, 10).
  m_dirty = Rect{x0, y0, x1 - x0, y1 - y0};
}

/*
 * Stores the picture as floats, three per pixel in row order, so stacked blends are not rounded to
 * bytes until ToRgb.
 */
#include "res/mkres/canvas.h"

Canvas::Canvas(int width, int height, Colour fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 3) {
  for (size_t i = 0; i < m_pixels.size(); i += 3) {
    m_pixels[i] = static_cast<float>(fill.r);
    m_pixels[i + 1] = static_cast<float>(fill.g);
    m_pixels[i + 2] = static_cast<float>(fill.b);
  }
}

// Unlike Put, this does not check the position; the caller must keep it inside the canvas.
Colour Canvas::Get(int x, int y) const {
  const float* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 3];
  return {p[0], p[1], p[2]};
}

void Canvas::Put(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  float* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 3];
  p[0] = static_cast<float>(c.r);
  p[1] = static_cast<float>(c.g);
  p[2] = static_cast<float>(c.b);
}

void Canvas::Blend(int x, int y, Colour c, double alpha) {
  // The position is tested before Get reads the pixel, not left to Put.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha <= 0) return;
  Put(x, y, Mix(Get(x, y), c, std::min(alpha, 1.0)));
}

std::vector<uint8_t> Canvas::ToRgb() const {
  std::vector<uint8_t> out(m_pixels.size());
  for (size_t i = 0; i < m_pixels.size(); ++i) {
    // Halves round up, 127.5 to 128; clamping must precede the cast, which is undefined for values
    // outside the byte range.
    const double v = std::floor(static_cast<double>(m_pixels[i]) + 0.5);
    out[i] = static_cast<uint8_t>(std::min(255.0, std::max(0.0, v)));
  }
  return out;
}

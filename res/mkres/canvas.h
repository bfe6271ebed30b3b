// A floating-point RGB drawing surface for the generated pictures. Shapes are
// given as signed distance functions (pixels, negative inside) and painted
// with an edge coverage of one pixel; ToRgb() rounds into the program's 24-bit
// layout (see imaging/pixel_buffer.h). Everything here is deterministic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Colour {
  double r, g, b;
};

inline Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour Scale(Colour c, double f) {
  return {c.r * f, c.g * f, c.b * f};
}
inline Colour Lighten(Colour c, double t) {
  return Mix(c, {255, 255, 255}, t);
}
inline double Clamp01(double v) {
  return std::min(1.0, std::max(0.0, v));
}
inline double SmoothStep(double e0, double e1, double v) {
  const double t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Bounds {
  double x0, y0, x1, y1;
};

class Canvas {
 public:
  Canvas(int width, int height, Colour fill = {0, 0, 0});

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Colour Get(int x, int y) const;
  void Put(int x, int y, Colour c);
  // Puts `c` over the pixel with the share `alpha` (0..1).
  void Blend(int x, int y, Colour c, double alpha);
  // Rounded and clamped to 0..255, three bytes per pixel, top row first.
  std::vector<uint8_t> ToRgb() const;

 private:
  int m_width, m_height;
  std::vector<float> m_pixels;
};

// Calls shade(x, y) at every pixel centre and puts the result.
template <class Shade>
void FillAll(Canvas& canvas, Shade shade) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.Put(x, y, shade(x + 0.5, y + 0.5));
}

// Paints the shape dist(x, y) < 0 inside `box`, with shade(x, y) as its
// colour; a pixel centre within half a pixel of the edge is covered partly.
template <class Dist, class Shade>
void FillShape(Canvas& canvas, Bounds box, Dist dist, Shade shade, double opacity = 1.0) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x0)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y0)) - 1);
  const int x1 = std::min(canvas.Width(), static_cast<int>(std::ceil(box.x1)) + 1);
  const int y1 = std::min(canvas.Height(), static_cast<int>(std::ceil(box.y1)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = dist(px, py);
      if (d >= 0.5) continue;
      canvas.Blend(x, y, shade(px, py), std::min(1.0, 0.5 - d) * opacity);
    }
  }
}

// A single colour.
struct Solid {
  Colour c;
  Colour operator()(double, double) const { return c; }
};

// A shape whose edge fades over `soft` pixels on either side: shadows, glows.
template <class Dist>
void FillSoft(Canvas& canvas, Bounds box, Dist dist, Colour c, double soft, double opacity) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x0 - soft)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y0 - soft)));
  const int x1 = std::min(canvas.Width(), static_cast<int>(std::ceil(box.x1 + soft)) + 1);
  const int y1 = std::min(canvas.Height(), static_cast<int>(std::ceil(box.y1 + soft)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const double a = 1.0 - SmoothStep(-soft, soft, dist(x + 0.5, y + 0.5));
      if (a > 0) canvas.Blend(x, y, c, a * opacity);
    }
  }
}

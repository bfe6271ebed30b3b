// The look of a cover tile: a sloped rim lit from the top left and a dark
// outline, applied to a point inside a shape given by its distance function.
#pragma once

#include "res/mkres/canvas.h"

struct PieceLook {
  double bevelWidth;     // pixels of the sloped rim
  double bevelStrength;  // how far the rim turns toward white or black (0..1)
  double outlineWidth;   // pixels of the dark outline
  Colour outline;
  // Width of a light line outside the dark one. Where tiles meet, the later
  // tile's edge (which scaling blends toward white) lies on this line, so
  // every joint reads the same: dark, light, dark.
  double cutWidth;
};

// Shades `base` at depth `depth` (pixels inside the edge) where the shape's
// outward normal is (nx, ny), unit length.
Colour ShadePiece(Colour base, double depth, double nx, double ny, const PieceLook& look);

// Outward unit normal of the distance function at (x, y), from central differences.
template <class Dist>
void OutwardNormal(Dist dist, double x, double y, double* nx, double* ny) {
  const double h = 0.5;
  const double gx = dist(x + h, y) - dist(x - h, y), gy = dist(x, y + h) - dist(x, y - h);
  const double len = std::sqrt(gx * gx + gy * gy);
  *nx = len > 0 ? gx / len : 0;
  *ny = len > 0 ? gy / len : 0;
}

// A cover template: pure white (see-through) where painted(x, y) >= 0; the
// outline colour between that edge and the shape's own; inside the shape its
// shaded colour. Every channel stays at 254 or less, so no painted pixel can
// read as white.
template <class Dist, class Painted, class Base>
void PaintTemplate(Canvas& canvas, Dist dist, Painted painted, Base base, const PieceLook& look) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (painted(px, py) >= 0) {
        canvas.Put(x, y, {255, 255, 255});
        continue;
      }
      const double d = dist(px, py);
      if (d >= 0) {
        canvas.Put(x, y, look.outline);
        continue;
      }
      double nx, ny;
      OutwardNormal(dist, px, py, &nx, &ny);
      const Colour c = ShadePiece(base(px, py), -d, nx, ny, look);
      canvas.Put(x, y, {std::min(c.r, 254.0), std::min(c.g, 254.0), std::min(c.b, 254.0)});
    }
  }
}

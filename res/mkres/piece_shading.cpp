/*
 * Colours one point of a piece from its depth inside the edge, in layers that cover one another:
 * the bevel, then the dark outline, then the light cut line.
 */
#include "res/mkres/piece_shading.h"

#include <cmath>

Colour ShadePiece(Colour base, double depth, double nx, double ny, const PieceLook& look) {
  Colour c = base;
  if (depth < look.bevelWidth) {
    const double rim = std::pow(1.0 - depth / look.bevelWidth, 1.5);
    // The root brings the sum into -1..1: a rim facing straight up and left gives 1, one facing up
    // and right gives 0.
    const double lit = (-nx - ny) * std::sqrt(0.5);  // light from the top left
    if (lit > 0) c = Lighten(c, rim * lit * look.bevelStrength);
    if (lit < 0) c = Scale(c, 1.0 - rim * -lit * look.bevelStrength);
  }
  const double inner = look.cutWidth + look.outlineWidth;
  const double line = 1.0 - SmoothStep(inner - 0.5, inner + 0.5, depth);
  c = Mix(c, look.outline, line);
  if (look.cutWidth <= 0) return c;
  const double cut = 1.0 - SmoothStep(look.cutWidth - 0.5, look.cutWidth + 0.5, depth);
  return Mix(c, Lighten(base, 0.55), cut);
}

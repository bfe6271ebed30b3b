// Colour study: a grid of squares, each with rings of colour painted with a
// slightly unsteady hand, in the manner of a classic colour exercise.
#include <cmath>

#include "res/mkres/demo_scenes.h"
#include "res/mkres/noise.h"
#include "res/mkres/shapes.h"

namespace {

const Colour kPalette[] = {{230, 60, 50},  {250, 200, 40}, {40, 90, 170},   {30, 150, 110},
                           {240, 130, 40}, {120, 50, 140}, {250, 240, 220}, {30, 30, 40},
                           {90, 190, 220}, {200, 80, 130}, {160, 200, 60},  {110, 70, 40}};
constexpr int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);

// Colours of a square from the ground inwards; neighbours never share one.
void PickColours(int cell, int count, Colour* out) {
  int previous = -1;
  for (int k = 0; k < count; ++k) {
    int index = static_cast<int>(HashNoise(cell, k, 91) * kPaletteSize) % kPaletteSize;
    if (index == previous) index = (index + 1 + cell % 3) % kPaletteSize;
    out[k] = kPalette[index];
    previous = index;
  }
}

}  // namespace

Canvas PaintConcentricSquares(int width, int height) {
  Canvas canvas(width, height, {236, 228, 210});
  const int columns = 4, rows = 3;
  const double cellW = static_cast<double>(width) / columns, cellH = static_cast<double>(height) / rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int cell = r * columns + c;
      const double x0 = c * cellW, y0 = r * cellH, cx = x0 + cellW / 2, cy = y0 + cellH / 2;
      const Bounds box{x0, y0, x0 + cellW, y0 + cellH};
      // The ground of the square, brushed.
      const int rings = 4;
      Colour colours[rings + 1];
      PickColours(cell, rings + 1, colours);
      const Colour ground = colours[0];
      FillShape(
          canvas, box, [&](double x, double y) { return SdBox(x, y, cx, cy, cellW / 2 - 6, cellH / 2 - 6, 3); },
          [&](double x, double y) { return Scale(ground, 0.9 + 0.2 * FractalNoise(x / 6, y / 60, 3, cell)); });
      // Rings from the outside in; every edge wobbles a little.
      const double outer = std::min(cellW, cellH) / 2 - 22;
      for (int k = 0; k < rings; ++k) {
        const double radius = outer * (1.0 - k / static_cast<double>(rings)) + 4;
        const Colour colour = colours[k + 1];
        FillShape(
            canvas, {cx - radius - 8, cy - radius - 8, cx + radius + 8, cy + radius + 8},
            [&](double x, double y) {
              const double a = std::atan2(y - cy, x - cx);
              const double wobble = (ValueNoise(std::cos(a) * 2 + cell, std::sin(a) * 2 + k * 5, 97) - 0.5) * 10;
              return Length(x - cx, y - cy) - radius - wobble;
            },
            [&](double x, double y) {
              return Scale(colour, 0.88 + 0.24 * FractalNoise(x / 5, y / 5, 2, cell * 7 + k));
            });
      }
    }
  }
  // Paper grain over everything.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) canvas.Put(x, y, Scale(canvas.Get(x, y), 0.94 + 0.08 * HashNoise(x, y, 99)));
  return canvas;
}

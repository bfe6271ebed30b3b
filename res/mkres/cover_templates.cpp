// The cover templates: the jigsaw piece in two finishes, a bevelled tile and
// a round disc. All are 300 x 300 pixels, drawn 250 pixels apart by the show.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "imaging/png_writer.h"
#include "res/mkres/jigsaw_shape.h"
#include "res/mkres/noise.h"
#include "res/mkres/piece_shading.h"
#include "res/mkres/resources.h"
#include "res/mkres/shapes.h"

namespace {

bool Save(const Canvas& canvas, const std::string& path) {
  const std::vector<uint8_t> rgb = canvas.ToRgb();
  return WritePngRgb(path, rgb.data(), canvas.Width(), canvas.Height());
}

// Light falls from the top left across the whole piece as well as on its rim.
Colour Sheen(Colour base, double x, double y, double size) {
  const double t = (x + y) / (2 * size);
  return Mix(Lighten(base, 0.10), Scale(base, 0.90), t);
}

bool MakeJigsaw(const std::string& path) {
  Canvas canvas(kTemplateSize, kTemplateSize);
  const PieceLook look{10, 0.45, 1.6, {34, 38, 48}, 1.0};
  PaintTemplate(
      canvas, PieceDistance, PaintedDistance,
      [](double x, double y) {
        const double grain = FractalNoise(x / 24, y / 24, 3, 11) - 0.5;
        return Sheen(Colour{104 + grain * 14, 122 + grain * 14, 146 + grain * 16}, x, y, kPieceStep);
      },
      look);
  return Save(canvas, path);
}

bool MakeWoodJigsaw(const std::string& path) {
  Canvas canvas(kTemplateSize, kTemplateSize);
  const PieceLook look{10, 0.40, 1.6, {52, 32, 18}, 1.0};
  PaintTemplate(
      canvas, PieceDistance, PaintedDistance,
      [](double x, double y) {
        // Fine lines along x, bent a little by slow noise, read as grain.
        const double warp = FractalNoise(x / 90, y / 60, 3, 21) * 9;
        const double rings = 0.5 + 0.5 * std::sin((y + warp * 3) * 0.55 + FractalNoise(x / 40, y / 6, 2, 23) * 3);
        const Colour light{190, 140, 88}, dark{150, 102, 58};
        return Sheen(Mix(light, dark, rings * 0.7), x, y, kPieceStep);
      },
      look);
  return Save(canvas, path);
}

bool MakeTile(const std::string& path) {
  Canvas canvas(kTemplateSize, kTemplateSize);
  const double centre = kTemplateSize / 2.0, half = kPieceStep / 2;
  const PieceLook look{18, 0.55, 1.4, {22, 40, 44}, 1.0};
  const auto tile = [&](double x, double y) { return SdBox(x, y, centre, centre, half, half); };
  PaintTemplate(
      canvas, tile, tile,
      [&](double x, double y) {
        const double glaze = FractalNoise(x / 50, y / 50, 3, 31) - 0.5;
        return Sheen(Colour{62 + glaze * 10, 116 + glaze * 12, 122 + glaze * 12}, x - 25, y - 25, kPieceStep);
      },
      look);
  return Save(canvas, path);
}

// A domed disc on a dark square plate, so the tiles cover the picture fully.
bool MakeDisc(const std::string& path) {
  Canvas canvas(kTemplateSize, kTemplateSize);
  const double centre = kTemplateSize / 2.0, half = kPieceStep / 2, radius = half - 4;
  const PieceLook plate{6, 0.35, 1.2, {20, 14, 8}, 1.0};
  const PieceLook disc{14, 0.5, 1.6, {60, 36, 12}, 1.0};
  const auto discDistance = [&](double x, double y) { return SdCircle(x, y, centre, centre, radius); };
  const auto plateAndDisc = [&](double x, double y) {
    return std::min(discDistance(x, y), SdBox(x, y, centre, centre, half, half));
  };
  PaintTemplate(
      canvas, plateAndDisc, plateAndDisc,
      [&](double x, double y) {
        const double d = discDistance(x, y);
        if (d > 0) return Scale(Colour{84, 62, 42}, 0.55 + 0.45 * SmoothStep(0, 18, d));  // shadow of the disc
        // A shallow dome: brightest a little up and left of the centre.
        const double dx = (x - centre + 40) / radius, dy = (y - centre + 40) / radius;
        const double glow = std::max(0.0, 1.0 - (dx * dx + dy * dy));
        const Colour amber{196, 138, 52};
        double nx, ny;
        OutwardNormal(discDistance, x, y, &nx, &ny);
        return ShadePiece(Mix(Scale(amber, 0.82), Lighten(amber, 0.35), glow * glow), -d, nx, ny, disc);
      },
      plate);
  return Save(canvas, path);
}

}  // namespace

bool MakeCoverTemplates(const std::string& dir) {
  return MakeJigsaw(dir + "/defmaske.png") && MakeWoodJigsaw(dir + "/holz.png") && MakeTile(dir + "/kachel.png") &&
         MakeDisc(dir + "/rund.png");
}

// A friendly cartoon face with curly hair, round cheeks and a big smile.
#include <cmath>

#include "res/mkres/demo_scenes.h"
#include "res/mkres/noise.h"
#include "res/mkres/shapes.h"

namespace {

// Distance to the arc of the circle (cx, cy, r) between angles a0 and a1
// (radians, a0 < a1, y pointing down), as a stroke `width` wide.
double SdArc(double x, double y, double cx, double cy, double r, double a0, double a1, double width) {
  // The angle from atan2 runs from -pi to pi, so an arc cannot cross the direction pointing left,
  // where the two ends of that range meet. With y pointing down, negative angles lie above the
  // centre.
  const double a = std::atan2(y - cy, x - cx);
  if (a >= a0 && a <= a1) return std::fabs(Length(x - cx, y - cy) - r) - width / 2;
  // Beyond the angle range the closest part of the arc is one of its two ends. Taking half the
  // width off the distance to that end gives the stroke round caps.
  const double d0 = Length(x - cx - r * std::cos(a0), y - cy - r * std::sin(a0));
  const double d1 = Length(x - cx - r * std::cos(a1), y - cy - r * std::sin(a1));
  return std::min(d0, d1) - width / 2;
}

// The layers go on in the order white, iris, pupil and glint, each covering part of the one
// before. A positive look moves the last three to the right by that many pixels, while the white
// stays centred on (ex, ey).
void PaintEye(Canvas& canvas, double ex, double ey, double look) {
  FillShape(
      canvas, {ex - 50, ey - 60, ex + 50, ey + 60}, [&](double x, double y) { return SdEllipse(x, y, ex, ey, 42, 52); },
      [&](double, double y) {
        return Mix(Colour{255, 255, 255}, Colour{220, 226, 236}, Clamp01((y - ey) / 52));
      });
  const double ix = ex + look, iy = ey + 8;
  FillShape(
      canvas, {ix - 30, iy - 30, ix + 30, iy + 30}, [&](double x, double y) { return SdCircle(x, y, ix, iy, 26); },
      [&](double x, double y) {
        return Mix(Colour{90, 160, 90}, Colour{30, 90, 60}, Clamp01(Length(x - ix, y - iy) / 26));
      });
  FillShape(
      canvas, {ix - 15, iy - 15, ix + 15, iy + 15}, [&](double x, double y) { return SdCircle(x, y, ix, iy, 13); },
      Solid{{20, 20, 25}});
  FillShape(
      canvas, {ix - 14, iy - 16, ix, iy - 2}, [&](double x, double y) { return SdCircle(x, y, ix - 7, iy - 9, 6); },
      Solid{{255, 255, 255}});
}

}  // namespace

Canvas PaintFriendlyFace(int width, int height) {
  Canvas canvas(width, height);
  const double cx = width / 2.0, cy = height * 0.54;
  // Sunburst background.
  FillAll(canvas, [&](double x, double y) {
    const double a = std::atan2(y - cy, x - cx);
    // Adding two full turns keeps the fmod argument positive for angles down to -pi. The period is
    // 22.5 degrees with the first half light, and 16 whole periods fill the circle, so the stripes
    // join without a seam on the left.
    const bool stripe = std::fmod(a + 4 * M_PI, 2 * M_PI / 16) < M_PI / 16;
    const Colour base = Mix(Colour{255, 226, 120}, Colour{250, 170, 80}, Clamp01(Length(x - cx, y - cy) / 700));
    return stripe ? Lighten(base, 0.18) : base;
  });
  // These radii and most offsets below are fixed pixels, so the canvas size moves the face but
  // does not scale it.
  const double faceRX = 250, faceRY = 280;
  // Hair behind the face: a crown of curls.
  auto hair = [&](double x, double y) {
    double d = SdEllipse(x, y, cx, cy - 70, faceRX + 30, faceRY - 30);
    // Thirteen curls sit 15 degrees apart from pi to 2 pi, which is the upper half of the ellipse
    // because y points down. Taking the minimum joins them with the ellipse into one shape.
    for (int i = 0; i < 13; ++i) {
      const double a = M_PI + i * M_PI / 12;
      d = std::min(d, SdCircle(x, y, cx + std::cos(a) * (faceRX + 5), cy - 70 + std::sin(a) * (faceRY - 20), 58));
    }
    // The maximum with a half-plane cuts the hair off level at cy + 40.
    return std::max(d, y - (cy + 40));
  };
  FillShape(canvas, {cx - 360, 0, cx + 360, cy + 50}, hair, [&](double x, double y) {
    const double curl = std::sin(x / 9 + std::sin(y / 13) * 3) * 0.5 + 0.5;
    return Mix(Colour{120, 60, 30}, Colour{80, 36, 16}, curl * 0.6 + FractalNoise(x / 20, y / 20, 2, 5) * 0.4);
  });
  // Ears, then the face.
  for (double side : {-1.0, 1.0}) {
    // The ears are centred 5 pixels inside the edge of the face, so the face has to be painted
    // after them to hide their inner halves.
    FillShape(
        canvas, {cx + side * faceRX - 60, cy - 60, cx + side * faceRX + 60, cy + 80},
        [&](double x, double y) { return SdEllipse(x, y, cx + side * (faceRX - 5), cy + 10, 45, 62); },
        Solid{{236, 178, 140}});
  }
  FillShape(
      canvas, {cx - faceRX, cy - faceRY, cx + faceRX, cy + faceRY},
      [&](double x, double y) { return SdEllipse(x, y, cx, cy, faceRX, faceRY); },
      [&](double x, double y) {
        // The lightest point is at (cx - 60, cy - 80), which makes the face look lit from the
        // upper left.
        const double t = Clamp01(Length(x - cx + 60, y - cy + 80) / 360);
        return Mix(Colour{255, 220, 185}, Colour{236, 176, 138}, t);
      });
  // A fringe of hair over the forehead, its lower edge in round scallops.
  auto fringeEdge = [&](double x) {
    // This maps x to -1..1 across each 76 pixel scallop. The added 760 is ten whole periods and
    // only keeps fmod positive left of the centre. At x = cx the remainder is 38, so u is 0 and
    // the edge hangs lowest, at cy - 145; between scallops it rises to cy - 175.
    const double u = (std::fmod(x - cx + 38 + 760, 76.0) - 38) / 38;
    return cy - 175 + 30 * std::sqrt(std::max(0.0, 1 - u * u));
  };
  FillShape(
      canvas, {cx - faceRX, cy - faceRY, cx + faceRX, cy - 120},
      [&](double x, double y) { return std::max(SdEllipse(x, y, cx, cy, faceRX, faceRY), y - fringeEdge(x)); },
      [&](double x, double y) {
        const double curl = std::sin(x / 9 + std::sin(y / 13) * 3) * 0.5 + 0.5;
        return Mix(Colour{130, 66, 34}, Colour{86, 40, 18}, curl * 0.6 + FractalNoise(x / 20, y / 20, 2, 6) * 0.4);
      });
  // Cheeks, eyes, brows, nose, smile.
  for (double side : {-1.0, 1.0}) {
    const double kx = cx + side * 150, ky = cy + 90;
    FillSoft(
        canvas, {kx - 50, ky - 40, kx + 50, ky + 40},
        [&](double x, double y) { return SdEllipse(x, y, kx, ky, 42, 30); }, {250, 120, 120}, 16, 0.55);
    // The shift works out as 12 pixels for the left eye and 0 for the right, so the left iris
    // turns a little inwards.
    PaintEye(canvas, cx + side * 95, cy - 30, side * -6 + 6);
    // Straight up is about -1.571, so -2.0 to -1.15 is a short arc nearly even about the top of
    // its circle.
    FillShape(
        canvas, {cx + side * 95 - 60, cy - 150, cx + side * 95 + 60, cy - 80},
        [&](double x, double y) { return SdArc(x, y, cx + side * 95, cy - 40, 80, -2.0, -1.15, 14); },
        Solid{{90, 44, 20}});
  }
  FillShape(
      canvas, {cx - 30, cy + 10, cx + 30, cy + 70},
      [&](double x, double y) { return SdEllipse(x, y, cx, cy + 45, 24, 18); },
      [&](double x, double y) {
        return Mix(Colour{245, 160, 130}, Colour{220, 130, 100}, Clamp01((x - cx + y - cy - 30) / 50));
      });
  const double mouthY = cy + 60;
  auto mouth = [&](double x, double y) {
    // A crescent: inside the lower circle and, through the negated distance, outside the upper
    // one. On the centre line it runs from mouthY + 65 to mouthY + 135, and its corners lie about
    // 13 pixels below mouthY.
    return std::max(SdCircle(x, y, cx, mouthY, 135), -(SdCircle(x, y, cx, mouthY - 135, 200)));
  };
  // Subtracting 5 grows the crescent, while the fills below add 4 to shrink it, which leaves a
  // dark rim about 9 pixels wide around the inside of the mouth.
  FillShape(
      canvas, {cx - 140, mouthY, cx + 140, mouthY + 140}, [&](double x, double y) { return mouth(x, y) - 5; },
      Solid{{120, 40, 40}});
  FillShape(
      canvas, {cx - 140, mouthY, cx + 140, mouthY + 140},
      [&](double x, double y) { return std::max(mouth(x, y) + 4, SdEllipse(x, y, cx, mouthY + 150, 80, 40)); },
      Solid{{240, 110, 110}});
  // The teeth end at mouthY + 95 and the tongue starts at mouthY + 110, so a dark gap stays
  // between them.
  FillShape(
      canvas, {cx - 140, mouthY, cx + 140, mouthY + 100},
      [&](double x, double y) { return std::max(mouth(x, y) + 4, y - (mouthY + 95)); }, Solid{{255, 255, 250}});
  return canvas;
}

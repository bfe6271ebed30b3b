// Evening at sea: a sailboat before the setting sun, a lighthouse on a rock
// and a few gulls.
#include <cmath>

#include "res/mkres/demo_scenes.h"
#include "res/mkres/noise.h"
#include "res/mkres/shapes.h"

namespace {

// Everything is placed from base: the rock reaches 60 pixels below it and the tower's foot stands
// 20 above it. The parts go from the rock upwards, with the beam over them.
void PaintLighthouse(Canvas& canvas, double x, double base) {
  const double rock[] = {x - 150, base + 60, x - 110, base - 10, x - 40,  base - 30,
                         x + 60,  base - 25, x + 130, base + 10, x + 170, base + 60};
  FillShape(
      canvas, {x - 160, base - 40, x + 180, base + 70},
      [&](double px, double py) { return SdPolygon(px, py, rock, 6); },
      [&](double px, double py) {
        return Mix(Colour{90, 80, 90}, Colour{40, 34, 50}, FractalNoise(px / 18, py / 18, 3, 121));
      });
  const double h = 300, bottom = 46, top = 30;
  auto tower = [&](double px, double py) {
    // t is 0 at the foot and 1 at the top, so the half width tapers from 46 to 30 and is 38
    // halfway up. The clamp keeps it in that range beyond both ends.
    const double t = Clamp01((base - 20 - py) / h), half = bottom + (top - bottom) * t;
    // The tower is where three limits hold together: the sloping sides, the foot and the top.
    return std::max(std::fabs(px - x) - half, std::max(py - (base - 20), (base - 20 - h) - py));
  };
  FillShape(canvas, {x - 50, base - 20 - h, x + 50, base - 18}, tower, [&](double px, double py) {
    // The 300 pixels of height make five bands of 60, counted from the foot, so both the lowest
    // and the highest are red.
    const bool red = static_cast<int>((base - 20 - py) / 60) % 2 == 0;
    const Colour c = red ? Colour{210, 50, 50} : Colour{245, 240, 235};
    // Full brightness at x - 40, falling to 0.75 at x + 40, makes the flat shape look round.
    return Scale(c, 0.75 + 0.25 * Clamp01((x + 40 - px) / 80));
  });
  // The lamp room is 28 pixels to either side of lampY, so it ends 2 pixels above the tower. The
  // gallery painted below spans that gap and has to follow both.
  const double lampY = base - 20 - h - 30;
  FillShape(
      canvas, {x - 40, lampY - 40, x + 40, lampY + 32},
      [&](double px, double py) { return SdBox(px, py, x, lampY, 22, 28, 3); }, Solid{{255, 236, 150}});
  const double roof[] = {x - 34, lampY - 26, x, lampY - 60, x + 34, lampY - 26};
  FillShape(
      canvas, {x - 40, lampY - 64, x + 40, lampY - 20},
      [&](double px, double py) { return SdPolygon(px, py, roof, 3); }, Solid{{60, 40, 50}});
  FillShape(
      canvas, {x - 40, lampY + 26, x + 40, lampY + 38},
      [&](double px, double py) { return SdBox(px, py, x, lampY + 32, 36, 5); }, Solid{{60, 40, 50}});
  // The beam, faint and soft-edged.
  const double beam[] = {x + 20, lampY - 8, x + 420, lampY - 60, x + 420, lampY + 40};
  FillSoft(
      canvas, {x, lampY - 70, x + 430, lampY + 50}, [&](double px, double py) { return SdPolygon(px, py, beam, 3); },
      {255, 240, 180}, 12, 0.2);
}

// x is the mast's centre line and water the level the boat floats at: the hull reaches 40 pixels
// above it and 20 below. The shapes overlap, so the hull comes before the rail and mast.
void PaintBoat(Canvas& canvas, double x, double water) {
  const double hull[] = {x - 170, water - 40, x + 190, water - 40, x + 130, water + 20, x - 120, water + 20};
  FillShape(
      canvas, {x - 180, water - 45, x + 200, water + 25},
      [&](double px, double py) { return SdPolygon(px, py, hull, 4); },
      [&](double, double py) {
        return Mix(Colour{150, 60, 40}, Colour{70, 26, 20}, Clamp01((py - water + 40) / 60));
      });
  FillShape(
      canvas, {x - 170, water - 44, x + 190, water - 32},
      [&](double px, double py) { return SdBox(px, py, x + 10, water - 38, 178, 4); }, Solid{{240, 230, 210}});
  // The mast runs from water - 440 down to water - 40, where the hull's top edge is.
  FillShape(
      canvas, {x - 10, water - 440, x + 10, water - 38},
      [&](double px, double py) { return SdBox(px, py, x, water - 240, 5, 200); }, Solid{{90, 60, 40}});
  const double main[] = {x - 12, water - 420, x - 12, water - 60, x - 190, water - 60};
  const double jib[] = {x + 12, water - 400, x + 12, water - 60, x + 170, water - 60};
  // Both sails share this shade, which depends on height alone over the 360 pixels of the taller
  // one. The shorter sail starts 20 pixels lower, so its tip is already slightly tinted.
  const auto sail = [&](double, double py) {
    return Mix(Colour{255, 248, 235}, Colour{240, 190, 160}, Clamp01((py - water + 420) / 360));
  };
  FillShape(
      canvas, {x - 200, water - 430, x, water - 50}, [&](double px, double py) { return SdPolygon(px, py, main, 3); },
      sail);
  FillShape(
      canvas, {x, water - 410, x + 180, water - 50}, [&](double px, double py) { return SdPolygon(px, py, jib, 3); },
      sail);
  // A little flag.
  const double flag[] = {x + 4, water - 440, x + 50, water - 428, x + 4, water - 416};
  FillShape(
      canvas, {x, water - 445, x + 55, water - 410}, [&](double px, double py) { return SdPolygon(px, py, flag, 3); },
      Solid{{40, 110, 200}});
}

}  // namespace

Canvas PaintSailboat(int width, int height) {
  Canvas canvas(width, height);
  const double horizon = height * 0.6, sunX = width * 0.62, sunR = 110;
  FillAll(canvas, [&](double x, double y) {
    if (y < horizon) {
      // Two gradients meet at t = 0.55, where both give mid, so there is no visible step. At t =
      // 0.775 the colour is halfway between mid and low.
      const double t = y / horizon;
      const Colour high{60, 40, 110}, mid{220, 90, 110}, low{255, 190, 90};
      Colour sky = t < 0.55 ? Mix(high, mid, t / 0.55) : Mix(mid, low, (t - 0.55) / 0.45);
      // A bell-shaped glow around the sun's centre on the horizon. At 380 pixels away it has
      // dropped to about 0.37, which the next line halves.
      const double glow = std::exp(-std::pow(Length(x - sunX, y - horizon) / 380, 2));
      return Mix(sky, Colour{255, 220, 140}, glow * 0.5);
    }
    const double t = (y - horizon) / (height - horizon);
    // The exponent below 1 makes the colour change fastest near the horizon: at t = 0.1 the blend
    // is already about 0.25.
    Colour sea = Mix(Colour{200, 100, 110}, Colour{30, 40, 90}, std::pow(t, 0.6));
    // Glitter under the sun: broken horizontal streaks, narrower far away.
    const double spread = 60 + 260 * t, band = std::exp(-std::pow((x - sunX) / spread, 2));
    // The noise is stretched sideways, and its scale grows towards the viewer from 8 by 1.5 pixels
    // to 38 by 6.5, which gives the water depth.
    const double streak = ValueNoise(x / (8 + 30 * t), y / (1.5 + 5 * t), 131);
    // Only noise above 0.55 shows as a streak, so plain sea remains between the streaks even
    // straight under the sun.
    return Mix(sea, Colour{255, 220, 150}, band * SmoothStep(0.55, 0.8, streak));
  });
  // The sun, half under the horizon.
  FillShape(
      canvas, {sunX - sunR, horizon - sunR, sunX + sunR, horizon},
      [&](double x, double y) { return std::max(SdCircle(x, y, sunX, horizon, sunR), y - horizon); },
      [&](double, double y) {
        return Mix(Colour{255, 240, 170}, Colour{255, 150, 60}, Clamp01((y - horizon + sunR) / sunR));
      });
  // Long thin clouds.
  const double clouds[][4] = {{0.25, 0.18, 220, 14}, {0.7, 0.12, 260, 12}, {0.45, 0.3, 180, 10}, {0.9, 0.34, 140, 9}};
  for (const auto& c : clouds) {
    const double ccx = width * c[0], ccy = height * c[1];
    FillShape(
        canvas, {ccx - c[2], ccy - c[3], ccx + c[2], ccy + c[3]},
        [&](double x, double y) { return SdEllipse(x, y, ccx, ccy, c[2], c[3]); },
        [&](double, double y) {
          return Mix(Colour{255, 200, 190}, Colour{170, 80, 120}, Clamp01((y - ccy + c[3]) / (2 * c[3])));
        },
        0.85);
  }
  // Painted from back to front: the rock stands in the water just below the horizon, and the boat
  // comes later so that it covers any part of the beam it meets.
  PaintLighthouse(canvas, width * 0.16, horizon + 40);
  PaintBoat(canvas, width * 0.55, height * 0.8);
  // Gulls.
  const double gulls[][3] = {{0.78, 0.2, 1.0}, {0.84, 0.25, 0.8}, {0.3, 0.4, 0.7}};
  for (const auto& g : gulls) {
    const double gx = width * g[0], gy = height * g[1], s = 22 * g[2];
    FillShape(
        canvas, {gx - s * 1.2, gy - s, gx + s * 1.2, gy + s},
        [&](double x, double y) {
          // Two strokes meet at a low point in the middle. Subtracting 2.2 times the scale gives
          // them thickness and round ends; at scale 0.7 the wings reach 15.4 pixels to each side
          // and the half thickness is about 1.5.
          return std::min(SdSegment(x, y, gx - s, gy - s * 0.4, gx, gy + s * 0.2),
                          SdSegment(x, y, gx, gy + s * 0.2, gx + s, gy - s * 0.4)) -
                 2.2 * g[2];
        },
        Solid{{40, 30, 50}});
  }
  return canvas;
}

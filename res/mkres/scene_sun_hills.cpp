// A sunny landscape: sky, sun, clouds, three rows of hills, a house and a tree.
#include <cmath>

#include "res/mkres/demo_scenes.h"
#include "res/mkres/noise.h"
#include "res/mkres/shapes.h"

namespace {

// Distance to the area below the curve y = f(x), from the curve's slope.
template <class Curve>
double BelowCurve(Curve f, double x, double y) {
  // The slope comes from the curve's heights one pixel to either side. Dividing the vertical gap
  // by the length of the slope vector turns it into an approximate distance across the curve: on a
  // slope of 1, a gap of 10 becomes about 7.1. Without this, edges would look softer on steep
  // parts. The result is negative below the curve.
  const double slope = (f(x + 1) - f(x - 1)) / 2;
  return (f(x) - y) / std::sqrt(1 + slope * slope);
}

void PaintCloud(Canvas& canvas, double cx, double cy, double size) {
  // Each puff is an x offset, a y offset and a radius, all in units of size, so the cloud scales
  // as a whole.
  const double puffs[][3] = {
      {-1.1, 0.25, 0.55}, {-0.45, -0.2, 0.75}, {0.35, -0.35, 0.85}, {1.1, 0.1, 0.6}, {0.2, 0.3, 0.6}};
  auto dist = [&](double x, double y) {
    // Starts above any distance that can occur on the canvas, so the first puff replaces it.
    double d = 1e9;
    for (const auto& p : puffs) d = std::min(d, SdCircle(x, y, cx + p[0] * size, cy + p[1] * size, p[2] * size));
    return std::max(d, y - (cy + 0.55 * size));  // flat bottom
  };
  // The puffs reach 1.65 sizes to the left, 1.7 to the right and 1.2 up, and the flat bottom is at
  // 0.55. Larger puffs need a larger box.
  const Bounds box{cx - 2 * size, cy - 1.3 * size, cx + 2 * size, cy + size};
  FillShape(canvas, box, dist, [&](double, double y) {
    return Mix(Colour{255, 255, 255}, Colour{205, 215, 232}, Clamp01((y - cy + 0.2 * size) / size));
  });
}

// x is the left edge of the wall and ground its foot. The fills run from back to front, starting
// with the shadow, so later parts cover the hidden ends of earlier ones.
void PaintHouse(Canvas& canvas, double x, double ground) {
  const double w = 190, h = 130;
  FillSoft(
      canvas, {x - 10, ground - 10, x + w + 40, ground + 20},
      [&](double px, double py) { return SdEllipse(px, py, x + w / 2 + 20, ground + 2, w / 2 + 30, 10); }, {20, 50, 20},
      8, 0.35);
  FillShape(
      canvas, {x, ground - h, x + w, ground},
      [&](double px, double py) { return SdBox(px, py, x + w / 2, ground - h / 2, w / 2, h / 2); },
      [&](double px, double) {
        return Mix(Colour{250, 236, 200}, Colour{226, 204, 160}, (px - x) / w);
      });
  // Chimney behind the roof's edge, then the roof.
  FillShape(
      canvas, {x + 130, ground - h - 120, x + 160, ground - h},
      [&](double px, double py) { return SdBox(px, py, x + 145, ground - h - 60, 15, 60); }, Solid{{150, 70, 50}});
  // The eaves stick out 22 pixels on each side and hang 4 below the top of the wall, which leaves
  // no gap between the two.
  const double roof[] = {x - 22, ground - h + 4, x + w / 2, ground - h - 95, x + w + 22, ground - h + 4};
  FillShape(
      canvas, {x - 25, ground - h - 100, x + w + 25, ground - h + 8},
      [&](double px, double py) { return SdPolygon(px, py, roof, 3); },
      [&](double px, double py) {
        const double tile = std::fmod(py - (ground - h - 95), 18.0) < 2.5 ? 0.8 : 1.0;
        return Scale(Mix(Colour{206, 62, 44}, Colour{160, 40, 34}, (px - x) / w), tile);
      });
  // Smoke puffs.
  for (int i = 0; i < 4; ++i) {
    // Each puff is 38 pixels higher, about 22 further right and 6 larger in radius than the last,
    // with the sine making the drift uneven. The last argument falls from 0.7 to 0.34, so the
    // smoke thins as it rises.
    const double cx = x + 150 + i * 22 + std::sin(i * 1.7) * 8, cy = ground - h - 140 - i * 38, r = 14 + i * 6;
    FillSoft(
        canvas, {cx - r, cy - r, cx + r, cy + r}, [&](double px, double py) { return SdCircle(px, py, cx, cy, r); },
        {235, 235, 240}, 6, 0.7 - i * 0.12);
  }
  // Door and two windows with crossbars.
  FillShape(
      canvas, {x + 80, ground - 80, x + 112, ground},
      [&](double px, double py) { return SdBox(px, py, x + 96, ground - 38, 17, 40, 6); }, Solid{{120, 72, 40}});
  FillShape(
      canvas, {x + 101, ground - 45, x + 108, ground - 38},
      [&](double px, double py) { return SdCircle(px, py, x + 104, ground - 40, 3); }, Solid{{240, 200, 80}});
  // The two centres are 57 pixels to either side of the wall's middle. The frame has a half size
  // of 22 and the pane 18, so painting the pane second leaves a white border of 4, the same
  // thickness as the crossbars.
  for (double wx : {x + 38.0, x + 152.0}) {
    FillShape(
        canvas, {wx - 25, ground - 105, wx + 25, ground - 55},
        [&](double px, double py) { return SdBox(px, py, wx, ground - 80, 22, 22, 3); }, Solid{{255, 255, 250}});
    FillShape(
        canvas, {wx - 20, ground - 100, wx + 20, ground - 60},
        [&](double px, double py) { return SdBox(px, py, wx, ground - 80, 18, 18); },
        [&](double px, double py) {
          return Mix(Colour{130, 190, 240}, Colour{70, 120, 200}, (py - px + 200) / 400);
        });
    FillShape(
        canvas, {wx - 20, ground - 100, wx + 20, ground - 60},
        [&](double px, double py) {
          return std::min(SdBox(px, py, wx, ground - 80, 2, 18), SdBox(px, py, wx, ground - 80, 18, 2));
        },
        Solid{{255, 255, 250}});
  }
}

// x is the middle of the trunk and ground its foot. The trunk rises into the crown, which is
// painted over its top, and the apples go on last.
void PaintTree(Canvas& canvas, double x, double ground) {
  FillShape(
      canvas, {x - 20, ground - 160, x + 20, ground},
      [&](double px, double py) { return SdBox(px, py, x, ground - 80, 13, 80, 4); },
      [&](double px, double) {
        return Mix(Colour{130, 86, 50}, Colour{90, 56, 30}, (px - x + 13) / 26);
      });
  // Offsets from the foot of the trunk and a radius. Together the circles stay within 124 pixels
  // sideways and between 302 and 100 above ground, just inside the box of the fill below.
  const double blobs[][3] = {{0, -200, 80}, {-60, -160, 60}, {62, -165, 62}, {-30, -245, 55}, {35, -250, 52}};
  auto crown = [&](double px, double py) {
    double d = 1e9;
    for (const auto& b : blobs) d = std::min(d, SdCircle(px, py, x + b[0], ground + b[1], b[2]));
    return d;
  };
  FillShape(canvas, {x - 130, ground - 310, x + 130, ground - 95}, crown, [&](double px, double py) {
    const double leaf = FractalNoise(px / 14, py / 14, 3, 41);
    // The light comes from the upper left. The value is 0.5 at (x + 40, ground - 200) and reaches
    // 1 at (x - 60, ground - 230), for example.
    const double lit = Clamp01((x + 40 - px + ground - 200 - py) / 260 + 0.5);
    return Mix(Colour{40, 110, 40}, Colour{120, 190, 70}, lit * 0.7 + leaf * 0.3);
  });
  // A few red apples.
  const double apples[][2] = {{-40, -190}, {30, -220}, {55, -150}, {-10, -140}, {-70, -150}};
  for (const auto& a : apples) {
    const double ax = x + a[0], ay = ground + a[1];
    FillShape(
        canvas, {ax - 10, ay - 10, ax + 10, ay + 10}, [&](double px, double py) { return SdCircle(px, py, ax, ay, 9); },
        [&](double px, double py) {
          return Mix(Colour{250, 110, 90}, Colour{190, 20, 30}, Clamp01((px - ax + py - ay + 9) / 18));
        });
  }
}

}  // namespace

Canvas PaintSunOverHills(int width, int height) {
  Canvas canvas(width, height);
  const double horizon = height * 0.62;
  FillAll(canvas, [&](double, double y) {
    // The exponent holds the blue longer near the top: halfway to the horizon the blend is only
    // about 0.33. Below the horizon the clamp keeps the last colour.
    return Mix(Colour{60, 120, 205}, Colour{250, 214, 160}, std::pow(Clamp01(y / horizon), 1.6));
  });
  const double sunX = width * 0.66, sunY = height * 0.3, sunR = height * 0.09;
  // The glow comes first, then the rays and the disc, so that the disc stays crisp on top.
  FillSoft(
      canvas, {sunX - sunR * 3, sunY - sunR * 3, sunX + sunR * 3, sunY + sunR * 3},
      [&](double x, double y) { return SdCircle(x, y, sunX, sunY, sunR); }, {255, 244, 200}, sunR * 1.6, 0.6);
  // Rays: thin wedges around the sun.
  FillShape(
      canvas, {sunX - sunR * 2.4, sunY - sunR * 2.4, sunX + sunR * 2.4, sunY + sunR * 2.4},
      [&](double x, double y) {
        const double a = std::atan2(y - sunY, x - sunX), r = Length(x - sunX, y - sunY);
        // The remainder gives the signed angle to the nearest of 12 rays, at most 15 degrees
        // either way, and also works for negative angles. Times r it becomes a length along the
        // circle, so a ray stays about 12 pixels wide along its whole length.
        const double wedge = std::fabs(std::remainder(a, 2 * M_PI / 12)) * r - 6;
        // Limits the rays to between 1.25 and 2.2 sun radii, which leaves a gap around the disc.
        return std::max({wedge, sunR * 1.25 - r, r - sunR * 2.2});
      },
      Solid{{255, 236, 150}}, 0.8);
  FillShape(
      canvas, {sunX - sunR, sunY - sunR, sunX + sunR, sunY + sunR},
      [&](double x, double y) { return SdCircle(x, y, sunX, sunY, sunR); },
      [&](double x, double y) {
        return Mix(Colour{255, 250, 190}, Colour{255, 200, 60}, Clamp01(Length(x - sunX + 20, y - sunY + 20) / sunR));
      });
  PaintCloud(canvas, width * 0.2, height * 0.18, 55);
  PaintCloud(canvas, width * 0.47, height * 0.3, 40);
  PaintCloud(canvas, width * 0.9, height * 0.12, 35);
  // Birds: two short arcs each.
  const double birds[][2] = {{0.34, 0.12}, {0.38, 0.16}, {0.31, 0.17}};
  for (const auto& b : birds) {
    const double bx = width * b[0], by = height * b[1];
    FillShape(
        canvas, {bx - 20, by - 10, bx + 20, by + 10},
        [&](double x, double y) {
          return std::min(SdSegment(x, y, bx - 16, by - 6, bx, by + 2), SdSegment(x, y, bx, by + 2, bx + 16, by - 6)) -
                 1.6;
        },
        Solid{{50, 50, 70}});
  }

  // Three rows of hills; each crest stays within its bounds below.
  auto far = [&](double x) { return horizon + 20 * std::sin(x / 170) + 14 * std::sin(x / 61 + 1); };
  auto middle = [&](double x) { return horizon + 95 + 45 * std::sin(x / 260 + 2.2) + 12 * std::sin(x / 90); };
  auto near = [&](double x) { return height * 0.83 + 40 * std::sin(x / 330 + 0.6); };
  const Bounds farBox{0, horizon - 36, double(width), double(height)};
  const Bounds middleBox{0, horizon + 36, double(width), double(height)};
  const Bounds nearBox{0, height * 0.83 - 42, double(width), double(height)};
  // The hills are painted from back to front, because each one fills everything from its crest to
  // the bottom of the canvas.
  FillShape(
      canvas, farBox, [&](double x, double y) { return BelowCurve(far, x, y); },
      [&](double x, double y) {
        return Mix(Colour{120, 165, 150}, Colour{100, 150, 110}, Clamp01((y - far(x)) / 80));
      });
  FillShape(
      canvas, middleBox, [&](double x, double y) { return BelowCurve(middle, x, y); },
      [&](double x, double y) {
        // Dividing y by less than x stretches the noise sideways, so the grass reads as flat
        // patches.
        const double grass = FractalNoise(x / 40, y / 12, 3, 51);
        return Mix(Colour{110, 180, 70}, Colour{70, 140, 50}, Clamp01((y - middle(x)) / 160) * 0.7 + grass * 0.3);
      });
  // The house takes its height from the hill under the middle of its 190 pixel wall, and the extra
  // 30 sinks it below the crest so that no corner hangs in the air on a slope. House and tree come
  // before the front hill, which may overlap their feet.
  PaintHouse(canvas, width * 0.28, middle(width * 0.28 + 95) + 30);
  PaintTree(canvas, width * 0.56, middle(width * 0.56) + 22);
  FillShape(
      canvas, nearBox, [&](double x, double y) { return BelowCurve(near, x, y); },
      [&](double x, double y) {
        const double grass = FractalNoise(x / 25, y / 8, 4, 61);
        return Mix(Colour{90, 160, 50}, Colour{40, 110, 30}, Clamp01((y - near(x)) / 140) * 0.6 + grass * 0.4);
      });
  // Flowers in the front meadow.
  for (int i = 0; i < 150; ++i) {
    // The second argument, from 1 to 4, gives one flower separate values for place, height, colour
    // and size.
    const double fx = HashNoise(i, 1, 71) * width;
    // For noise between 0 and 1 the flower's centre falls between 15 pixels below the crest and 5
    // above the bottom edge.
    const double fy = near(fx) + 15 + HashNoise(i, 2, 71) * (height - near(fx) - 20);
    const Colour colours[] = {{250, 240, 90}, {250, 120, 150}, {255, 255, 255}, {180, 120, 240}, {250, 90, 60}};
    // The product is cut down to an index: a noise value of 0.5 gives 2.5, so index 2, which is
    // white.
    const Colour c = colours[static_cast<int>(HashNoise(i, 3, 71) * 5)];
    const double r = 5 + HashNoise(i, 4, 71) * 6;
    FillShape(
        canvas, {fx - r, fy - r, fx + r, fy + r},
        [&](double x, double y) {
          const double a = std::atan2(y - fy, x - fx);
          // The cosine makes five petals, with the outline at the full r on each tip and at r / 2
          // in between, so a box of r to each side is enough.
          return Length(x - fx, y - fy) - r * (0.75 + 0.25 * std::cos(5 * a));
        },
        Solid{c});
    // The yellow centre goes on after the petals, flower by flower, so a later flower can cover an
    // earlier one completely.
    FillShape(
        canvas, {fx - 2, fy - 2, fx + 2, fy + 2}, [&](double x, double y) { return SdCircle(x, y, fx, fy, r * 0.3); },
        Solid{{240, 180, 40}});
  }
  return canvas;
}

// A wall clock showing ten past ten, on striped wallpaper.
#include <cmath>
#include <string>

#include "res/mkres/demo_scenes.h"
#include "res/mkres/noise.h"
#include "res/mkres/shapes.h"
#include "res/mkres/stroke_font.h"

namespace {

// A hand from the centre at clock angle `turns` (0 = twelve, 0.25 = three).
double SdHand(double x, double y, double cx, double cy, double turns, double length, double tail, double width) {
  // Canvas y grows downward, hence the minus: a quarter turn gives (1, 0), pointing right, and
  // zero turns gives (0, -1), pointing up.
  const double a = turns * 2 * M_PI, dx = std::sin(a), dy = -std::cos(a);
  // The segment runs from the tail behind the centre to the tip. Taking half the width off its
  // distance gives a bar with round ends.
  return SdSegment(x, y, cx - dx * tail, cy - dy * tail, cx + dx * length, cy + dy * length) - width / 2;
}

}  // namespace

Canvas PaintWallClock(int width, int height) {
  Canvas canvas(width, height);
  FillAll(canvas, [&](double x, double y) {
    const bool stripe = std::fmod(x, 60.0) < 30;
    const Colour paper = stripe ? Colour{214, 226, 200} : Colour{200, 216, 186};
    // The noise changes quickly along x and slowly along y, which draws it out into upright
    // fibres. Brightness stays between 0.95 and 1.03.
    return Scale(paper, 0.95 + 0.08 * FractalNoise(x / 3, y / 40, 2, 111));
  });
  // On a 900 x 900 canvas rim is 387 and face 353, which leaves a red ring of 34 pixels once the
  // face is painted over the disc.
  const double cx = width / 2.0, cy = height / 2.0, rim = std::min(width, height) * 0.43, face = rim - 34;
  // The box has 20 pixels more on the right and below because the shadow is shifted that way.
  const Bounds box{cx - rim - 40, cy - rim - 40, cx + rim + 60, cy + rim + 60};
  FillSoft(
      canvas, box, [&](double x, double y) { return SdCircle(x, y, cx + 14, cy + 18, rim); }, {40, 50, 30}, 18, 0.45);
  FillShape(
      canvas, box, [&](double x, double y) { return SdCircle(x, y, cx, cy, rim); },
      [&](double x, double y) {
        // The middle gives 0.5. Towards the top left the value passes 1 before the rim, towards
        // the bottom right it falls below 0, so it has to be clamped.
        const double lit = Clamp01(((cx - x) + (cy - y)) / (2 * rim) + 0.5);
        return Mix(Colour{120, 24, 30}, Colour{225, 70, 70}, lit);
      });
  FillShape(
      canvas, box, [&](double x, double y) { return SdCircle(x, y, cx, cy, face); },
      [&](double x, double y) {
        // The brightest point lies 60 pixels left of and above the centre, to match the light on
        // the rim.
        return Mix(Colour{255, 252, 240}, Colour{228, 222, 205},
                   Clamp01(Length(x - cx + 60, y - cy + 60) / (face * 1.4)));
      });
  // Minute ticks, heavier at the hours, and the numerals.
  for (int i = 0; i < 60; ++i) {
    const double a = i * 2 * M_PI / 60, dx = std::sin(a), dy = -std::cos(a);
    const bool hour = i % 5 == 0;
    // All ticks end 10 pixels inside the face's edge; the hour ones start further in and are
    // wider.
    const double r0 = face - (hour ? 42 : 20), r1 = face - 10, w = hour ? 9 : 3.5;
    FillShape(
        canvas, {cx + dx * r1 - 25, cy + dy * r1 - 25, cx + dx * r1 + 25, cy + dy * r1 + 25},
        [&](double x, double y) {
          return SdSegment(x, y, cx + dx * r0, cy + dy * r0, cx + dx * r1, cy + dy * r1) - w / 2;
        },
        Solid{{40, 40, 50}});
  }
  for (int h = 1; h <= 12; ++h) {
    const std::string label = std::to_string(h);
    const double a = h * 2 * M_PI / 12, r = face - 95, size = 50;
    // StrokeText takes the left and top edge, so half the label's width and height come off the
    // point on the numeral ring. Measuring each label keeps 10, 11 and 12 centred as well.
    const double lx = cx + std::sin(a) * r - StrokeTextWidth(label, size, 0.8) / 2,
                 ly = cy - std::cos(a) * r - size / 2;
    const StrokeText text(label, lx, ly, size, 7, 0.8);
    FillShape(
        canvas, {lx - 5, ly - 5, lx + text.Width() + 5, ly + size + 5},
        [&](double x, double y) { return text.Distance(x, y); }, Solid{{40, 40, 60}});
  }
  // Hands at 10:10 and 22 seconds, then the centre cap.
  const double minutes = 10, seconds = 22;
  const Bounds inner{cx - face, cy - face, cx + face, cy + face};
  // The hour hand moves on with the minutes: (10 + 10 / 60) / 12 is about 0.847 turns, or 305
  // degrees, a little past the ten.
  FillShape(
      canvas, inner,
      [&](double x, double y) { return SdHand(x, y, cx, cy, (10 + minutes / 60) / 12, face * 0.52, 30, 22); },
      Solid{{30, 30, 40}});
  FillShape(
      canvas, inner, [&](double x, double y) { return SdHand(x, y, cx, cy, minutes / 60, face * 0.82, 30, 14); },
      Solid{{30, 30, 40}});
  // Painted after the other two hands so that it lies on top; 22 seconds are 132 degrees. The caps
  // that follow hide the crossing at the centre.
  FillShape(
      canvas, inner, [&](double x, double y) { return SdHand(x, y, cx, cy, seconds / 60, face * 0.88, 60, 5); },
      Solid{{210, 40, 40}});
  FillShape(
      canvas, {cx - 20, cy - 20, cx + 20, cy + 20}, [&](double x, double y) { return SdCircle(x, y, cx, cy, 15); },
      Solid{{210, 40, 40}});
  FillShape(
      canvas, {cx - 8, cy - 8, cx + 8, cy + 8}, [&](double x, double y) { return SdCircle(x, y, cx, cy, 5); },
      Solid{{250, 220, 120}});
  // A glint on the glass.
  FillShape(
      canvas, inner,
      [&](double x, double y) {
        // max with a negated distance cuts the second disc out of the first. As the second is
        // shifted right and down, a crescent is left at the top left, about 43 pixels wide at
        // most. It is painted last and mostly transparent, so the ticks show through.
        return std::max(SdCircle(x, y, cx, cy, face - 24), -SdCircle(x, y, cx + 40, cy + 40, face - 10));
      },
      Solid{{255, 255, 255}}, 0.28);
  return canvas;
}

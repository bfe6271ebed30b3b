// A sunflower in a clay pot on a table, with a ladybird on one leaf.
#include <cmath>

#include "res/mkres/demo_scenes.h"
#include "res/mkres/noise.h"
#include "res/mkres/shapes.h"

namespace {

// A leaf: the intersection of two circles, pointed at both ends, from (ax, ay)
// to (bx, by) and `width` pixels wide at its middle.
double SdLeaf(double x, double y, double ax, double ay, double bx, double by, double width) {
  // The two tips must differ, since their distance is the divisor for the unit vector along the
  // leaf.
  const double len = Length(bx - ax, by - ay), ux = (bx - ax) / len, uy = (by - ay) / len;
  // Moves the point into the leaf's own frame, with the origin halfway between the tips, lx along
  // the leaf and ly across it.
  const double lx = (x - ax) * ux + (y - ay) * uy - len / 2, ly = -(x - ax) * uy + (y - ay) * ux;
  // The radius follows from the half length and half width. For a leaf 202.5 long and 80 wide, h
  // is 40 and r is about 148, so the centres lie about 108 to either side of the axis and each
  // circle reaches 40 past it. The width must not be zero.
  const double h = width / 2, r = (len * len / 4 + h * h) / (2 * h);  // circle through tips and middle
  return std::max(SdCircle(lx, ly, 0, h - r, r), SdCircle(lx, ly, 0, r - h, r));
}

void PaintLeaf(Canvas& canvas, double ax, double ay, double bx, double by, double width) {
  // The leaf bulges by only half its width from the line between the tips, so padding by the full
  // width leaves room to spare.
  const Bounds box{std::min(ax, bx) - width, std::min(ay, by) - width, std::max(ax, bx) + width,
                   std::max(ay, by) + width};
  FillShape(
      canvas, box, [&](double x, double y) { return SdLeaf(x, y, ax, ay, bx, by, width); },
      [&](double x, double y) {
        const double vein = SdSegment(x, y, ax, ay, bx, by);
        const Colour leaf = Mix(Colour{90, 170, 60}, Colour{40, 120, 40}, Clamp01(vein / (width / 2)));
        // The midrib is at full strength within 1 pixel of the axis and has faded out at 3.
        return Mix(leaf, Colour{170, 220, 120}, 1.0 - SmoothStep(1, 3, vein));
      });
}

// The head goes first so that the shell covers its lower part, and the seam and spots go on top of
// the shell. (cx, cy) is the middle of the shell.
void PaintLadybird(Canvas& canvas, double cx, double cy) {
  FillShape(
      canvas, {cx - 10, cy - 26, cx + 10, cy - 10}, [&](double x, double y) { return SdCircle(x, y, cx, cy - 17, 9); },
      Solid{{25, 25, 25}});
  FillShape(
      canvas, {cx - 20, cy - 20, cx + 20, cy + 20}, [&](double x, double y) { return SdEllipse(x, y, cx, cy, 17, 19); },
      [&](double x, double y) {
        return Mix(Colour{250, 70, 50}, Colour{190, 20, 20}, Clamp01((x - cx + y - cy + 20) / 40));
      });
  FillShape(
      canvas, {cx - 1.5, cy - 20, cx + 1.5, cy + 20}, [&](double x, double y) { return SdBox(x, y, cx, cy, 1.2, 19); },
      Solid{{25, 25, 25}});
  // Offsets from the middle of the shell: two mirrored pairs and one spot on the seam.
  const double spots[][2] = {{-8, -6}, {8, -6}, {-9, 7}, {9, 7}, {0, 12}};
  for (const auto& s : spots) {
    const double sx = cx + s[0], sy = cy + s[1];
    FillShape(
        canvas, {sx - 5, sy - 5, sx + 5, sy + 5}, [&](double x, double y) { return SdCircle(x, y, sx, sy, 3.6); },
        Solid{{25, 25, 25}});
  }
}

}  // namespace

Canvas PaintFlowerPot(int width, int height) {
  Canvas canvas(width, height);
  const double cx = width / 2.0, headY = height * 0.33, tableY = height * 0.83;
  // Wall with soft dots, table top below.
  FillAll(canvas, [&](double x, double y) {
    if (y > tableY) return Mix(Colour{176, 118, 74}, Colour{120, 76, 44}, (y - tableY) / (height - tableY));
    // Each 80 pixel cell has its dot in the middle, and odd rows are shifted by half a cell. At y
    // = 100 the row is 1, so x = 0 becomes 40 and gx is 0, which puts a dot centre at x = 0 there
    // but at x = 40 in row 0.
    const double gx = std::fmod(x + (static_cast<int>(y / 80) % 2) * 40, 80.0) - 40, gy = std::fmod(y, 80.0) - 40;
    const double dot = 1.0 - SmoothStep(7, 9, Length(gx, gy));
    return Mix(Mix(Colour{160, 215, 225}, Colour{110, 175, 200}, y / tableY), Colour{200, 235, 240}, dot * 0.6);
  });

  // Stem and leaves.
  FillShape(
      canvas, {cx - 30, headY, cx + 30, tableY - 150},
      [&](double x, double y) { return std::fabs(x - (cx + 10 * std::sin((y - headY) / 90))) - 11; },
      [&](double x, double) {
        return Mix(Colour{110, 180, 70}, Colour{50, 120, 40}, Clamp01((x - cx + 11) / 22));
      });
  PaintLeaf(canvas, cx + 4, headY + 330, cx + 190, headY + 250, 80);
  PaintLeaf(canvas, cx - 4, headY + 420, cx - 200, headY + 330, 90);
  // This point lies on the midrib of the first leaf, which at x = cx + 120 passes through headY +
  // 280. Moving that leaf means moving the ladybird too.
  PaintLadybird(canvas, cx + 120, headY + 280);

  // Petals: two rings of long ellipses, then the seed disc.
  for (int ring = 0; ring < 2; ++ring) {
    const int count = 20;
    for (int i = 0; i < count; ++i) {
      // Petals are 18 degrees apart, and the second ring is turned by half a step so that its
      // petals fall between those of the first.
      const double a = (i + ring * 0.5) * 2 * M_PI / count;
      // A petal is centred at 0.62 of len with a half length of 0.4, so it spans 0.22 to 1.02 of
      // len. The inner ends, at about 33 and 30 pixels, disappear under the seed disc of radius
      // 78.
      const double len = ring == 0 ? 150 : 135, px = cx + std::cos(a) * len * 0.62,
                   py = headY + std::sin(a) * len * 0.62;
      FillShape(
          canvas, {px - 80, py - 80, px + 80, py + 80},
          [&](double x, double y) {
            const double dx = x - px, dy = y - py;
            // Turns the point back by the petal's angle, so that the long axis of a plain upright
            // ellipse points away from the flower's centre.
            return SdEllipse(dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a), 0, 0, len * 0.4,
                             21);
          },
          [&](double x, double y) {
            const double t = Clamp01(Length(x - cx, y - headY) / len);
            return ring == 0 ? Mix(Colour{230, 140, 20}, Colour{255, 210, 40}, t)
                             : Mix(Colour{240, 160, 20}, Colour{255, 225, 70}, t);
          });
    }
  }
  const double discR = 78;
  FillShape(
      canvas, {cx - discR, headY - discR, cx + discR, headY + discR},
      [&](double x, double y) { return SdCircle(x, y, cx, headY, discR); }, Solid{{90, 50, 20}});
  // Seeds on the golden-angle spiral.
  for (int i = 1; i < 260; ++i) {
    // The square root spreads the seeds evenly, because the area inside radius r grows with r
    // squared. The outermost seed centre stays just under 72, so with its own 2.6 it still lies
    // inside the disc.
    const double r = std::sqrt(i / 260.0) * (discR - 6), a = i * 2.39996323;
    const double sx = cx + std::cos(a) * r, sy = headY + std::sin(a) * r;
    FillShape(
        canvas, {sx - 4, sy - 4, sx + 4, sy + 4}, [&](double x, double y) { return SdCircle(x, y, sx, sy, 2.6); },
        Solid{Mix(Colour{170, 110, 40}, Colour{60, 30, 10}, r / discR)});
  }

  // The pot: rim and tapered body, with a shadow on the table.
  const double potTop = tableY - 150;
  // The shadow comes before the pot so that the pot covers its middle, and it is shifted right,
  // away from the pot's lighter side.
  FillSoft(
      canvas, {cx - 190, tableY - 20, cx + 190, tableY + 30},
      [&](double x, double y) { return SdEllipse(x, y, cx + 20, tableY + 4, 160, 14); }, {60, 30, 10}, 10, 0.45);
  const double body[] = {cx - 120, potTop + 40, cx + 120, potTop + 40, cx + 90, tableY + 2, cx - 90, tableY + 2};
  // Body and rim share this shading so that their light and dark sides line up. The blend is 0 at
  // the far left, 0.25 at cx and 1 at the far right after clamping.
  const auto potShade = [&](double x, double) {
    const double t = (x - cx) / 130;
    return Mix(Colour{225, 120, 70}, Colour{150, 66, 36}, Clamp01(0.25 + t * 0.75 + t * t * 0.3));
  };
  FillShape(
      canvas, {cx - 125, potTop + 35, cx + 125, tableY + 5},
      [&](double x, double y) { return SdPolygon(x, y, body, 4); }, potShade);
  // The rim is painted last because it overlaps the top 4 pixels of the body and hides the joint.
  FillShape(
      canvas, {cx - 140, potTop, cx + 140, potTop + 45},
      [&](double x, double y) { return SdBox(x, y, cx, potTop + 22, 136, 22, 6); }, potShade);
  return canvas;
}

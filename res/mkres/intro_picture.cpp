// The title picture "intro.jpg" that the show uncovers once at start: a
// colourful puzzle-patterned background with the name and a subtitle.
#include <cmath>
#include <string>

#include "imaging/jpeg_writer.h"
#include "res/mkres/canvas.h"
#include "res/mkres/jigsaw_shape.h"
#include "res/mkres/noise.h"
#include "res/mkres/picture_writers.h"
#include "res/mkres/resources.h"
#include "res/mkres/shapes.h"
#include "res/mkres/stroke_font.h"
#include "texts/text_catalogue.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kPieceScale = 0.56;  // background pieces of 140 pixels

Colour Backdrop(double x, double y) {
  const Colour indigo{40, 30, 110}, magenta{170, 50, 140}, orange{245, 140, 50};
  // The blend runs mainly left to right: the top right corner gives t = 0.65, the bottom left one
  // 0.35. So the top right lies 30 percent of the way from magenta to orange.
  const double t = Clamp01((x / kWidth) * 0.65 + (y / kHeight) * 0.35);
  return t < 0.5 ? Mix(indigo, magenta, t * 2) : Mix(magenta, orange, (t - 0.5) * 2);
}

// Which background piece holds (x, y), and how far the nearest joint is.
void PuzzleCell(double x, double y, int* pieceX, int* pieceY, double* jointDistance) {
  // From canvas pixels to template units. The shift of 60 starts the canvas inside a piece, not on
  // a joint: x = 0 gives u = 60.
  const double u = x / kPieceScale + 60, v = y / kPieceScale + 60;
  const int c = static_cast<int>(std::floor(u / kPieceStep)), r = static_cast<int>(std::floor(v / kPieceStep));
  // Knobs of the pieces to the left and above reach 50 units into this cell.
  const double localU = u - c * kPieceStep, localV = v - r * kPieceStep;
  // Only the left and upper neighbours can intrude, as knobs sit on right and bottom edges; 60
  // leaves a margin over their reach. Away from those edges an entry repeats (c, r) and is skipped
  // below.
  const int candidates[3][2] = {{c, r}, {localU < 60 ? c - 1 : c, r}, {c, localV < 60 ? r - 1 : r}};
  *pieceX = c;
  *pieceY = r;
  *jointDistance = 1e9;
  for (int i = 0; i < 3; ++i) {
    const int* cell = candidates[i];
    if (i > 0 && cell[0] == c && cell[1] == r) continue;
    const double d = PieceDistance(u - cell[0] * kPieceStep, v - cell[1] * kPieceStep);
    // The cell's own piece has its sockets cut out, so a point in a neighbour's knob is negative
    // for that neighbour and changes owner. Exactly on a joint no distance is negative and the
    // cell keeps the point.
    if (d < 0) {
      *pieceX = cell[0];
      *pieceY = cell[1];
    }
    *jointDistance = std::min(*jointDistance, std::fabs(d) * kPieceScale);
  }
}

void PaintBackground(Canvas& canvas) {
  FillAll(canvas, [](double x, double y) {
    int px, py;
    double joint;
    PuzzleCell(x, y, &px, &py, &joint);
    Colour c = Backdrop(x, y);
    // The hash takes the piece's indices, so a whole piece, knobs included, gets one shift between
    // -0.08 and 0.08.
    c = Lighten(c, (HashNoise(px, py, 7) - 0.5) * 0.16);
    c = Mix(c, Scale(c, 0.55), 1.0 - SmoothStep(0.6, 1.8, joint));
    return c;
  });
  // Soft light spots, like out-of-focus lamps.
  for (int i = 0; i < 14; ++i) {
    const double cx = HashNoise(i, 1, 3) * kWidth, cy = HashNoise(i, 2, 3) * kHeight;
    const double r = 30 + HashNoise(i, 3, 3) * 80;
    FillSoft(
        canvas, {cx - r, cy - r, cx + r, cy + r}, [&](double x, double y) { return SdCircle(x, y, cx, cy, r); },
        {255, 240, 220}, r * 0.5, 0.10 + HashNoise(i, 4, 3) * 0.12);
  }
}

// Text with a soft shadow, a dark rim and a vertical colour gradient.
void PaintTitle(Canvas& canvas, const StrokeText& text, double rim, Colour top, Colour bottom, double shadow) {
  const Bounds box{text.Left() - rim, text.Top() - rim, text.Left() + text.Width() + rim,
                   text.Top() + text.Height() + rim};
  const Bounds shadowBox{box.x0 + shadow, box.y0 + shadow, box.x1 + shadow, box.y1 + shadow};
  // Sampling the text at (x - shadow, y - shadow) moves the shape right and down. Shadow, rim and
  // letters must be painted in this order, as each covers part of the one before.
  FillSoft(
      canvas, shadowBox, [&](double x, double y) { return text.Distance(x - shadow, y - shadow) - rim; }, {10, 0, 30},
      shadow, 0.6);
  // Subtracting the rim from the distance widens the strokes by that many pixels on each side.
  FillShape(
      canvas, box, [&](double x, double y) { return text.Distance(x, y) - rim; }, Solid{{30, 16, 60}});
  FillShape(
      canvas, box, [&](double x, double y) { return text.Distance(x, y); },
      [&](double, double y) { return Mix(top, bottom, Clamp01((y - text.Top()) / text.Height())); });
}

bool MakeIntro(const std::string& path, const std::string& subtitle) {
  Canvas canvas(kWidth, kHeight);
  PaintBackground(canvas);

  const std::string title = "ZORVIK3";
  const double titleHeight = 170, subHeight = 44;
  const StrokeText big(title, (kWidth - StrokeTextWidth(title, titleHeight)) / 2, 210, titleHeight, 30);
  PaintTitle(canvas, big, 7, {255, 250, 205}, {255, 185, 60}, 12);
  const double subSpacing = 2.2;
  const StrokeText small(subtitle, (kWidth - StrokeTextWidth(subtitle, subHeight, subSpacing)) / 2, 440, subHeight, 7.5,
                         subSpacing);
  PaintTitle(canvas, small, 3, {255, 255, 255}, {225, 235, 255}, 5);

  const std::vector<uint8_t> rgb = canvas.ToRgb();
  return WriteJpegRgb(path, rgb.data(), kWidth, kHeight, 90);
}

}  // namespace

// One intro per language: intro.jpg in German, intro-<code>.jpg in another,
// its subtitle from that language's catalogue.
bool MakeIntroPicture(const std::string& dir) {
  for (const TextCatalogue& language : BuiltInCatalogues()) {
    const std::string* subtitle = language.Find("show.intro_subtitle");
    const std::string name = language.code == "de" ? "intro.jpg" : "intro-" + language.code + ".jpg";
    if (!subtitle || !MakeIntro(dir + "/" + name, *subtitle)) return false;
  }
  return true;
}

/*
 * Turns a string into line segments once, at construction, and then answers distance queries
 * against them. The constructor looks up the polylines of each character in the glyph table and
 * scales them from grid units to pixels; Distance finds the nearest segment and takes off half the
 * stroke. The reported width comes from StrokeTextWidth, while the constructor places the letters
 * itself, so both must advance by the same rule.
 */
#include "res/mkres/stroke_font.h"

#include <algorithm>
#include <cstring>

#include "res/mkres/shapes.h"

namespace {

constexpr double kGlyphWidth = 4, kGlyphHeight = 6;

struct Glyph {
  char c;
  // Polylines as x,y pairs; a pair of -1 starts a new polyline.
  std::vector<double> points;
  // Narrower glyphs override this, as 'I' does with 2, so that they take less room in the line.
  double width = kGlyphWidth;
};

// Letters and digits with cut corners, so that round letters stay simple polylines.
const Glyph kGlyphs[] = {
    {'A', {0, 6, 0, 1, 1, 0, 3, 0, 4, 1, 4, 6, -1, -1, 0, 3.5, 4, 3.5}},
    {'B', {0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3, -1, -1, 3, 3, 4, 4, 4, 5, 3, 6, 0, 6, 0, 0}},
    {'C', {4, 1, 3, 0, 1, 0, 0, 1, 0, 5, 1, 6, 3, 6, 4, 5}},
    {'D', {0, 0, 2.5, 0, 4, 1.5, 4, 4.5, 2.5, 6, 0, 6, 0, 0}},
    {'E', {4, 0, 0, 0, 0, 6, 4, 6, -1, -1, 0, 3, 3, 3}},
    {'F', {4, 0, 0, 0, 0, 6, -1, -1, 0, 3, 3, 3}},
    {'I', {0, 0, 2, 0, -1, -1, 1, 0, 1, 6, -1, -1, 0, 6, 2, 6}, 2},
    {'K', {0, 0, 0, 6, -1, -1, 4, 0, 0, 3.6, -1, -1, 1.6, 2.4, 4, 6}},
    {'L', {0, 0, 0, 6, 4, 6}},
    {'N', {0, 6, 0, 0, 4, 6, 4, 0}},
    {'O', {1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0}},
    {'P', {0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3}},
    {'R', {0, 6, 0, 0, 3, 0, 4, 1, 4, 2, 3, 3, 0, 3, -1, -1, 2, 3, 4, 6}},
    {'S', {4, 1, 3, 0, 1, 0, 0, 1, 0, 2, 1, 3, 3, 3, 4, 4, 4, 5, 3, 6, 1, 6, 0, 5}},
    {'T', {0, 0, 4, 0, -1, -1, 2, 0, 2, 6}},
    {'U', {0, 0, 0, 5, 1, 6, 3, 6, 4, 5, 4, 0}},
    {'V', {0, 0, 2, 6, 4, 0}},
    {'Z', {0, 0, 4, 0, 0, 6, 4, 6}},
    {'0', {1, 0, 3, 0, 4, 1, 4, 5, 3, 6, 1, 6, 0, 5, 0, 1, 1, 0}},
    {'1', {0.8, 1.2, 2, 0, 2, 6, -1, -1, 0.8, 6, 3.2, 6}},
    {'2', {0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 0, 6, 4, 6}},
    {'3', {0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 3, 3, 1.5, 3, -1, -1, 3, 3, 4, 4, 4, 5, 3, 6, 1, 6, 0, 5}},
    {'4', {3, 6, 3, 0, 0, 4, 4, 4}},
    {'5', {4, 0, 0, 0, 0, 2.6, 3, 2.6, 4, 3.6, 4, 5, 3, 6, 1, 6, 0, 5}},
    {'6', {4, 1, 3, 0, 1, 0, 0, 1, 0, 5, 1, 6, 3, 6, 4, 5, 4, 3.6, 3, 2.6, 0, 2.6}},
    {'7', {0, 0, 4, 0, 1.5, 6}},
    {'8', {1, 3, 0, 2, 0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 3, 3, 1, 3, 0, 4, 0, 5, 1, 6, 3, 6, 4, 5, 4, 4, 3, 3}},
    {'9', {0, 5, 1, 6, 3, 6, 4, 5, 4, 1, 3, 0, 1, 0, 0, 1, 0, 2.4, 1, 3.4, 4, 3.4}},
};

// The match is exact, so a lowercase letter finds nothing and gives null.
const Glyph* FindGlyph(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

double GlyphWidth(char c) {
  const Glyph* g = FindGlyph(c);
  return g ? g->width : kGlyphWidth;
}

}  // namespace

double StrokeTextWidth(const std::string& text, double height, double spacing) {
  // Without this an empty text would come out at minus one gap.
  if (text.empty()) return 0;
  // Starting one gap below zero cancels the gap added after the last letter: "IK" with spacing 1.6
  // gives -1.6 + 3.6 + 5.6 = 7.6 units, or 76 pixels at height 60.
  double units = -spacing;
  for (char c : text) units += GlyphWidth(c) + spacing;
  return units * height / kGlyphHeight;
}

StrokeText::StrokeText(const std::string& text, double x, double y, double height, double stroke, double spacing)
    : m_left(x), m_top(y), m_width(StrokeTextWidth(text, height, spacing)), m_height(height), m_halfStroke(stroke / 2) {
  // The strokes are inset by half their width, so the letters keep the height asked for.
  const double unit = (height - stroke) / kGlyphHeight, cell = height / kGlyphHeight;
  double cellX = x;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = FindGlyph(text[i]);
    // Advances before the glyph is checked, so an undefined character still leaves a blank cell of
    // default width.
    cellX += i > 0 ? (GlyphWidth(text[i - 1]) + spacing) * cell : 0;
    if (!g) continue;
    // Centred in its cell: the strokes' round caps take the difference.
    const double ox = cellX + (cell - unit) * g->width / 2;
    const double oy = y + m_halfStroke;
    const std::vector<double>& p = g->points;
    for (size_t k = 2; k + 1 < p.size(); k += 2) {
      // A marker at either end means the pen was lifted. 'T' has five pairs with the marker third,
      // which leaves two segments.
      if (p[k] < 0 || p[k - 2] < 0) continue;
      m_segments.push_back({ox + p[k - 2] * unit, oy + p[k - 1] * unit, ox + p[k] * unit, oy + p[k + 1] * unit});
    }
  }
}

double StrokeText::Distance(double px, double py) const {
  // Stays this large when there are no segments, so every ordinary point counts as outside.
  double d = 1e9;
  for (const Segment& s : m_segments) {
    // Skip a segment whose bounding box lies farther away than the best so far.
    const double gx = std::max({std::min(s.ax, s.bx) - px, px - std::max(s.ax, s.bx), 0.0});
    const double gy = std::max({std::min(s.ay, s.by) - py, py - std::max(s.ay, s.by), 0.0});
    // The gap along one axis never exceeds the true distance, so skipping cannot change the
    // result.
    if (gx >= d || gy >= d) continue;
    d = std::min(d, SdSegment(px, py, s.ax, s.ay, s.bx, s.by));
  }
  return d - m_halfStroke;
}

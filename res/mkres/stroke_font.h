// A small stroke font of our own for the pictures: capital letters and
// digits drawn as polylines on a 4 x 6 grid, rendered as round-capped
// strokes. Only the characters the pictures need are defined; others are
// left blank.
#pragma once

#include <string>
#include <vector>

class StrokeText {
 public:
  // `text` with its top-left corner at (x, y), letters `height` pixels high
  // and strokes `stroke` pixels wide; `spacing` is the gap between letters
  // in grid units.
  StrokeText(const std::string& text, double x, double y, double height, double stroke, double spacing = 1.6);

  // Signed distance to the strokes (negative inside).
  double Distance(double px, double py) const;
  double Width() const { return m_width; }
  double Left() const { return m_left; }
  double Top() const { return m_top; }
  double Height() const { return m_height; }

 private:
  struct Segment {
    double ax, ay, bx, by;
  };
  std::vector<Segment> m_segments;
  double m_left, m_top, m_width, m_height, m_halfStroke;
};

// Width in pixels of `text` at `height`, as StrokeText lays it out.
double StrokeTextWidth(const std::string& text, double height, double spacing = 1.6);

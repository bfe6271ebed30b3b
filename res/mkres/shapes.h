// Signed distance functions of simple shapes, in pixels: negative inside,
// positive outside, zero on the edge. Combine with std::min (union),
// std::max (intersection) and SmoothMin (union with a rounded joint).
#pragma once

#include <algorithm>
#include <cmath>

inline double Length(double x, double y) {
  return std::sqrt(x * x + y * y);
}

inline double SdCircle(double px, double py, double cx, double cy, double r) {
  return Length(px - cx, py - cy) - r;
}

// Box with half sizes hw, hh around (cx, cy) and corners rounded by `radius`.
inline double SdBox(double px, double py, double cx, double cy, double hw, double hh, double radius = 0) {
  const double qx = std::fabs(px - cx) - hw + radius, qy = std::fabs(py - cy) - hh + radius;
  return Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Unsigned distance to the segment a-b; subtract a radius for a stroke.
inline double SdSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
  const double len2 = ex * ex + ey * ey;
  const double t = len2 > 0 ? std::min(1.0, std::max(0.0, (wx * ex + wy * ey) / len2)) : 0.0;
  return Length(wx - ex * t, wy - ey * t);
}

// Close to the true distance near the edge, which is all the painting needs.
inline double SdEllipse(double px, double py, double cx, double cy, double rx, double ry) {
  const double x = (px - cx) / rx, y = (py - cy) / ry;
  const double k0 = Length(x, y), k1 = Length(x / rx, y / ry);
  if (k1 == 0) return -std::min(rx, ry);
  return k0 * (k0 - 1.0) / k1;
}

// Polygon with n corners xy[0..2n): exact, any winding, need not be convex.
inline double SdPolygon(double px, double py, const double* xy, int n) {
  double d = Length(px - xy[0], py - xy[1]);
  d *= d;
  double s = 1.0;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const double vx = xy[2 * i], vy = xy[2 * i + 1], ux = xy[2 * j], uy = xy[2 * j + 1];
    const double ex = ux - vx, ey = uy - vy, wx = px - vx, wy = py - vy;
    const double t = std::min(1.0, std::max(0.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)));
    const double bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    const bool c1 = py >= vy, c2 = py<uy, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Union whose joint is rounded over about k pixels.
inline double SmoothMin(double a, double b, double k) {
  const double h = std::max(k - std::fabs(a - b), 0.0) / k;
  return std::min(a, b) - h * h * k * 0.25;
}

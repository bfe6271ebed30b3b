#include "res/mkres/jigsaw_shape.h"

#include <algorithm>

#include "res/mkres/shapes.h"

namespace {

// The knob on the right edge, at mid-height: a round head on a short neck.
double RightKnob(double x, double y) {
  const double mid = kPieceStep / 2;
  const double head = SdEllipse(x, y, kPieceStep + 25, mid, 20, 25);
  const double neck = SdBox(x, y, kPieceStep + 2, mid, 12, 12);
  return SmoothMin(head, neck, 8);
}

// Body and both knobs, joined with rounded fillets. The sockets of the
// neighbours below and to the right are exactly this shape's overhang.
double BodyWithKnobs(double x, double y) {
  const double half = kPieceStep / 2;
  const double body = SdBox(x, y, half, half, half, half);
  const double knobs = std::min(RightKnob(x, y), RightKnob(y, x));
  return SmoothMin(body, knobs, 10);
}

// The left neighbour's overhang, seen from here, and the upper one's.
double Sockets(double x, double y) {
  return std::min(BodyWithKnobs(x + kPieceStep, y), BodyWithKnobs(x, y + kPieceStep));
}

}  // namespace

double PieceDistance(double x, double y) {
  return std::max(BodyWithKnobs(x, y), -Sockets(x, y));
}

// Growing the body also grows its left and top edges, but those lie outside
// the template; the sockets keep their exact size, as the neighbours' knobs
// are drawn before this tile and would be covered.
double PaintedDistance(double x, double y) {
  return std::max(BodyWithKnobs(x, y) - kPieceBleed, -Sockets(x, y));
}

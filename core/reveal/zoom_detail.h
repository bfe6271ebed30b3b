// The zoom reveal: a detail of the picture, never a featureless one where the
// picture has detail, filling the frame and pulled back step by step.
#pragma once

#include <cstdint>
#include <functional>

struct ZoomRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ZoomRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Numbers 0..32767, as the show's random generator gives them, so the same
// seed chooses the same detail.
using ZoomRandom = std::function<int()>;

// A quarter of each side of the w x h packed 24-bit picture, at random among
// the places whose edge energy is at least half the best place's (the best
// place when the picture is flat). The whole picture when it is smaller than
// 4 pixels a side, an empty rectangle for a size PixelBytes refuses; asks
// `random` for exactly one number otherwise.
ZoomRect ChooseZoomDetail(const uint8_t* src, int w, int h, const ZoomRandom& random);

// The rectangle of step `step` of `steps` (1..steps, clamped): `detail` at
// step 1, the whole w x h picture at the last step, in between growing by
// the same factor each step (strictly wider every step where the picture is
// wide enough), with the detail's aspect and its place sliding to the edges.
ZoomRect ZoomStepRect(int w, int h, ZoomRect detail, int step, int steps);

// Scales `rect` of the w x h picture to fill outW x outH in `dst` with the
// bilinear scaling of ResizePixels. False, with `dst` untouched, for sizes
// PixelBytes refuses, a rectangle not inside the picture, a null buffer or
// when memory is out.
bool ZoomPixels(const uint8_t* src, int w, int h, ZoomRect rect, uint8_t* dst, int outW, int outH);

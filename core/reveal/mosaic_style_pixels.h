// The mosaic reveal: the picture as square blocks of their average colours,
// the blocks finer at every step until the last step shows the picture itself.
#pragma once

#include <cstdint>

// Block side for step `step` of `steps` (1..steps, clamped) of a w x h
// picture: about an eighth of the longer side at the first step, strictly
// smaller at every step while blocks can still shrink, 1 at the last step.
int MosaicBlockSize(int w, int h, int step, int steps);

// Writes the w x h packed 24-bit picture as blocks of `block` pixels, each
// its rounded average colour (blocks at the right and bottom edge cut), into
// `dst` of the same size. Block 1 copies the picture. False, with `dst`
// untouched, for a size PixelBytes refuses, a block below 1, a null buffer,
// `dst` == `src`, or when memory is out.
bool MosaicPixels(const uint8_t* src, int w, int h, int block, uint8_t* dst);

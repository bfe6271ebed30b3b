// The blur reveal: the picture blurred, sharper at every step, until the last
// step shows the picture itself.
#pragma once

#include <cstdint>

// Blur radius in pixels for step `step` of `steps` (1..steps, clamped) of a
// w x h picture: about a 24th of the longer side at the first step, strictly
// smaller at every step, 0 (the picture itself) at the last step.
int BlurRadius(int w, int h, int step, int steps);

// Writes the w x h packed 24-bit picture blurred by about `radius` pixels (a
// blur close to a Gaussian of that standard deviation, edges repeated) into
// `dst` of the same size; radius 0 copies the picture. Large radii are worked
// on a picture shrunk by block averages and scaled back up, so any radius
// costs about the same. False, with `dst` untouched, for a size PixelBytes
// refuses, a negative radius, a null buffer, `dst` == `src`, or no memory.
bool BlurPixels(const uint8_t* src, int w, int h, int radius, uint8_t* dst);

// Box blurs of a packed 24-bit picture, the edges repeated, of any variance:
// the box covers r pixels each side fully and the next one by a fraction.
#pragma once

#include <cstdint>
#include <vector>

// A box of whole half-width `r` plus `edge` (0..1) of the pixel after it.
struct BoxSize {
  int r = 0;
  float edge = 0;
};
// The box whose variance (in squared pixels) is `variance`.
BoxSize BoxOfVariance(double variance);

// dst row y = the rounded mean of src rows y - r .. y + r (clamped to the
// picture); `sums` is scratch of w * 3 floats, sized by the caller.
void BoxBlurRows(const uint8_t* src, int w, int h, BoxSize box, uint8_t* dst, std::vector<float>* sums);
// The same along each row, in place; `line` is scratch of w * 3 bytes.
void BoxBlurColumns(uint8_t* bits, int w, int h, BoxSize box, std::vector<uint8_t>* line);

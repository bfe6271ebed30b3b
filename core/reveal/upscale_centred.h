// Bilinear enlargement of a picture shrunk by block averages back to its own
// size, each small pixel standing at the centre of its block.
#pragma once

#include <cstdint>

// Scales the sw x sh packed 24-bit `small`, made from w x h by blocks of
// `block` pixels, up to w x h into `dst`. False when memory is out.
bool UpscaleCentred(const uint8_t* small, int sw, int sh, int block, uint8_t* dst, int w, int h);

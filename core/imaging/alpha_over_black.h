// Pixels with an alpha channel are shown over black exactly as the PNG reader
// shows a PNG without a background colour: libpng composes in linear light
// for the reader's screen gamma of 2.9 through its 8-bit tables, so a half
// transparent pixel comes out brighter than c x a / 255.
#pragma once

#include <cstddef>
#include <cstdint>

// One channel of a pixel with the given alpha, over black.
uint8_t OverBlack(uint8_t channel, uint8_t alpha);

// `count` RGBA pixels to packed RGB over black. `out` may be `rgba` itself:
// each pixel is read before its three bytes are written.
void RgbaOverBlack(const uint8_t* rgba, uint8_t* out, size_t count);

// Colours as 32-bit values laid out like a Windows COLORREF: red in bits 0-7,
// green in bits 8-15, blue in bits 16-23.
#pragma once

#include <cstdint>

using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<ColorRef>(r) | (static_cast<ColorRef>(g) << 8) | (static_cast<ColorRef>(b) << 16);
}
constexpr uint8_t RedOf(ColorRef c) {
  return static_cast<uint8_t>(c & 0xFF);
}
constexpr uint8_t GreenOf(ColorRef c) {
  return static_cast<uint8_t>((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(ColorRef c) {
  return static_cast<uint8_t>((c >> 16) & 0xFF);
}

// The one desktop colour every "background" fill uses.
constexpr ColorRef kDesktopColour = MakeColorRef(58, 110, 165);

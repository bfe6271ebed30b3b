#include "imaging/alpha_over_black.h"

#include <cmath>

namespace {

// libpng's fixed-point gammas (x 100000) for the PNG reader's screen gamma
// 2.9 and the file gamma it assumes, 1 / 2.9 (34483): the exponents of its
// tables into linear light (1e10 / 34483, rounded) and back (1e10 / 290000).
constexpr double kToLinear = 289998 * 1e-5;
constexpr double kFromLinear = 34483 * 1e-5;

struct GammaTables {
  uint8_t toLinear[256];
  uint8_t fromLinear[256];

  GammaTables() {
    for (int i = 0; i < 256; ++i) {
      toLinear[i] = Correct(i, kToLinear);
      fromLinear[i] = Correct(i, kFromLinear);
    }
  }

  // png_gamma_8bit_correct: the ends stay, the rest rounds 255 x (v / 255)^g.
  static uint8_t Correct(int v, double exponent) {
    if (v == 0 || v == 255) return static_cast<uint8_t>(v);
    return static_cast<uint8_t>(std::floor(255 * std::pow(v / 255., exponent) + .5));
  }
};

const GammaTables& Tables() {
  static const GammaTables tables;
  return tables;
}

// png_composite over a background of 0: round(v x a / 255).
uint8_t Scale(uint8_t v, uint8_t alpha) {
  const unsigned t = unsigned{v} * alpha + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

uint8_t Compose(const GammaTables& t, uint8_t channel, uint8_t alpha) {
  if (alpha == 255) return channel;
  if (alpha == 0) return 0;
  return t.fromLinear[Scale(t.toLinear[channel], alpha)];
}

}  // namespace

uint8_t OverBlack(uint8_t channel, uint8_t alpha) {
  return Compose(Tables(), channel, alpha);
}

void RgbaOverBlack(const uint8_t* rgba, uint8_t* out, size_t count) {
  const GammaTables& t = Tables();
  for (size_t i = 0; i < count; ++i, rgba += 4, out += 3) {
    const uint8_t a = rgba[3];
    const uint8_t r = Compose(t, rgba[0], a), g = Compose(t, rgba[1], a), b = Compose(t, rgba[2], a);
    out[0] = r, out[1] = g, out[2] = b;
  }
}

// The scaling and the blend written out per target byte, straight from their
// definitions and nothing else: the reference the fast loops (pixel_ops) and
// the show's whole picture are held to.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/colorref.h"

// Bilinear: target pixel (j, i) samples the source at (j * sw / nw,
// i * sh / nh), clamped to the last row and column, and the weighted sum of
// the four neighbours is cut to an integer.
inline void ModelResize(const uint8_t* src, int sw, int sh, uint8_t* dst, int nw, int nh, int bpp) {
  const double sx = static_cast<double>(sw) / nw, sy = static_cast<double>(sh) / nh;
  for (int i = 0; i < nh; ++i)
    for (int j = 0; j < nw; ++j)
      for (int k = 0; k < bpp; ++k) {
        double u = j * sx;
        u = std::min(u, sw - 1.0);
        u = std::max(u, 0.0);
        const int u0 = static_cast<int>(u), u1 = std::min(u0 + 1, sw - 1);
        const double a0 = (u0 + 1) - u, a1 = u - u0;
        double q = i * sy;
        q = std::min(q, sh - 1.0);
        q = std::max(q, 0.0);
        const int q0 = static_cast<int>(q), q1 = std::min(q0 + 1, sh - 1);
        const double b0 = (q0 + 1) - q, b1 = q - q0;
        auto s = [&](int row, int col) { return src[(static_cast<size_t>(row) * sw + col) * bpp + k]; };
        const double r0 = s(q0, u0) * a0 + s(q0, u1) * a1;
        const double r1 = s(q1, u0) * a0 + s(q1, u1) * a1;
        dst[(static_cast<size_t>(i) * nw + j) * bpp + k] = static_cast<uint8_t>(static_cast<int>(b0 * r0 + b1 * r1));
      }
}

// The source placed at (x, y) over the target, both packed RGB: a source
// pixel of the key colour (or within `tolerance`, a squared distance, of it)
// is left out; every other one gives trunc(D * (1 - a)) + trunc(S * a) per
// channel with `table`, else trunc(D * (1 - a) + S * a). The opacity is
// clamped to [0, 1].
inline void ModelOverlay(uint8_t* dst, int dw, int dh, const uint8_t* src, int sw, int sh, int x, int y, double a,
                         ColorRef key, int tolerance, int table) {
  a = std::min(std::max(a, 0.0), 1.0);
  for (int ty = 0; ty < dh; ++ty)
    for (int tx = 0; tx < dw; ++tx) {
      const int sxp = tx - x, syp = ty - y;
      if (sxp < 0 || syp < 0 || sxp >= sw || syp >= sh) continue;
      const uint8_t* s = &src[(static_cast<size_t>(syp) * sw + sxp) * 3];
      uint8_t* d = &dst[(static_cast<size_t>(ty) * dw + tx) * 3];
      if (s[0] + s[1] * 256u + s[2] * 65536u == key) continue;
      const int dr = RedOf(key) - s[0], dg = GreenOf(key) - s[1], db = BlueOf(key) - s[2];
      if (tolerance != 0 && dr * dr + dg * dg + db * db <= tolerance) continue;
      for (int k = 0; k < 3; ++k) {
        const int v = table ? static_cast<int>(d[k] * (1.0 - a)) + static_cast<int>(s[k] * a)
                            : static_cast<int>(d[k] * (1.0 - a) + s[k] * a);
        d[k] = static_cast<uint8_t>(v);
      }
    }
}

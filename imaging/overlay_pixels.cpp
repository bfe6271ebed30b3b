/*
 * Blends one picture over another in place at a constant opacity, leaving the target as it is
 * where the source matches a key colour. OverlayPixels clips the source rectangle to the target,
 * builds the tables for this call and picks one of four BlendArea instances. BlendArea checks no
 * bounds itself and relies on the clipped Area. Both buffers hold packed rows of three bytes per
 * pixel.
 */
#include <algorithm>
#include <cstddef>

#include "imaging/pixel_ops.h"

namespace {

// Per-call blend tables: target share Vd, source share Vs, and their truncations.
struct BlendTables {
  double vd[256], vs[256];
  uint8_t bd[256], bs[256];
};

void BuildTables(double opacity, BlendTables* t) {
  const double rest = 1.0 - opacity;
  for (int i = 0; i < 256; ++i) {
    t->vd[i] = i * rest;
    t->vs[i] = i * opacity;
    t->bd[i] = static_cast<uint8_t>(static_cast<int>(t->vd[i]));
    t->bs[i] = static_cast<uint8_t>(static_cast<int>(t->vs[i]));
  }
}

int ClipTo(int64_t v, int limit) {
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 0), limit));
}

struct Area {
  const uint8_t* src;  // source pixel under the first touched target pixel
  uint8_t* dst;        // first touched target pixel
  size_t srcStride, dstStride, rowPixels;
  int rows;
};

// The flags are template arguments, so each instance has its mode fixed outside the pixel loop. At
// opacity 0.5, white over white gives 127 + 127 = 254 with kTable, but 127.5 + 127.5 = 255 without
// it.
template <bool kTable, bool kTolerance>
void BlendArea(const Area& area, const BlendTables& t, ColorRef key, int keyTolerance) {
  const int keyR = RedOf(key), keyG = GreenOf(key), keyB = BlueOf(key);
  for (int row = 0; row < area.rows; ++row) {
    const uint8_t* s = area.src + row * area.srcStride;
    uint8_t* d = area.dst + row * area.dstStride;
    for (size_t n = 0; n < area.rowPixels; ++n, s += 3, d += 3) {
      // Packed with the first byte lowest, at most 0xFFFFFF; a key with higher bits set equals no
      // pixel.
      const ColorRef p = s[0] + s[1] * 256u + s[2] * 65536u;
      if (p == key) continue;
      if (kTolerance) {
        const int dr = keyR - s[0], dg = keyG - s[1], db = keyB - s[2];
        // The tolerance is a squared distance: 100 admits a difference of 10 in one channel, or 5,
        // 5 and 7 (99) across three. A negative one admits nothing.
        if (dr * dr + dg * dg + db * db <= keyTolerance) continue;
      }
      for (int k = 0; k < 3; ++k) {
        // trunc(D(1-a)) + trunc(Sa) <= D(1-a) + Sa <= 255, so either sum fits a byte.
        d[k] = kTable ? static_cast<uint8_t>(t.bd[d[k]] + t.bs[s[k]])
                      : static_cast<uint8_t>(static_cast<int>(t.vd[d[k]] + t.vs[s[k]]));
      }
    }
  }
}

}  // namespace

bool OverlayPixels(uint8_t* dst, int dstW, int dstH, const uint8_t* src, int srcW, int srcH, int x, int y,
                   double opacity, ColorRef key, int keyTolerance, int tableBlend) {
  if (!dst || !src || dst == src) return false;
  double a = opacity;
  if (a > 1.0) a = 1.0;
  if (a < 0.0) a = 0.0;

  // 64-bit sums: a position near the int limits must not wrap.
  const int x0 = ClipTo(x, dstW), x1 = ClipTo(static_cast<int64_t>(x) + srcW, dstW);
  const int y0 = ClipTo(y, dstH), y1 = ClipTo(static_cast<int64_t>(y) + srcH, dstH);
  // No overlap counts as success with the target untouched; zero or negative sizes end here too.
  if (x0 >= x1 || y0 >= y1) return true;
  BlendTables tables;
  BuildTables(a, &tables);

  // Inside the clip, 0 <= tx - x < srcW and 0 <= ty - y < srcH.
  Area area;
  area.srcStride = static_cast<size_t>(srcW) * 3;
  area.dstStride = static_cast<size_t>(dstW) * 3;
  // With x = -10, srcW = 30 and dstW = 100, x0 is 0 and x1 is 20: ten source pixels (30 bytes) are
  // skipped and 20 are blended per row.
  area.src = src + static_cast<size_t>(y0 - y) * area.srcStride + static_cast<size_t>(x0 - x) * 3;
  area.dst = dst + static_cast<size_t>(y0) * area.dstStride + static_cast<size_t>(x0) * 3;
  area.rowPixels = static_cast<size_t>(x1 - x0);
  area.rows = y1 - y0;

  const bool tolerance = keyTolerance != 0;
  if (tableBlend && tolerance) BlendArea<true, true>(area, tables, key, keyTolerance);
  if (tableBlend && !tolerance) BlendArea<true, false>(area, tables, key, keyTolerance);
  if (!tableBlend && tolerance) BlendArea<false, true>(area, tables, key, keyTolerance);
  if (!tableBlend && !tolerance) BlendArea<false, false>(area, tables, key, keyTolerance);
  return true;
}

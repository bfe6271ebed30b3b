#include <algorithm>
#include <cstddef>
#include <cstring>

#include "imaging/blend_rows.h"
#include "imaging/pixel_ops.h"

namespace {

// Blend tables for one opacity: target share Vd, source share Vs, and their
// truncations, also as 16-bit factors where they exist.
struct BlendTables {
  double vd[256], vs[256];
  uint8_t bd[256], bs[256];
  ByteScale scaleD, scaleS;
};

void BuildTables(double opacity, BlendTables* t) {
  const double rest = 1.0 - opacity;
  for (int i = 0; i < 256; ++i) {
    t->vd[i] = i * rest;
    t->vs[i] = i * opacity;
    t->bd[i] = static_cast<uint8_t>(static_cast<int>(t->vd[i]));
    t->bs[i] = static_cast<uint8_t>(static_cast<int>(t->vs[i]));
  }
  t->scaleD = FindByteScale(t->bd);
  t->scaleS = FindByteScale(t->bs);
}

// The tables depend on the opacity alone, and a paint blends every tile with
// the same one: the last set is kept per thread.
const BlendTables& TablesFor(double opacity) {
  thread_local BlendTables tables;
  thread_local uint64_t builtFor = 0;
  thread_local bool built = false;
  uint64_t bits;
  std::memcpy(&bits, &opacity, sizeof bits);
  if (!built || bits != builtFor) {
    BuildTables(opacity, &tables);
    builtFor = bits;
    built = true;
  }
  return tables;
}

int ClipTo(int64_t v, int limit) {
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, 0), limit));
}

// The rules pixel by pixel, for a key tolerance or the untruncated sum.
template <bool kTable, bool kTolerance>
void BlendByPixels(const BlendArea& area, const BlendTables& t, ColorRef key, int keyTolerance) {
  const int keyR = RedOf(key), keyG = GreenOf(key), keyB = BlueOf(key);
  for (int row = 0; row < area.rows; ++row) {
    const uint8_t* s = area.src + row * area.srcStride;
    uint8_t* d = area.dst + row * area.dstStride;
    for (size_t n = 0; n < area.pixels; ++n, s += 3, d += 3) {
      const ColorRef p = s[0] + s[1] * 256u + s[2] * 65536u;
      if (p == key) continue;
      if (kTolerance) {
        const int dr = keyR - s[0], dg = keyG - s[1], db = keyB - s[2];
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
  // Opacity 0: Bd[D] = D and Bs[S] = 0, and trunc(D * 1 + S * 0) = D: nothing changes.
  if (a == 0.0) return true;

  // 64-bit sums: a position near the int limits must not wrap.
  const int x0 = ClipTo(x, dstW), x1 = ClipTo(static_cast<int64_t>(x) + srcW, dstW);
  const int y0 = ClipTo(y, dstH), y1 = ClipTo(static_cast<int64_t>(y) + srcH, dstH);
  if (x0 >= x1 || y0 >= y1) return true;

  // Inside the clip, 0 <= tx - x < srcW and 0 <= ty - y < srcH.
  BlendArea area;
  area.srcStride = static_cast<size_t>(srcW) * 3;
  area.dstStride = static_cast<size_t>(dstW) * 3;
  area.src = src + static_cast<size_t>(y0 - y) * area.srcStride + static_cast<size_t>(x0 - x) * 3;
  area.dst = dst + static_cast<size_t>(y0) * area.dstStride + static_cast<size_t>(x0) * 3;
  area.pixels = static_cast<size_t>(x1 - x0);
  area.rows = y1 - y0;

  const bool tolerance = keyTolerance != 0;
  // Opacity 1: Bd is all 0 and Bs[S] = S, and trunc(D * 0 + S * 1) = S as
  // well, so every pixel that is not the key is copied, whatever tableBlend.
  if (!tolerance && a == 1.0) {
    CopyUnlessKey(area, key);
    return true;
  }
  const BlendTables& t = TablesFor(a);
  if (tableBlend && !tolerance) BlendUnlessKey(area, key, t.scaleD, t.scaleS);
  if (tableBlend && tolerance) BlendByPixels<true, true>(area, t, key, keyTolerance);
  if (!tableBlend && tolerance) BlendByPixels<false, true>(area, t, key, keyTolerance);
  if (!tableBlend && !tolerance) BlendByPixels<false, false>(area, t, key, keyTolerance);
  return true;
}

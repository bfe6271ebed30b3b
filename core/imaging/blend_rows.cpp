#include "imaging/blend_rows.h"

#include <algorithm>

#include "imaging/blend_rows_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The source pixel equals the key; a key beyond 24 bits matches nothing.
inline bool IsKey(const uint8_t* s, ColorRef key) {
  return s[0] + s[1] * 256u + s[2] * 65536u == key;
}

void CopyPixelsUnlessKey(const uint8_t* s, uint8_t* d, size_t pixels, ColorRef key) {
  for (size_t n = 0; n < pixels; ++n, s += 3, d += 3)
    if (!IsKey(s, key)) {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
}

void BlendPixelsUnlessKey(const uint8_t* s, uint8_t* d, size_t pixels, ColorRef key, const uint8_t* bd,
                          const uint8_t* bs) {
  for (size_t n = 0; n < pixels; ++n, s += 3, d += 3)
    if (!IsKey(s, key)) {
      // trunc(D(1-a)) + trunc(Sa) <= D(1-a) + Sa <= 255: the sum fits a byte.
      d[0] = static_cast<uint8_t>(bd[d[0]] + bs[s[0]]);
      d[1] = static_cast<uint8_t>(bd[d[1]] + bs[s[1]]);
      d[2] = static_cast<uint8_t>(bd[d[2]] + bs[s[2]]);
    }
}

#if defined(__SSE2__)

// 16 pixels are 48 bytes, three registers; pixel i starts at bit 3i of a
// 48-bit byte mask.
constexpr size_t kChunk = 16;
constexpr uint64_t kPixelStarts = 0x249249249249ull;

struct Pixels16 {
  __m128i a, b, c;
};

inline Pixels16 Load16(const uint8_t* p) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32))};
}

inline void Store16(uint8_t* p, const Pixels16& v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v.a);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), v.b);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), v.c);
}

// The key repeated over 48 bytes; `matches` is false for a key beyond 24
// bits, which no pixel equals.
struct KeyBytes {
  Pixels16 bytes;
  bool matches;
};

KeyBytes MakeKeyBytes(ColorRef key) {
  const char r = static_cast<char>(RedOf(key)), g = static_cast<char>(GreenOf(key)), b = static_cast<char>(BlueOf(key));
  return {{_mm_setr_epi8(r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r),
           _mm_setr_epi8(g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g),
           _mm_setr_epi8(b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b)},
          (key >> 24) == 0};
}

inline uint64_t Bits(__m128i same) {
  return static_cast<uint16_t>(_mm_movemask_epi8(same));
}

// Bit 3i set when all three bytes of pixel i equal the key. Most groups lie
// wholly inside or outside a template's shape; the byte comparisons alone
// tell those two apart from the rest.
inline uint64_t KeyPixels(const Pixels16& s, const KeyBytes& key) {
  if (!key.matches) return 0;
  const __m128i a = _mm_cmpeq_epi8(s.a, key.bytes.a), b = _mm_cmpeq_epi8(s.b, key.bytes.b);
  const __m128i c = _mm_cmpeq_epi8(s.c, key.bytes.c);
  if (_mm_movemask_epi8(_mm_or_si128(a, _mm_or_si128(b, c))) == 0) return 0;
  if (_mm_movemask_epi8(_mm_and_si128(a, _mm_and_si128(b, c))) == 0xFFFF) return kPixelStarts;
  const uint64_t same = Bits(a) | Bits(b) << 16 | Bits(c) << 32;
  return same & (same >> 1) & (same >> 2) & kPixelStarts;
}

// 0xFF in every byte whose bit is set in the low 16 bits of `bits`.
inline __m128i ByteMask(uint64_t bits) {
  __m128i x = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
  x = _mm_unpacklo_epi8(x, x);
  x = _mm_unpacklo_epi16(x, x);
  x = _mm_unpacklo_epi32(x, x);  // low byte in bytes 0-7, high byte in bytes 8-15
  const __m128i select = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
  return _mm_cmpeq_epi8(_mm_and_si128(x, select), select);
}

inline __m128i Choose(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

// Stores `v` where the pixel is not the key; key pixels keep the target `d`.
inline void StoreUnlessKey(uint8_t* p, const Pixels16& v, const Pixels16& d, uint64_t keyPixels) {
  if (keyPixels == 0) return Store16(p, v);
  const uint64_t keep = keyPixels | keyPixels << 1 | keyPixels << 2;
  Store16(p, {Choose(ByteMask(keep), d.a, v.a), Choose(ByteMask(keep >> 16), d.b, v.b),
              Choose(ByteMask(keep >> 32), d.c, v.c)});
}

// (v * factor) >> 16 for the 16 bytes of v.
inline __m128i ScaleBytes(__m128i v, __m128i factor) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(v, zero), factor);
  const __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(v, zero), factor);
  return _mm_packus_epi16(lo, hi);
}

#endif

// The area less the first `done` pixels of every row.
BlendArea Rest(const BlendArea& area, size_t done) {
  BlendArea rest = area;
  rest.src += done * 3;
  rest.dst += done * 3;
  rest.pixels -= done;
  return rest;
}

}  // namespace

void CopyUnlessKey(const BlendArea& whole, ColorRef key) {
  // Pixels are independent of each other, so the wide loop may take the
  // front of every row first and the rest follow.
  const BlendArea area = Avx2Available() ? Rest(whole, whole.pixels - CopyUnlessKeyAvx2(whole, key)) : whole;
#if defined(__SSE2__)
  const KeyBytes keyBytes = MakeKeyBytes(key);
#endif
  for (int row = 0; row < area.rows; ++row) {
    const uint8_t* src = area.src + row * area.srcStride;
    uint8_t* dst = area.dst + row * area.dstStride;
    size_t done = 0;
#if defined(__SSE2__)
    for (; done + kChunk <= area.pixels; done += kChunk, src += 3 * kChunk, dst += 3 * kChunk) {
      const Pixels16 s = Load16(src);
      const uint64_t keyPixels = KeyPixels(s, keyBytes);
      if (keyPixels == 0) {
        Store16(dst, s);
      } else if (keyPixels != kPixelStarts) {
        StoreUnlessKey(dst, s, Load16(dst), keyPixels);
      }
    }
#endif
    CopyPixelsUnlessKey(src, dst, area.pixels - done, key);
  }
}

void BlendUnlessKey(const BlendArea& whole, ColorRef key, ByteScale target, ByteScale source) {
  const bool scaled = target.hasFactor && source.hasFactor;
  const BlendArea area = scaled && Avx2Available()
                             ? Rest(whole, whole.pixels - BlendUnlessKeyAvx2(whole, key, target.factor, source.factor))
                             : whole;
#if defined(__SSE2__)
  const KeyBytes keyBytes = MakeKeyBytes(key);
  const __m128i fd = _mm_set1_epi16(static_cast<short>(target.factor));
  const __m128i fs = _mm_set1_epi16(static_cast<short>(source.factor));
#endif
  for (int row = 0; row < area.rows; ++row) {
    const uint8_t* src = area.src + row * area.srcStride;
    uint8_t* dst = area.dst + row * area.dstStride;
    size_t done = 0;
#if defined(__SSE2__)
    // Without factors the whole row goes through the tables.
    for (; scaled && done + kChunk <= area.pixels; done += kChunk, src += 3 * kChunk, dst += 3 * kChunk) {
      const Pixels16 s = Load16(src);
      const uint64_t keyPixels = KeyPixels(s, keyBytes);
      if (keyPixels == kPixelStarts) continue;
      const Pixels16 d = Load16(dst);
      const Pixels16 v = {_mm_add_epi8(ScaleBytes(d.a, fd), ScaleBytes(s.a, fs)),
                          _mm_add_epi8(ScaleBytes(d.b, fd), ScaleBytes(s.b, fs)),
                          _mm_add_epi8(ScaleBytes(d.c, fd), ScaleBytes(s.c, fs))};
      StoreUnlessKey(dst, v, d, keyPixels);
    }
#endif
    BlendPixelsUnlessKey(src, dst, area.pixels - done, key, target.table, source.table);
  }
}

ByteScale FindByteScale(const uint8_t table[256]) {
  ByteScale scale;
  scale.table = table;
  // floor(v * f / 65536) == t  <=>  ceil(t * 65536 / v) <= f <= ceil((t + 1) * 65536 / v) - 1
  int64_t lo = 0, hi = 65535;
  for (int64_t v = 1; v < 256; ++v) {
    const int64_t t = table[v];
    lo = std::max(lo, (t * 65536 + v - 1) / v);
    hi = std::min(hi, ((t + 1) * 65536 + v - 1) / v - 1);
  }
  if (lo > hi) return scale;
  for (uint32_t v = 0; v < 256; ++v)
    if (((v * static_cast<uint32_t>(lo)) >> 16) != table[v]) return scale;
  scale.factor = static_cast<uint16_t>(lo);
  scale.hasFactor = true;
  return scale;
}

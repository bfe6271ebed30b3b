/*
 * Copies or blends rows of 3-byte pixels in groups of 32, keeping the target where the source
 * equals the key colour. For each group, KeyPixels reduces the byte comparisons to one bit per
 * pixel, and StoreUnlessKey widens those bits again to choose between new and old bytes. Groups
 * made up of the key alone are skipped without reading the target. The pixels at the end of each
 * row that fill no group are left to the caller, as is the whole row where the build has no AVX2
 * code.
 */
#include "imaging/blend_rows_avx2.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

// Turns AVX2 on for single functions, so the file needs no special compiler flag; a function here
// that uses the 256-bit intrinsics must carry it.
#define ZORVIK_AVX2 __attribute__((target("avx2")))

namespace {

// 32 pixels are 96 bytes, three registers; pixel i starts at bit 3i of a
// 96-bit byte mask.
using Mask96 = unsigned __int128;
constexpr size_t kChunk = 32;
constexpr Mask96 PixelStarts() {
  Mask96 m = 0;
  // The cast comes before the shift because the last start is bit 93, far beyond an int.
  for (int i = 0; i < 32; ++i) m |= static_cast<Mask96>(1) << (3 * i);
  return m;
}
constexpr Mask96 kPixelStarts = PixelStarts();

struct Pixels32 {
  __m256i a, b, c;
};

ZORVIK_AVX2 inline Pixels32 Load32(const uint8_t* p) {
  return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)),
          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64))};
}

ZORVIK_AVX2 inline void Store32(uint8_t* p, const Pixels32& v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v.a);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 32), v.b);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 64), v.c);
}

// The key repeated over 96 bytes.
ZORVIK_AVX2 Pixels32 KeyBytes(ColorRef key) {
  alignas(32) uint8_t bytes[96];
  // The key's low byte comes first, as in the pixels: 0x030201 gives 1, 2, 3, 1 and so on. Its top
  // byte is lost here, which is why callers work out `matches` separately.
  for (int i = 0; i < 96; ++i) bytes[i] = static_cast<uint8_t>(key >> (8 * (i % 3)));
  return Load32(bytes);
}

ZORVIK_AVX2 inline Mask96 Bits(__m256i same) {
  // Going through uint32_t stops a set bit 31 from being sign-extended over the upper bits of the
  // mask.
  return static_cast<uint32_t>(_mm256_movemask_epi8(same));
}

// Bit 3i set when all three bytes of pixel i equal the key. Most groups lie
// wholly inside or outside a template's shape; the byte comparisons alone
// tell those two apart from the rest.
ZORVIK_AVX2 inline Mask96 KeyPixels(const Pixels32& s, const Pixels32& key, bool matches) {
  if (!matches) return 0;
  const __m256i a = _mm256_cmpeq_epi8(s.a, key.a), b = _mm256_cmpeq_epi8(s.b, key.b);
  const __m256i c = _mm256_cmpeq_epi8(s.c, key.c);
  const __m256i any = _mm256_or_si256(a, _mm256_or_si256(b, c));
  if (_mm256_testz_si256(any, any)) return 0;
  if (_mm256_movemask_epi8(_mm256_and_si256(a, _mm256_and_si256(b, c))) == -1) return kPixelStarts;
  const Mask96 same = Bits(a) | Bits(b) << 32 | Bits(c) << 64;
  // The shifts bring the bits of a pixel's second and third byte onto its first. Three equal bytes
  // that straddle two pixels, say bits 1 to 3, leave only bit 1, which is no pixel start and is
  // dropped.
  return same & (same >> 1) & (same >> 2) & kPixelStarts;
}

// 0xFF in every byte whose bit is set in `bits`.
ZORVIK_AVX2 inline __m256i ByteMask(uint32_t bits) {
  // The shuffle looks up bytes within each 128-bit half only, so `bits` is repeated in both. Each
  // of its four bytes then fills eight places, and `select` tests one bit in each: bit 9 sets byte
  // 9.
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                          2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  const __m256i select = _mm256_set1_epi64x(static_cast<int64_t>(0x8040201008040201ull));
  const __m256i x = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(bits)), spread);
  return _mm256_cmpeq_epi8(_mm256_and_si256(x, select), select);
}

// Stores `v` where the pixel is not the key; key pixels keep the target `d`.
ZORVIK_AVX2 inline void StoreUnlessKey(uint8_t* p, const Pixels32& v, const Pixels32& d, Mask96 keyPixels) {
  if (keyPixels == 0) return Store32(p, v);
  // A pixel can cross registers: pixel 10 covers bits 30 to 32, so its last byte falls into the
  // second mask.
  const Mask96 keep = keyPixels | keyPixels << 1 | keyPixels << 2;
  Store32(p, {_mm256_blendv_epi8(v.a, d.a, ByteMask(static_cast<uint32_t>(keep))),
              _mm256_blendv_epi8(v.b, d.b, ByteMask(static_cast<uint32_t>(keep >> 32))),
              _mm256_blendv_epi8(v.c, d.c, ByteMask(static_cast<uint32_t>(keep >> 64)))});
}

// (v * factor) >> 16 for the 32 bytes of v; unpacking and packing both stay
// within each 128-bit half, so the bytes keep their places.
ZORVIK_AVX2 inline __m256i ScaleBytes(__m256i v, __m256i factor) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(v, zero), factor);
  const __m256i hi = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(v, zero), factor);
  // Each product's high half is at most 254, so packing never clips; 200 with factor 32768 gives
  // 100.
  return _mm256_packus_epi16(lo, hi);
}

}  // namespace

ZORVIK_AVX2 size_t CopyUnlessKeyAvx2(const BlendArea& area, ColorRef key) {
  const Pixels32 keyBytes = KeyBytes(key);
  const bool matches = (key >> 24) == 0;
  // With 100 pixels this is 96, and 4 are returned; below 32 no pixel is touched.
  const size_t whole = area.pixels / kChunk * kChunk;
  for (int row = 0; row < area.rows; ++row) {
    const uint8_t* src = area.src + row * area.srcStride;
    uint8_t* dst = area.dst + row * area.dstStride;
    for (size_t done = 0; done < whole; done += kChunk, src += 3 * kChunk, dst += 3 * kChunk) {
      const Pixels32 s = Load32(src);
      const Mask96 keyPixels = KeyPixels(s, keyBytes, matches);
      if (keyPixels == 0)
        Store32(dst, s);
      else if (keyPixels != kPixelStarts)
        StoreUnlessKey(dst, s, Load32(dst), keyPixels);
    }
  }
  return area.pixels - whole;
}

ZORVIK_AVX2 size_t BlendUnlessKeyAvx2(const BlendArea& area, ColorRef key, uint16_t targetFactor,
                                      uint16_t sourceFactor) {
  const Pixels32 keyBytes = KeyBytes(key);
  const bool matches = (key >> 24) == 0;
  // The cast to short keeps the bits, and the multiplication reads them as unsigned, so factors
  // above 32767 work too.
  const __m256i fd = _mm256_set1_epi16(static_cast<short>(targetFactor));
  const __m256i fs = _mm256_set1_epi16(static_cast<short>(sourceFactor));
  const size_t whole = area.pixels / kChunk * kChunk;
  for (int row = 0; row < area.rows; ++row) {
    const uint8_t* src = area.src + row * area.srcStride;
    uint8_t* dst = area.dst + row * area.dstStride;
    for (size_t done = 0; done < whole; done += kChunk, src += 3 * kChunk, dst += 3 * kChunk) {
      const Pixels32 s = Load32(src);
      const Mask96 keyPixels = KeyPixels(s, keyBytes, matches);
      if (keyPixels == kPixelStarts) continue;
      const Pixels32 d = Load32(dst);
      // This addition wraps at 256, so the two factors must be such that the scaled target and
      // source sum to at most 255.
      const Pixels32 v = {_mm256_add_epi8(ScaleBytes(d.a, fd), ScaleBytes(s.a, fs)),
                          _mm256_add_epi8(ScaleBytes(d.b, fd), ScaleBytes(s.b, fs)),
                          _mm256_add_epi8(ScaleBytes(d.c, fd), ScaleBytes(s.c, fs))};
      StoreUnlessKey(dst, v, d, keyPixels);
    }
  }
  return area.pixels - whole;
}

#else

// Reporting every pixel as left over makes the caller's own loop do the full row.
size_t CopyUnlessKeyAvx2(const BlendArea& area, ColorRef) {
  return area.pixels;
}
size_t BlendUnlessKeyAvx2(const BlendArea& area, ColorRef, uint16_t, uint16_t) {
  return area.pixels;
}

#endif

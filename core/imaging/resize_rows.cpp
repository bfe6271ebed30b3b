/*
 * Computes the two stages of bilinear scaling: InterpolateRow turns source bytes into doubles
 * across a row, and CombineRows weights two such rows into target bytes. Each picks the AVX2 loop
 * at run time when the processor has it and leaves the remainder to the plain loop.
 * FourByteColumns must be called beforehand, as its count tells InterpolateRow how far the wide
 * loads may go.
 */
#include "imaging/resize_rows.h"

#include <cstring>

#include "imaging/cpu_features.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZORVIK_HAS_AVX2_PATH 1
// Enables AVX2 for the marked functions alone, so the rest of the file still runs on processors
// without it.
#define ZORVIK_AVX2 __attribute__((target("avx2")))
#endif

namespace {

// A non-zero kPixel fixes the channel count at compile time, letting the inner loop unroll; 0
// takes it from `pixel`.
template <size_t kPixel>
void InterpolatePlain(const uint8_t* row, const Tap* columns, size_t count, size_t pixel, double* out) {
  const size_t channels = kPixel ? kPixel : pixel;
  for (size_t j = 0; j < count; ++j) {
    const uint8_t* p0 = row + columns[j].at0;
    const uint8_t* p1 = row + columns[j].at1;
    const double w0 = columns[j].w0, w1 = columns[j].w1;
    for (size_t k = 0; k < channels; ++k) *out++ = p0[k] * w0 + p1[k] * w1;
  }
}

void CombinePlain(const double* upper, const double* lower, double b0, double b1, uint8_t* out, size_t n) {
  // The cast to int drops the fraction: weights 0.75 and 0.25 on 10 and 13 give 10.75, stored as
  // 10.
  for (size_t k = 0; k < n; ++k) out[k] = static_cast<uint8_t>(static_cast<int>(b0 * upper[k] + b1 * lower[k]));
}

#if defined(ZORVIK_HAS_AVX2_PATH)

// The four bytes at p as four doubles.
ZORVIK_AVX2 inline __m256d FourBytes(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, sizeof v);
  return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(v)));
}

// One pixel of three channels per step, in the four lanes of a register; the
// fourth lane is stored one double ahead and overwritten by the next pixel.
ZORVIK_AVX2 void Interpolate3Avx2(const uint8_t* row, const Tap* columns, size_t count, double* out) {
  for (size_t j = 0; j < count; ++j, out += 3) {
    const Tap& c = columns[j];
    // Multiply and add stay separate, because a fused instruction rounds once and could differ
    // from the plain loop in the last bit.
    const __m256d r = _mm256_add_pd(_mm256_mul_pd(FourBytes(row + c.at0), _mm256_set1_pd(c.w0)),
                                    _mm256_mul_pd(FourBytes(row + c.at1), _mm256_set1_pd(c.w1)));
    _mm256_storeu_pd(out, r);
  }
}

ZORVIK_AVX2 void CombineAvx2(const double* upper, const double* lower, double b0, double b1, uint8_t* out, size_t n) {
  const __m256d w0 = _mm256_set1_pd(b0), w1 = _mm256_set1_pd(b1);
  // The low byte of each 32-bit lane, as the int-to-byte conversion keeps it.
  const __m128i lowBytes = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d v =
        _mm256_add_pd(_mm256_mul_pd(w0, _mm256_loadu_pd(upper + k)), _mm256_mul_pd(w1, _mm256_loadu_pd(lower + k)));
    const int32_t bytes = _mm_cvtsi128_si32(_mm_shuffle_epi8(_mm256_cvttpd_epi32(v), lowBytes));
    std::memcpy(out + k, &bytes, sizeof bytes);
  }
  // Handles the last n % 4 values: with n = 10 the wide loop writes 8 and this writes 2.
  CombinePlain(upper + k, lower + k, b0, b1, out + k, n - k);
}

#endif

}  // namespace

// Checking at1 is enough because at0 never lies beyond it. In a 12-byte row a tap with at1 = 6
// passes (10 <= 12), while at1 = 9 would read up to byte 13 and ends the count.
size_t FourByteColumns(const Tap* columns, size_t count, size_t pixel, size_t rowBytes) {
  if (pixel != 3) return 0;
  // Taps only move right, so these columns come first.
  size_t n = 0;
  while (n < count && columns[n].at1 + 4 <= rowBytes) ++n;
  return n;
}

void InterpolateRow(const uint8_t* row, const Tap* columns, size_t count, size_t fourByteColumns, size_t pixel,
                    double* out) {
  if (pixel != 3) return InterpolatePlain<0>(row, columns, count, pixel, out);
  size_t done = 0;
#if defined(ZORVIK_HAS_AVX2_PATH)
  if (Avx2Available()) {
    done = fourByteColumns;
    Interpolate3Avx2(row, columns, done, out);
  }
#else
  (void)fourByteColumns;
#endif
  // Starts at the very double the last wide store overran, so that spare lane is overwritten with
  // a real value.
  InterpolatePlain<3>(row, columns + done, count - done, pixel, out + 3 * done);
}

void CombineRows(const double* upper, const double* lower, double b0, double b1, uint8_t* out, size_t n) {
#if defined(ZORVIK_HAS_AVX2_PATH)
  if (Avx2Available()) return CombineAvx2(upper, lower, b0, b1, out, n);
#endif
  CombinePlain(upper, lower, b0, b1, out, n);
}

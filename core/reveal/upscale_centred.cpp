/*
 * Enlarges in two passes of integer arithmetic: small rows are first widened to full width in
 * 1/128 units, then two widened rows are mixed into each output row. TapAt gives both passes their
 * pair of neighbours and weight, for columns once in advance and for rows as they come. The two
 * widened rows are kept between output rows, so a small row is not widened anew for every line of
 * its block.
 */
#include "reveal/upscale_centred.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kOne = 128;  // weights in 1/128: a row of them still fits 16 bits

struct CentredTap {
  int i0, i1, w1;
};

// Where output position x of `size` falls between the small pixels.
CentredTap TapAt(int x, int block, int smallSize) {
  // Pixel centres lie at half positions. With block = 4, x = 0 gives -0.375, held at 0, and x = 4
  // gives 0.625, so i0 = 0 and w1 = 80. The clamp needs smallSize to be at least 1.
  const double u = (x + 0.5) / block - 0.5;
  const double clamped = std::clamp(u, 0.0, static_cast<double>(smallSize - 1));
  const int i0 = static_cast<int>(clamped);
  const int i1 = std::min(i0 + 1, smallSize - 1);
  const int w1 = static_cast<int>(std::lround((clamped - i0) * kOne));
  return {i0, i1, i1 == i0 ? 0 : w1};
}

// out[i] = (upper[i] * b0 + lower[i] * b1) / 65536 / 128, rounded, with the
// weights in 1/65536 and the rows in 1/128: the high halves of 16-bit
// products, eight values at once where SSE2 is.
void MixRows(const uint16_t* upper, const uint16_t* lower, uint16_t b0, uint16_t b1, uint8_t* out, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i w0 = _mm_set1_epi16(static_cast<short>(b0)), w1 = _mm_set1_epi16(static_cast<short>(b1));
  const __m128i half = _mm_set1_epi16(kOne / 2);
  for (; i + 16 <= n; i += 16) {
    __m128i lo = _mm_add_epi16(_mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i)), w0),
                               _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i)), w1));
    __m128i hi = _mm_add_epi16(_mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i + 8)), w0),
                               _mm_mulhi_epu16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i + 8)), w1));
    // Adding 64 before the shift rounds to nearest and also absorbs what the two cut products
    // lose, so an even area keeps its exact value: 255 is 32640 in 1/128, becomes 32639 under
    // weight 65535, and still ends as 255.
    lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 7);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  // Takes the values left over after the groups of 16, or the whole row without SSE2, with the
  // same arithmetic, so both ways give the same bytes.
  for (; i < n; ++i) {
    const uint32_t mix =
        ((upper[i] * static_cast<uint32_t>(b0)) >> 16) + ((lower[i] * static_cast<uint32_t>(b1)) >> 16);
    out[i] = static_cast<uint8_t>((mix + kOne / 2) >> 7);
  }
}

}  // namespace

bool UpscaleCentred(const uint8_t* small, int sw, int sh, int block, uint8_t* dst, int w, int h) {
  const size_t rowBytes = static_cast<size_t>(w) * 3, smallRow = static_cast<size_t>(sw) * 3;
  std::vector<CentredTap> columns;
  std::vector<uint16_t> upper, lower;
  // All buffers are obtained before the first write to `dst`, so a failure here leaves it
  // untouched.
  try {
    columns.resize(static_cast<size_t>(w));
    upper.resize(rowBytes);
    lower.resize(rowBytes);
  } catch (const std::exception&) {
    return false;
  }
  for (int x = 0; x < w; ++x) columns[x] = TapAt(x, block, sw);
  // Small row `j` interpolated along the row into `out`, in 1/128.
  auto widen = [&](int j, std::vector<uint16_t>& out) {
    const uint8_t* row = small + static_cast<size_t>(j) * smallRow;
    for (int x = 0; x < w; ++x) {
      const CentredTap& t = columns[x];
      const uint8_t* a = row + static_cast<size_t>(t.i0) * 3;
      const uint8_t* b = row + static_cast<size_t>(t.i1) * 3;
      for (int k = 0; k < 3; ++k)
        out[static_cast<size_t>(x) * 3 + k] = static_cast<uint16_t>(a[k] * (kOne - t.w1) + b[k] * t.w1);
    }
  };
  int upperRow = -1, lowerRow = -1;
  for (int y = 0; y < h; ++y) {
    const CentredTap t = TapAt(y, block, sh);
    if (upperRow != t.i0) {
      // Going down, the old lower row usually becomes the upper one: from rows 0 and 1 to rows 1
      // and 2 only row 2 is widened. The row numbers must be swapped along with the buffers, or
      // they would describe the wrong contents.
      if (lowerRow == t.i0) {
        upper.swap(lower);
        std::swap(upperRow, lowerRow);
      } else {
        widen(t.i0, upper);
        upperRow = t.i0;
      }
    }
    if (lowerRow != t.i1) {
      widen(t.i1, lower);
      lowerRow = t.i1;
    }
    // A weight of 128 would become 65536 and wrap to 0 in 16 bits, hence the cap. The two weights
    // add up to 65535, which keeps the sum in MixRows within 16 bits.
    const uint16_t b1 = static_cast<uint16_t>(std::min(t.w1 * 512, 65535)), b0 = static_cast<uint16_t>(65535 - b1);
    MixRows(upper.data(), lower.data(), b0, b1, dst + static_cast<size_t>(y) * rowBytes, rowBytes);
  }
  return true;
}

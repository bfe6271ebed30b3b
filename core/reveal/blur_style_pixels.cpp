#include "reveal/blur_style_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <vector>

#include "imaging/pixel_buffer.h"
#include "reveal/block_averages.h"
#include "reveal/box_blur.h"
#include "reveal/step_curve.h"
#include "reveal/upscale_centred.h"

namespace {

// Radii from this on are blurred on a picture shrunk by blocks of half the
// radius, where three box passes of about 1 pixel are cheap; a blur that wide
// loses nothing the shrinking drops.
constexpr int kShrinkFrom = 4;
// What shrinking by block averages and scaling back up blur by themselves,
// as a variance in small pixels.
constexpr double kShrinkVariance = 0.25;

// Three box passes of variance `variance` each on `bits` (w x h); `other`
// is scratch of its size.
void ThreeBoxPasses(uint8_t* bits, uint8_t* other, int w, int h, double variance, std::vector<float>* sums,
                    std::vector<uint8_t>* line) {
  const BoxSize box = BoxOfVariance(variance);
  uint8_t* from = bits;
  uint8_t* to = other;
  for (int pass = 0; pass < 3; ++pass) {
    BoxBlurRows(from, w, h, box, to, sums);
    BoxBlurColumns(to, w, h, box, line);
    std::swap(from, to);
  }
  // After three passes the result is in `other`.
  std::memcpy(bits, from, PixelBytes(w, h));
}

bool BlurShrunk(const uint8_t* src, int w, int h, int radius, uint8_t* dst) {
  const int block = radius / 2;
  const int sw = (w + block - 1) / block, sh = (h + block - 1) / block;
  const size_t smallBytes = PixelBytes(sw, sh);
  std::vector<uint8_t> small, scratch, line;
  std::vector<float> sums;
  try {
    small.resize(smallBytes);
    scratch.resize(smallBytes);
    line.resize(static_cast<size_t>(sw) * 3);
    sums.resize(static_cast<size_t>(sw) * 3);
  } catch (const std::exception&) {
    return false;
  }
  BlockAverages averages(src, w, h, block);
  if (!averages.Ok()) return false;
  for (int r = 0; r < sh; ++r) {
    averages.Compute(r);
    std::memcpy(small.data() + static_cast<size_t>(r) * sw * 3, averages.Averages(), static_cast<size_t>(sw) * 3);
  }
  // The whole variance radius^2, in small pixels, shared by three passes.
  const double inSmall = static_cast<double>(radius) / block;
  const double perPass = std::max(0.0, (inSmall * inSmall - kShrinkVariance) / 3);
  ThreeBoxPasses(small.data(), scratch.data(), sw, sh, perPass, &sums, &line);
  return UpscaleCentred(small.data(), sw, sh, block, dst, w, h);
}

}  // namespace

int BlurRadius(int w, int h, int step, int steps) {
  const int longer = std::max({w, h, 1});
  return StepCurve((longer + 23) / 24, 0, step, steps);
}

bool BlurPixels(const uint8_t* src, int w, int h, int radius, uint8_t* dst) {
  const size_t bytes = PixelBytes(w, h);
  if (bytes == 0 || radius < 0 || !src || !dst || src == dst) return false;
  if (radius == 0) {
    std::memcpy(dst, src, bytes);
    return true;
  }
  if (radius >= kShrinkFrom) return BlurShrunk(src, w, h, radius, dst);
  // Small radii at full size in one box pass each way of variance radius^2.
  std::vector<float> sums;
  std::vector<uint8_t> line;
  try {
    sums.resize(static_cast<size_t>(w) * 3);
    line.resize(static_cast<size_t>(w) * 3);
  } catch (const std::exception&) {
    return false;
  }
  const BoxSize box = BoxOfVariance(static_cast<double>(radius) * radius);
  BoxBlurRows(src, w, h, box, dst, &sums);
  BoxBlurColumns(dst, w, h, box, &line);
  return true;
}

// Resize: the bilinear scaling of a detailed 6000 x 4000 picture to a screen
// size. Overlay: one cover template blended onto a picture, opaque and
// translucent (not goals of their own; they show where a paint's time goes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_registry.h"
#include "imaging/pixel_ops.h"
#include "imaging/rgb_image.h"

namespace bench {
namespace {

void Resize(benchmark::State& state, int newW, int newH) {
  const Picture& picture = DetailPicture();
  std::vector<uint8_t> target(static_cast<size_t>(newW) * newH * 3);
  for (auto _ : state) {
    ResizePixels(picture.rgb.data(), picture.width, picture.height, target.data(), newW, newH, 3);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}

// The template as the show scales it for a 1920 x 1080 client and 8 x 5
// tiles, blended at a place where it lies wholly inside the picture.
void Overlay(benchmark::State& state, double opacity) {
  CRgbImage cover;
  if (cover.Load(TemplateFile()) != kImageOk || cover.Resize(320, 315) != kImageOk)
    return state.SkipWithError("no template");
  const Picture& picture = DetailPicture();
  std::vector<uint8_t> target(picture.rgb.begin(), picture.rgb.begin() + 1620 * 1080 * 3);
  for (auto _ : state) {
    OverlayPixels(target.data(), 1620, 1080, cover.GetPixels(), 320, 315, 400, 300, opacity, 0xFFFFFF, 0, 1);
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterPixelBenchmarks() {
  benchmark::RegisterBenchmark("Resize/6000x4000/1920x1080", Resize, 1920, 1080)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Resize/6000x4000/3840x2160", Resize, 3840, 2160)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Overlay/320x315/opaque", Overlay, 1.0)->Unit(benchmark::kMicrosecond);
  // Transparency 30 as the show widens it: 0.7f to double.
  benchmark::RegisterBenchmark("Overlay/320x315/translucent", Overlay, static_cast<double>(0.7f))
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench

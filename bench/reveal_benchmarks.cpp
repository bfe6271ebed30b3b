// RevealStyle: drawing the middle step of 40 (an 8 x 5 grid) of each reveal
// style beyond tiles, on the detailed picture scaled to the frame size, to be
// weighed against FrameCopy of the same size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_registry.h"
#include "imaging/pixel_ops.h"
#include "reveal/blur_style_pixels.h"
#include "reveal/mosaic_style_pixels.h"
#include "reveal/zoom_detail.h"

namespace bench {
namespace {

constexpr int kSteps = 40, kMiddleStep = 20;

// The detailed picture at w x h; the target touched before timing.
struct Frames {
  Frames(int w, int h) : picture(static_cast<size_t>(w) * h * 3), target(picture.size(), 1) {
    const Picture& detail = DetailPicture();
    ResizePixels(detail.rgb.data(), detail.width, detail.height, picture.data(), w, h, 3);
  }
  std::vector<uint8_t> picture, target;
};

void Mosaik(benchmark::State& state, int w, int h) {
  Frames frames(w, h);
  const int block = MosaicBlockSize(w, h, kMiddleStep, kSteps);
  for (auto _ : state) {
    if (!MosaicPixels(frames.picture.data(), w, h, block, frames.target.data())) return state.SkipWithError("refused");
    benchmark::DoNotOptimize(frames.target.data());
    benchmark::ClobberMemory();
  }
}

void Unschaerfe(benchmark::State& state, int w, int h) {
  Frames frames(w, h);
  const int radius = BlurRadius(w, h, kMiddleStep, kSteps);
  for (auto _ : state) {
    if (!BlurPixels(frames.picture.data(), w, h, radius, frames.target.data())) return state.SkipWithError("refused");
    benchmark::DoNotOptimize(frames.target.data());
    benchmark::ClobberMemory();
  }
}

// The detail is chosen once per picture, ahead; the step's frame is timed.
void Zoom(benchmark::State& state, int w, int h) {
  Frames frames(w, h);
  uint32_t seed = 1;
  const ZoomRect detail = ChooseZoomDetail(frames.picture.data(), w, h, [&seed] {
    seed = seed * 214013u + 2531011u;
    return static_cast<int>((seed >> 16) & 0x7fff);
  });
  const ZoomRect rect = ZoomStepRect(w, h, detail, kMiddleStep, kSteps);
  for (auto _ : state) {
    if (!ZoomPixels(frames.picture.data(), w, h, rect, frames.target.data(), w, h))
      return state.SkipWithError("refused");
    benchmark::DoNotOptimize(frames.target.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterRevealBenchmarks() {
  benchmark::RegisterBenchmark("RevealStyle/Mosaik/1920x1080", Mosaik, 1920, 1080)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("RevealStyle/Mosaik/3840x2160", Mosaik, 3840, 2160)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("RevealStyle/Unschaerfe/1920x1080", Unschaerfe, 1920, 1080)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("RevealStyle/Unschaerfe/3840x2160", Unschaerfe, 3840, 2160)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("RevealStyle/Zoom/1920x1080", Zoom, 1920, 1080)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("RevealStyle/Zoom/3840x2160", Zoom, 3840, 2160)->Unit(benchmark::kMicrosecond);
}

}  // namespace bench

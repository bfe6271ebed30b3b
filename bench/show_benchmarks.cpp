// RevealStep: one uncover of a random covered tile, from the key press to the
// surface updated. FullPaint: the whole composite of a fully covered picture,
// built anew and drawn as after preparation. FullPaintMixed: the same with a
// translucent cover (transparency 35) and half the tiles uncovered, as a
// picture looks in the middle of a round. The cases named
// "3840x2160=1920x1080@2x" are a view of 1920x1080 on a screen at scale 2:
// the show works at the view's device pixels.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_files.h"
#include "bench/bench_registry.h"
#include "bench/bench_show.h"

namespace bench {
namespace {

void RevealStep(benchmark::State& state, int w, int h, int tilesX, int tilesY) {
  BenchShow bench(w, h, tilesX, tilesY);
  if (!bench.StartWithPicture(JpegFile(0))) return state.SkipWithError("the picture was not prepared");
  int covered = bench.CoveredTiles();
  for (auto _ : state) {
    if (covered == 0) {
      state.PauseTiming();
      bench.CoverAgain();
      covered = bench.CoveredTiles();
      state.ResumeTiming();
    }
    bench.Show().OnNextTile();
    --covered;
  }
  if (bench.MessageBoxes() != 0) state.SkipWithError("the show moved past its picture");
}

void FullPaint(benchmark::State& state, int w, int h, int tilesX, int tilesY) {
  BenchShow bench(w, h, tilesX, tilesY);
  if (!bench.StartWithPicture(JpegFile(0))) return state.SkipWithError("the picture was not prepared");
  bench.CoverAgain();
  for (auto _ : state) bench.Show().ComposeAll();
}

void FullPaintMixed(benchmark::State& state, int w, int h, int tilesX, int tilesY) {
  BenchShow bench(w, h, tilesX, tilesY);
  RunSettings translucent = bench.Show().Settings();
  translucent.m_transparency = 35;
  bench.Show().SetSettings(translucent);
  if (!bench.StartWithPicture(JpegFile(0))) return state.SkipWithError("the picture was not prepared");
  bench.CoverAgain();
  // Half of them uncovered in the show's own order, the same at every run.
  for (int n = bench.CoveredTiles() / 2; n > 0; --n) bench.Show().UncoverRandomTile();
  for (auto _ : state) bench.Show().ComposeAll();
}

// StyleStep: one step of a reveal style beyond tiles on an 8 x 5 grid, from
// the key press to the surface updated. The frame the style makes ahead on
// its worker is finished outside the timing, as it is while the presenter
// looks at a step.
void StyleStep(benchmark::State& state, int w, int h, const char* style) {
  BenchShow bench(w, h, 8, 5);
  RunSettings settings = bench.Show().Settings();
  settings.m_revealStyle = style;
  bench.Show().SetSettings(settings);
  if (!bench.StartWithPicture(JpegFile(0))) return state.SkipWithError("the picture was not prepared");
  for (auto _ : state) {
    state.PauseTiming();
    if (bench.Show().ShownWhole() && !bench.StartWithPicture(JpegFile(0)))
      return state.SkipWithError("the picture was not prepared");
    bench.Show().Style().FinishAhead();
    state.ResumeTiming();
    bench.Show().OnNextTile();
  }
  if (bench.MessageBoxes() != 0) state.SkipWithError("the show moved past its picture");
}

struct Size {
  int w, h;
};

std::string Dims(int a, int b) {
  return std::to_string(a) + "x" + std::to_string(b);
}

// A view's size at a device-pixel ratio, as the window gives it to the show.
Size DevicePixels(Size view, int scale) {
  return {view.w * scale, view.h * scale};
}

}  // namespace

void RegisterShowBenchmarks() {
  const Size screens[] = {{1920, 1080}, {3840, 2160}};
  const Size grids[] = {{8, 5}, {40, 40}};
  for (const Size& s : screens)
    for (const Size& g : grids)
      benchmark::RegisterBenchmark(("RevealStep/" + Dims(s.w, s.h) + "/" + Dims(g.w, g.h)).c_str(), RevealStep, s.w,
                                   s.h, g.w, g.h)
          ->Unit(benchmark::kMicrosecond);
  for (const Size& s : screens)
    for (const Size& g : grids)
      benchmark::RegisterBenchmark(("FullPaint/" + Dims(s.w, s.h) + "/" + Dims(g.w, g.h)).c_str(), FullPaint, s.w, s.h,
                                   g.w, g.h)
          ->Unit(benchmark::kMicrosecond);
  for (const Size& s : screens)
    for (const Size& g : grids)
      benchmark::RegisterBenchmark(("FullPaintMixed/" + Dims(s.w, s.h) + "/" + Dims(g.w, g.h)).c_str(), FullPaintMixed,
                                   s.w, s.h, g.w, g.h)
          ->Unit(benchmark::kMicrosecond);
  for (const char* style : {"mosaik", "unschaerfe", "zoom"})
    for (const Size& s : screens)
      benchmark::RegisterBenchmark(("StyleStep/" + std::string(style) + "/" + Dims(s.w, s.h)).c_str(), StyleStep, s.w,
                                   s.h, style)
          ->Unit(benchmark::kMicrosecond);
  const Size view{1920, 1080};
  const Size device = DevicePixels(view, 2);
  const std::string scaled = Dims(device.w, device.h) + "=" + Dims(view.w, view.h) + "@2x/";
  for (const Size& g : grids) {
    benchmark::RegisterBenchmark(("RevealStep/" + scaled + Dims(g.w, g.h)).c_str(), RevealStep, device.w, device.h,
                                 g.w, g.h)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("FullPaint/" + scaled + Dims(g.w, g.h)).c_str(), FullPaint, device.w, device.h, g.w,
                                 g.h)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace bench

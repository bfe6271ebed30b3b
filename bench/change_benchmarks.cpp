// PictureChange: from the press that finds no covered tile to the next
// picture painted, for a list of 24-megapixel JPEGs, after the presenter has
// spent 2 s on the current picture (time the show may use in the background).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_files.h"
#include "bench/bench_registry.h"
#include "bench/bench_show.h"

namespace bench {
namespace {

constexpr int kChanges = 5;
constexpr auto kPresenterTime = std::chrono::seconds(2);

void PictureChange(benchmark::State& state) {
  // Three different pictures in turn, so no change meets the picture it left.
  std::vector<std::string> pictures;
  for (int i = 0; i <= kChanges; ++i) pictures.push_back(JpegFile(i % 3));
  const std::string list = WriteList("change.zvl", pictures);
  BenchShow bench(1920, 1080, 8, 5);
  ShowCore& show = bench.Show();
  if (!show.LoadPictureList(list)) return state.SkipWithError("the list was not loaded");
  for (auto _ : state) {
    state.PauseTiming();
    if (!show.Sequence().HasNext()) show.LoadPictureList(list);
    const int before = show.Sequence().Index();
    show.UncoverAll();
    std::this_thread::sleep_for(kPresenterTime);
    state.ResumeTiming();
    show.OnNextTile();
    if (show.Sequence().Index() != before + 1 || !show.Prepared())
      return state.SkipWithError("the next picture was not shown");
  }
  if (bench.MessageBoxes() != 0) state.SkipWithError("a message box came");
}

}  // namespace

void RegisterChangeBenchmarks() {
  benchmark::RegisterBenchmark("PictureChange/1920x1080/8x5", PictureChange)
      ->Iterations(kChanges)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench

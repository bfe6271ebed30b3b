// DecodeJpeg: the decoding of a detailed 24-megapixel JPEG alone. Prepare:
// the preparation of that picture from its file for a 1920 x 1080 client
// (decode, fit, template scale).
#include <benchmark/benchmark.h>

#include "bench/bench_files.h"
#include "bench/bench_registry.h"
#include "bench/bench_show.h"
#include "imaging/decoders.h"

namespace bench {
namespace {

void DecodeJpegFile(benchmark::State& state) {
  const std::string& file = JpegFile(0);
  for (auto _ : state) {
    PictureSource* source = OpenPictureFile(file.c_str());
    int w = 0, h = 0;
    PixelBlock bits = source ? DecodeJpeg(source, &w, &h) : PixelBlock();
    if (source) ClosePictureFile(source);
    if (!bits) return state.SkipWithError("the JPEG did not decode");
    benchmark::DoNotOptimize(bits.get());
  }
}

void Prepare(benchmark::State& state) {
  BenchShow bench(1920, 1080, 8, 5);
  bench.Show().m_currentFile = JpegFile(0);
  for (auto _ : state)
    if (!bench.Show().PreparePicture()) return state.SkipWithError("the picture was not prepared");
}

}  // namespace

void RegisterPictureBenchmarks() {
  benchmark::RegisterBenchmark("DecodeJpeg/6000x4000", DecodeJpegFile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Prepare/6000x4000/1920x1080", Prepare)->Unit(benchmark::kMillisecond);
}

}  // namespace bench

// FrameCopy: one memcpy of a whole 24-bit frame, the floor every paint is
// measured against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_registry.h"

namespace bench {
namespace {

void FrameCopy(benchmark::State& state, int w, int h) {
  const size_t bytes = static_cast<size_t>(w) * h * 3;
  // Both buffers touched before timing, so no page faults are measured.
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

}  // namespace

void RegisterFrameBenchmarks() {
  benchmark::RegisterBenchmark("FrameCopy/1920x1080", FrameCopy, 1920, 1080)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("FrameCopy/3840x2160", FrameCopy, 3840, 2160)->Unit(benchmark::kMicrosecond);
}

}  // namespace bench

// DecodeJpeg: the decoding of a detailed 24-megapixel JPEG alone, and
// DecodeJpegBaseline the same file through libjpeg's plain scanline loop into
// a buffer (the library's own speed, as djpeg has it). Prepare: the
// preparation of that picture from its file for a 1920 x 1080 client (decode,
// fit, template scale).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <jpeglib.h>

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

// Default settings, a fresh buffer per picture, one row per call.
bool DecodeWithLibjpeg(const std::string& file) {
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, in);
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * info.output_components;
  std::unique_ptr<uint8_t[]> pixels(new uint8_t[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(in);
  benchmark::DoNotOptimize(pixels.get());
  return true;
}

void DecodeJpegBaseline(benchmark::State& state) {
  const std::string& file = JpegFile(0);
  for (auto _ : state)
    if (!DecodeWithLibjpeg(file)) return state.SkipWithError("the JPEG did not open");
}

void Prepare(benchmark::State& state) {
  BenchShow bench(1920, 1080, 8, 5);
  bench.Show().SetEntries({{"", JpegFile(0)}});
  bench.Show().NextPicture();
  for (auto _ : state)
    if (!bench.Show().PreparePicture()) return state.SkipWithError("the picture was not prepared");
}

}  // namespace

void RegisterPictureBenchmarks() {
  benchmark::RegisterBenchmark("DecodeJpeg/6000x4000", DecodeJpegFile)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("DecodeJpegBaseline/6000x4000", DecodeJpegBaseline)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Prepare/6000x4000/1920x1080", Prepare)->Unit(benchmark::kMillisecond);
}

}  // namespace bench

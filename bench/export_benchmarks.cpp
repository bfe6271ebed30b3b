// Export: the demo list at 1920x1080 played through the export as
// `zorvik3-cli export` does, into PNG frames with fast compression
// (PngFast), into an MP4 video at the default times (Video), and into PNG
// frames at libpng's default compression as the export wrote them before
// (PngSmall). One export is one iteration; the three run in one process, so
// their ratios compare like with like.
#include <benchmark/benchmark.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/test_seams.h"
#include "bench/bench_files.h"
#include "bench/bench_registry.h"
#include "export/png_frames.h"
#include "export/reveal_export.h"
#include "export/video_writer.h"
#include "imaging/png_writer.h"
#include "show/headless_show_host.h"
#include "show/random_generator.h"
#include "show/show_core.h"

namespace bench {
namespace {

std::string ProgramDir() {
  char self[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string exe = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  return exe.substr(0, exe.rfind('/'));
}

// The frames as the export wrote them before: libpng's default filters and level.
class SmallPngFrames : public IFrameWriter {
 public:
  SmallPngFrames(std::string dir, int w, int h) : m_dir(std::move(dir)), m_w(w), m_h(h) {}
  bool WriteFrame(const uint8_t* rgb, size_t stride, int) override {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", m_frame++);
    return WritePngRgbRows(m_dir + name, rgb, m_w, m_h, stride, PngCompression::Small);
  }
  bool Repeat(int) override { return true; }
  bool Finish() override { return true; }
  const std::string& Error() const override { return m_error; }

 private:
  std::string m_dir, m_error;
  int m_w, m_h, m_frame = 0;
};

enum class Kind { PngFast, Video, PngSmall };

std::unique_ptr<IFrameWriter> OpenWriter(Kind kind, const std::string& out, int w, int h) {
  std::string error;
  if (kind == Kind::PngFast) return OpenPngFrames(out, w, h, &error);
  if (kind == Kind::PngSmall) {
    std::filesystem::create_directories(out);
    return std::make_unique<SmallPngFrames>(out, w, h);
  }
  VideoFormat f;
  f.path = out + ".mp4";
  f.width = w;
  f.height = h;
  return OpenVideoWriter(f, &error);
}

void Export(benchmark::State& state, Kind kind, int w, int h) {
  // The demo list and its cover templates lie beside the program.
  const TestSeams before = CurrentTestSeams();
  TestSeams seams = before;
  seams.programDir = ProgramDir();
  SetTestSeams(seams);
  const std::string list = seams.programDir + "/demo/demo.zvl", out = BenchDir() + "/export";
  int frames = 0;
  for (auto _ : state) {
    SeedShowRandom(1);
    HeadlessShowHost host;
    ShowCore show(&host, nullptr);
    show.ResizeClient(w, h);
    show.OnInitialUpdate();
    std::unique_ptr<IFrameWriter> writer = OpenWriter(kind, out, w, h);
    frames = 0;
    const ExportResult r = writer ? PlayReveal(&show, list, RevealTiming{}, writer.get(),
                                               [&](int n, int) {
                                                 frames = n;
                                                 return true;
                                               })
                                  : ExportResult::WriteFailed;
    state.PauseTiming();
    if (r != ExportResult::Done) state.SkipWithError("the export failed");
    writer.reset();
    std::filesystem::remove_all(out);
    std::filesystem::remove(out + ".mp4");
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  SetTestSeams(before);
}

}  // namespace

void RegisterExportBenchmarks() {
  const struct {
    const char* name;
    Kind kind;
  } kinds[] = {{"Export/PngFast/1920x1080", Kind::PngFast},
               {"Export/Video/1920x1080", Kind::Video},
               {"Export/PngSmall/1920x1080", Kind::PngSmall}};
  for (const auto& k : kinds)
    benchmark::RegisterBenchmark(k.name, Export, k.kind, 1920, 1080)
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
}

}  // namespace bench

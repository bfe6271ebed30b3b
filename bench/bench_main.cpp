// zorvik3-bench: registers the benchmarks in table order, runs them with the
// bench's files as the program directory, and prints each under its fixed
// name (without the library's "/iterations:N" and "/real_time" suffixes).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/test_seams.h"
#include "bench/bench_files.h"
#include "bench/bench_registry.h"

namespace {

// Wraps the library's reporters and drives one benchmark run from the command line. The format and
// output flags are read before benchmark::Initialize, because that call takes the flags it
// recognises out of argv. Registration follows, then the test seams point the program directory at
// the bench's temporary directory, which has to last until the run is over. Results reach the
// wrapper, which shortens their names and hands them to the library reporter it derives from.
template <class Reporter>
class FixedNameReporter : public Reporter {
 public:
  using Reporter::Reporter;
  void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
    // The runs arrive const, so the names are changed in a copy.
    std::vector<benchmark::BenchmarkReporter::Run> named = runs;
    for (benchmark::BenchmarkReporter::Run& run : named) {
      // The library joins only the non-empty parts of a name, so
      // "Export/Video/1920x1080/iterations:1/real_time" is printed as "Export/Video/1920x1080".
      run.run_name.iterations.clear();
      run.run_name.time_type.clear();
    }
    Reporter::ReportRuns(named);
  }
};

// The value of --name=value on the command line, or `fallback`.
std::string FlagValue(int argc, char** argv, const std::string& name, const std::string& fallback) {
  const std::string prefix = "--" + name + "=";
  std::string value = fallback;
  // No early exit, so the last occurrence of a repeated flag wins.
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) value = argv[i] + prefix.size();
  return value;
}

// A reporter for "console" or "json"; none (the library's own) for any other format.
std::unique_ptr<benchmark::BenchmarkReporter> MakeReporter(const std::string& format, bool colour) {
  using Console = benchmark::ConsoleReporter;
  if (format == "console")
    return std::make_unique<FixedNameReporter<Console>>(colour ? Console::OO_ColorTabular : Console::OO_Tabular);
  if (format == "json") return std::make_unique<FixedNameReporter<benchmark::JSONReporter>>();
  return nullptr;
}

bool ColourTerminal(int argc, char** argv) {
  const std::string colour = FlagValue(argc, argv, "benchmark_color", "auto");
  if (colour == "auto") {
    const char* term = getenv("TERM");
    // Output sent to a file or pipe stays plain, as does a terminal with TERM unset or "dumb".
    return isatty(STDOUT_FILENO) && term && std::strcmp(term, "dumb") != 0;
  }
  return colour == "true" || colour == "yes" || colour == "1";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string format = FlagValue(argc, argv, "benchmark_format", "console");
  const bool toFile = !FlagValue(argc, argv, "benchmark_out", "").empty();
  const std::string fileFormat = FlagValue(argc, argv, "benchmark_out_format", "json");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  bench::RegisterFrameBenchmarks();
  bench::RegisterShowBenchmarks();
  bench::RegisterPixelBenchmarks();
  bench::RegisterPictureBenchmarks();
  bench::RegisterChangeBenchmarks();
  bench::RegisterExportBenchmarks();
  bench::RegisterRevealBenchmarks();

  TestSeams seams;
  seams.programDir = bench::BenchDir();
  SetTestSeams(seams);
  std::unique_ptr<benchmark::BenchmarkReporter> display = MakeReporter(format, ColourTerminal(argc, argv));
  // The library ends the process when given a file reporter without --benchmark_out, hence null in
  // that case.
  std::unique_ptr<benchmark::BenchmarkReporter> file = toFile ? MakeReporter(fileFormat, false) : nullptr;
  benchmark::RunSpecifiedBenchmarks(display.get(), file.get());
  benchmark::Shutdown();
  SetTestSeams(TestSeams{});
  bench::RemoveBenchFiles();
  return 0;
}

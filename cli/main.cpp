// zorvik3-cli: the show's picture loading and playback without a window.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"

namespace {

// The caller picks the stream: stdout when help was asked for, stderr after a usage error.
void PrintUsage(FILE* out) {
  std::fputs(
      "usage: zorvik3-cli decode PICTURE OUT\n"
      "       zorvik3-cli --help | --version\n"
      "       zorvik3-cli export LIST OUTDIR|OUT.mp4|OUT.webm [--size WxH] [--tiles XxY] [--template FILE]\n"
      "                          [--transparency N] [--seed N] [--comments] [--fps N] [--step-seconds S]\n"
      "                          [--answer-seconds S] [--style puzzle|mosaik|unschaerfe|zoom|zufall]\n"
      "\n"
      "decode  loads PICTURE as the show does and writes its pixels to OUT (.ppm or .png)\n"
      "export  plays LIST as the show does (start, then SPACE until the end) and writes\n"
      "        every frame as OUTDIR/frame-NNNNN.png; the tiles come in the same\n"
      "        order at every run, another order with --seed N (0..4294967295);\n"
      "        OUT.mp4 (H.264) or OUT.webm (VP9) writes a video instead, at --fps N\n"
      "        (1..120, default 25), each step standing --step-seconds S (default 1)\n"
      "        and each whole picture --answer-seconds S (default 3); with --comments\n"
      "        each whole picture carries its comment from LIST as the show's caption;\n"
      "        --style names the reveal style (else [AUFDECKEN] art of Zorvik.cfg)\n",
      out);
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for only as the first argument; `export --help` reaches RunExport, whose option parser
  // refuses it, so the usage goes to stderr with kUsageError as exit status.
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zorvik3-cli %s\n", ZORVIK_VERSION);
    return 0;
  }
  // Stays as it is when the command is absent or unknown, so both end in the usage text.
  int status = kUsageError;
  if (argc >= 2 && std::strcmp(argv[1], "decode") == 0) status = RunDecode(argc - 2, argv + 2);
  // The command gets only what follows its name: `export LIST OUT` has argc 4 and passes 2
  // arguments.
  if (argc >= 2 && std::strcmp(argv[1], "export") == 0) status = RunExport(argc - 2, argv + 2);
  // RunExport returns this value too when its arguments do not parse, which also brings up the
  // usage.
  if (status == kUsageError) PrintUsage(stderr);
  return status;
}

// `zorvik3-cli export`: plays a list as the show does when it is started and
// SPACE is pressed until the end-of-list message, writing every frame of the
// view's client area as a PNG into a folder, or as a video (OUT.mp4,
// OUT.webm). It runs the very show code the window runs; with --comments the
// whole pictures carry their comment as the show's caption.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/export_host.h"
#include "export/png_frames.h"
#include "export/reveal_export.h"
#include "export/video_writer.h"
#include "settings/process_support.h"
#include "show/random_generator.h"
#include "show/show_core.h"
#ifdef ZORVIK_CLI_CAPTIONS
#include "view/show_caption_stage.h"
#endif

namespace {

struct ExportOptions {
  std::string list, out;
  int width = 1280, height = 720;
  RevealTiming timing;
  bool comments = false;
  bool hasTiles = false, hasTemplate = false, hasTransparency = false;
  uint32_t tilesX = 0, tilesY = 0, transparency = 0;
  // The generator's start: the same order of tiles at every export.
  uint32_t seed = 1;
  std::string templateFile;
  std::string style;
};

bool ParseUnsigned(const char* text, uint32_t max, uint32_t* out) {
  if (!text || *text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || v > max) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

// Seconds as a decimal number with a point, 0..kMaxHoldSeconds.
bool ParseSeconds(const char* text, double* out) {
  if (!text || !((*text >= '0' && *text <= '9') || *text == '.')) return false;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (*end != '\0' || !std::isfinite(v) || v > kMaxHoldSeconds) return false;
  *out = v;
  return true;
}

// "AxB" with both parts in lo..hi.
bool ParsePair(const char* text, uint32_t lo, uint32_t hi, uint32_t* a, uint32_t* b) {
  const char* x = text ? std::strchr(text, 'x') : nullptr;
  if (!x) return false;
  const std::string first(text, x);
  return ParseUnsigned(first.c_str(), hi, a) && ParseUnsigned(x + 1, hi, b) && *a >= lo && *b >= lo;
}

bool ParseOptions(int argc, char** argv, ExportOptions* o) {
  std::vector<std::string> positional;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    uint32_t w, h, n;
    if (arg == "--size") {
      // 0 is let through to the writers, which say what is wrong with it.
      if (!ParsePair(value, 0, 16384, &w, &h)) return false;
      o->width = static_cast<int>(w);
      o->height = static_cast<int>(h);
    } else if (arg == "--tiles") {
      if (!ParsePair(value, kMinTiles, kMaxTiles, &o->tilesX, &o->tilesY)) return false;
      o->hasTiles = true;
    } else if (arg == "--template") {
      if (!value || !*value) return false;
      o->templateFile = value;
      o->hasTemplate = true;
    } else if (arg == "--style") {
      bool known = false;
      for (const char* name : kRevealStyleNames) known = known || (value && std::strcmp(value, name) == 0);
      if (!known) return false;
      o->style = value;
    } else if (arg == "--seed") {
      if (!ParseUnsigned(value, UINT32_MAX, &o->seed)) return false;
    } else if (arg == "--transparency") {
      if (!ParseUnsigned(value, UINT32_MAX, &o->transparency)) return false;
      o->hasTransparency = true;
    } else if (arg == "--fps") {
      if (!ParseUnsigned(value, kMaxFps, &n) || n < kMinFps) return false;
      o->timing.fps = static_cast<int>(n);
    } else if (arg == "--step-seconds") {
      if (!ParseSeconds(value, &o->timing.stepSeconds)) return false;
    } else if (arg == "--answer-seconds") {
      if (!ParseSeconds(value, &o->timing.answerSeconds)) return false;
    } else if (arg == "--comments") {
      o->comments = true;
      continue;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
      continue;
    }
    ++i;
  }
  if (positional.size() != 2) return false;
  o->list = positional[0];
  o->out = positional[1];
  return TimingValid(o->timing);
}

std::unique_ptr<IFrameWriter> OpenWriter(const ExportOptions& o, std::string* error) {
  VideoCodec codec;
  if (!VideoCodecForPath(o.out, &codec)) {
    if (o.width <= 0 || o.height <= 0) {
      *error = o.out + ": the size must be 1x1 to 16384x16384";
      return nullptr;
    }
    return OpenPngFrames(o.out, o.width, o.height, error);
  }
  VideoFormat format;
  format.path = o.out;
  format.codec = codec;
  format.width = o.width;
  format.height = o.height;
  format.fps = o.timing.fps;
  return OpenVideoWriter(format, error);
}

// The caption stage for --comments, made only then: it starts Qt.
std::unique_ptr<ICaptionStage> OpenCaptions(std::string* error) {
#ifdef ZORVIK_CLI_CAPTIONS
  (void)error;
  return std::make_unique<ShowCaptionStage>();
#else
  *error = "--comments needs a build with Qt";
  return nullptr;
#endif
}

}  // namespace

int RunExport(int argc, char** argv) {
  ExportOptions o;
  if (!ParseOptions(argc, argv, &o)) return kUsageError;
  std::string error;
  std::unique_ptr<ICaptionStage> captions;
  if (o.comments && !(captions = OpenCaptions(&error))) {
    std::fprintf(stderr, "zorvik3-cli: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<IFrameWriter> writer = OpenWriter(o, &error);
  if (!writer) {
    std::fprintf(stderr, "zorvik3-cli: %s\n", error.c_str());
    return 1;
  }
  SeedShowRandom(o.seed);
  ExportHost host;
  ShowCore show(&host, &theProcessSupport);
  show.ResizeClient(o.width, o.height);
  show.OnInitialUpdate();
  RunSettings settings = show.Settings();
  if (o.hasTiles) {
    settings.m_tilesX = o.tilesX;
    settings.m_tilesY = o.tilesY;
  }
  if (o.hasTemplate) {
    // A template named on the command line is meant for every picture.
    settings.m_templateFile = o.templateFile;
    settings.m_randomTemplate = 0;
  }
  if (o.hasTransparency) settings.m_transparency = o.transparency;
  if (!o.style.empty()) settings.m_revealStyle = o.style;
  show.SetSettings(settings);

  const ExportResult result = PlayReveal(&show, o.list, o.timing, writer.get(), nullptr, captions.get());
  if (result == ExportResult::WriteFailed) std::fprintf(stderr, "zorvik3-cli: %s\n", writer->Error().c_str());
  return result == ExportResult::Done ? 0 : 1;
}

// `zorvik3-cli export`: plays a list as the show does when it is started and
// SPACE is pressed until the end-of-list message, writing every frame of the
// view's client area as a PNG. It runs the very show code the window runs.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/export_host.h"
#include "imaging/png_writer.h"
#include "settings/process_support.h"
#include "show/random_generator.h"
#include "show/show_core.h"

namespace {

struct ExportOptions {
  std::string list, outDir;
  int width = 1280, height = 720;
  bool hasTiles = false, hasTemplate = false, hasTransparency = false;
  uint32_t tilesX = 0, tilesY = 0, transparency = 0;
  // The generator's start: the same order of tiles at every export.
  uint32_t seed = 1;
  std::string templateFile;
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
    uint32_t w, h;
    if (arg == "--size") {
      if (!ParsePair(value, 1, 16384, &w, &h)) return false;
      o->width = static_cast<int>(w);
      o->height = static_cast<int>(h);
    } else if (arg == "--tiles") {
      if (!ParsePair(value, kMinTiles, kMaxTiles, &o->tilesX, &o->tilesY)) return false;
      o->hasTiles = true;
    } else if (arg == "--template") {
      if (!value || !*value) return false;
      o->templateFile = value;
      o->hasTemplate = true;
    } else if (arg == "--seed") {
      if (!ParseUnsigned(value, UINT32_MAX, &o->seed)) return false;
    } else if (arg == "--transparency") {
      if (!ParseUnsigned(value, UINT32_MAX, &o->transparency)) return false;
      o->hasTransparency = true;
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
  o->outDir = positional[1];
  return true;
}

bool MakeDirectory(const std::string& dir) {
  if (mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

}  // namespace

int RunExport(int argc, char** argv) {
  ExportOptions o;
  if (!ParseOptions(argc, argv, &o)) return kUsageError;
  if (!MakeDirectory(o.outDir)) {
    std::fprintf(stderr, "zorvik3-cli: %s: cannot create directory\n", o.outDir.c_str());
    return 1;
  }
  SeedShowRandom(o.seed);
  ExportHost host(o.outDir);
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
  show.SetSettings(settings);

  if (!show.LoadPictureList(o.list)) return 1;
  // A list whose every picture failed has ended already: nothing to write.
  if (show.EndOfListReports() == 0 && !host.WriteFrame(show.Surface())) return 1;
  while (show.EndOfListReports() == 0) {
    show.OnNextTile();
    if (!host.WriteFrame(show.Surface())) return 1;
  }
  return 0;
}

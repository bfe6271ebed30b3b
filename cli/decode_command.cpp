// zorvik3-cli decode PICTURE OUT: loads PICTURE as the show does (turned by its
// camera orientation unless Zorvik.cfg says otherwise) and writes its pixels as
// binary PPM (OUT ending in .ppm) or as an RGB PNG (.png).
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ascii.h"
#include "cli/commands.h"
#include "imaging/png_writer.h"
#include "imaging/rgb_image.h"
#include "settings/process_support.h"
#include "show/run_settings.h"

namespace {

// A failed write removes what it left, so OUT is never a truncated picture.
bool WritePpm(const std::string& path, const uint8_t* rgb, int w, int h) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  bool ok = std::fprintf(file, "P6\n%d %d\n255\n", w, h) > 0;
  ok = ok && std::fwrite(rgb, 1, bytes, file) == bytes;
  ok = (std::fclose(file) == 0) && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace

int RunDecode(int argc, char** argv) {
  if (argc != 2) return kUsageError;
  const std::string picture = argv[0];
  const std::string out = argv[1];
  const bool ppm = EndsWithIgnoringCase(out, ".ppm");
  if (!ppm && !EndsWithIgnoringCase(out, ".png")) return kUsageError;

  RunSettings settings;
  ReadRunSettings(theProcessSupport, &settings);
  CRgbImage image;
  const int loaded = image.Load(picture, PictureOptions(settings));
  int w = 0, h = 0;
  const uint8_t* rgb = image.GetPixels(&w, &h);
  if (loaded != kImageOk || !rgb) {
    std::fprintf(stderr, "zorvik3-cli: %s: cannot load picture (%d)\n", picture.c_str(), loaded);
    return 1;
  }
  if (!(ppm ? WritePpm(out, rgb, w, h) : WritePngRgb(out, rgb, w, h))) {
    std::fprintf(stderr, "zorvik3-cli: %s: cannot write picture\n", out.c_str());
    return 1;
  }
  return 0;
}

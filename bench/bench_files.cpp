/*
 * Generates pictures, a cover template and lists on demand and hands out their paths. Everything
 * is written below the directory that BenchDir creates on first use, and an empty DirPath means
 * there is none yet. JpegFile and TemplateFile remember what they have written, so later calls
 * cost no encoding. A failed write ends the process through Fail, so callers get no error to
 * handle. RemoveBenchFiles belongs after the last use, because the remembered paths are not reset
 * with the directory.
 */
#include "bench/bench_files.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "imaging/jpeg_writer.h"
#include "imaging/png_writer.h"
#include "lists/list_file.h"

namespace bench {
namespace {

std::string& DirPath() {
  static std::string path;
  return path;
}

uint8_t Clamp(int v) {
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

Picture MakeDetailPicture(int variant) {
  Picture p;
  p.width = kPictureWidth;
  p.height = kPictureHeight;
  p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
  // The seed depends on the variant alone, so each run produces the same pixels. It must not be
  // zero, since the xorshift steps below would then yield zero forever.
  uint32_t noise = 2463534242u + static_cast<uint32_t>(variant) * 7919u;
  uint8_t* out = p.rgb.data();
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x, out += 3) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      // The top five bits give 0 to 31, so the noise runs from -16 to 15.
      const int n = static_cast<int>(noise >> 27) - 16;
      // Blocks and stripes give hard edges, the gradients smooth areas.
      const bool block = ((x + variant * 13) / 37 + y / 53) & 1;
      // For variant 0 and y = 0 this holds at x = 0 to 10 and again at 77 to 87: stripes 11 wide,
      // repeating every 77 pixels.
      const bool stripe = ((x + 2 * y + variant * 17) / 11) % 7 == 0;
      // The sum can leave the byte range, hence Clamp: at x = 0 outside a block it may reach 0 -
      // 40 - 16 = -56, which becomes 0.
      out[0] = Clamp(x * 255 / p.width + (block ? 40 : -40) + n);
      out[1] = Clamp(y * 255 / p.height + (stripe ? 90 : 0) + n);
      out[2] = Clamp(((x ^ y) & 255) / 2 + 64 + variant * 20 + n);
    }
  }
  return p;
}

bool WriteJpeg(const std::string& path, const Picture& p) {
  return WriteJpegRgb(path, p.rgb.data(), p.width, p.height, 90);
}

bool InCircle(int x, int y, int cx, int cy, int r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// 300 x 300: a square body with a knob out to the right and the bottom and a
// hole on the left and the top, pure white everywhere else.
bool WriteTemplate(const std::string& path) {
  const int side = 300;
  std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3, 255);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool body = x >= 50 && x < 250 && y >= 50 && y < 250;
      const bool knob = InCircle(x, y, 265, 150, 30) || InCircle(x, y, 150, 265, 30);
      const bool hole = InCircle(x, y, 65, 150, 30) || InCircle(x, y, 150, 65, 30);
      if (!((body && !hole) || knob)) continue;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * side + x) * 3];
      p[0] = static_cast<uint8_t>(40 + x / 3);
      p[1] = static_cast<uint8_t>(60 + y / 4);
      // Blue is either 140 or 170, so no pixel of the shape is pure white and it stays distinct
      // from the background.
      p[2] = static_cast<uint8_t>(140 + ((x + y) / 8 % 2) * 30);
    }
  return WritePngRgb(path, rgb.data(), side, side);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "zorvik3-bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

const std::string& BenchDir() {
  std::string& path = DirPath();
  if (path.empty()) {
    // A writable array, because mkdtemp replaces the X characters in place; the result points into
    // it and is copied to path before it goes out of scope.
    char pattern[] = "/tmp/zorvik-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) Fail("no temporary directory");
    path = made;
  }
  return path;
}

const Picture& DetailPicture() {
  static const Picture picture = MakeDetailPicture(0);
  return picture;
}

const std::string& JpegFile(int variant) {
  static std::map<int, std::string> written;
  // References to map elements survive later insertions, so a path returned for one variant stays
  // valid when another is added.
  std::string& path = written[variant];
  if (path.empty()) {
    const std::string file = BenchDir() + "/detail-" + std::to_string(variant) + ".jpg";
    // Only the first variant is kept in memory; the others are needed as files only.
    const bool ok = variant == 0 ? WriteJpeg(file, DetailPicture()) : WriteJpeg(file, MakeDetailPicture(variant));
    if (!ok) Fail("cannot write " + file);
    path = file;
  }
  return path;
}

const std::string& TemplateFile() {
  static std::string path;
  if (path.empty()) {
    const std::string file = BenchDir() + "/" + kTemplateName;
    if (!WriteTemplate(file)) Fail("cannot write " + file);
    path = file;
  }
  return path;
}

std::string WriteList(const std::string& name, const std::vector<std::string>& pictures) {
  const std::string file = BenchDir() + "/" + name;
  if (WriteListText(file, QuickImportListText(pictures)) != ListWriteStatus::Ok) Fail("cannot write " + file);
  return file;
}

void RemoveBenchFiles() {
  std::string& path = DirPath();
  if (path.empty()) return;
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing; the path is cleared either way.
  std::filesystem::remove_all(path, ec);
  path.clear();
}

}  // namespace bench

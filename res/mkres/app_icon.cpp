// The window icon: one jigsaw piece on a transparent ground, 64 x 64.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "imaging/png_writer.h"
#include "res/mkres/picture_writers.h"
#include "res/mkres/piece_shading.h"
#include "res/mkres/resources.h"
#include "res/mkres/shapes.h"

namespace {

constexpr int kSize = 64;
// The body square and the knobs: bolder than the template's, to read at 16 pixels too.
constexpr double kBodyX = 25, kBodyY = 38.5, kHalf = 20, kHead = 6.5;

// A knob whose base sits on the edge midpoint (ex, ey), pointing along (dx, dy).
double Knob(double x, double y, double ex, double ey, double dx, double dy) {
  const double head = SdCircle(x, y, ex + dx * (kHead + 0.5), ey + dy * (kHead + 0.5), kHead);
  const double neck = SdBox(x, y, ex + dx * 1.5, ey + dy * 1.5, dx != 0 ? 3 : 3.6, dy != 0 ? 3 : 3.6);
  return SmoothMin(head, neck, 2.5);
}

// Knobs up and right, sockets left and down.
double IconDistance(double x, double y) {
  const double body = SdBox(x, y, kBodyX, kBodyY, kHalf, kHalf);
  const double knobs = std::min(Knob(x, y, kBodyX + kHalf, kBodyY, 1, 0), Knob(x, y, kBodyX, kBodyY - kHalf, 0, -1));
  const double sockets = std::min(Knob(x, y, kBodyX - kHalf, kBodyY, 1, 0), Knob(x, y, kBodyX, kBodyY + kHalf, 0, -1));
  return std::max(SmoothMin(body, knobs, 3), -sockets);
}

// The piece drawn at `size` pixels: the shape is laid out on 64 units.
std::vector<uint8_t> IconPixels(int size) {
  const PieceLook look{3.5, 0.6, 1.2, {20, 40, 90}, 0.0};
  const Colour base{60, 130, 215};
  const double unit = static_cast<double>(kSize) / size;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double px = (x + 0.5) * unit, py = (y + 0.5) * unit, d = IconDistance(px, py);
      const double cover = Clamp01(0.5 - d / unit);
      if (cover <= 0) continue;
      double nx, ny;
      OutwardNormal(IconDistance, px, py, &nx, &ny);
      const Colour shaded = ShadePiece(Mix(Lighten(base, 0.25), base, (px + py) / (2 * kSize)), -d, nx, ny, look);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(std::lround(shaded.r));
      p[1] = static_cast<uint8_t>(std::lround(shaded.g));
      p[2] = static_cast<uint8_t>(std::lround(shaded.b));
      p[3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  }
  return rgba;
}

bool MakeDir(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

bool MakeAppIcon(const std::string& dir) {
  // Kept out of the program directory itself: every PNG there counts as a cover template.
  const std::string iconDir = dir + "/icons";
  if (!MakeDir(iconDir)) return false;
  if (!WritePngRgba(iconDir + "/zorvik3.png", IconPixels(kSize).data(), kSize, kSize)) return false;
  // The desktop's icon theme wants each size drawn for itself.
  if (!MakeDir(iconDir + "/hicolor")) return false;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const std::string sized = iconDir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size);
    if (!MakeDir(sized) || !MakeDir(sized + "/apps")) return false;
    if (!WritePngRgba(sized + "/apps/" + kDesktopId + ".png", IconPixels(size).data(), size, size)) return false;
  }
  return true;
}

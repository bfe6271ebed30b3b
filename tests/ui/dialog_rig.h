// What the dialog tests build for themselves: a temporary directory that
// serves as the program directory, small pictures written by hand, and a bare
// show window on the scripted platform with its settings file in that
// directory.
#pragma once

#include <stdlib.h>
#include "tests/support/temp_dir.h"

#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialog_commands.h"
#include "app/quick_import.h"
#include "fake_platform.h"
#include "imaging/png_writer.h"
#include "base/draw_surface.h"
#include "platform/key_state.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "show/show_core.h"
#include "view/zorvik3_view.h"
#include "tests/support/files.h"
#include "tests/support/test_seams_guard.h"
#include "tests/support/tga_bytes.h"

namespace dialog_test {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

constexpr Rgb kDesktop{58, 110, 165};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};

inline char* toString(const Rgb& c) {
  return QTest::toString(QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b));
}

using TempDir = TestDir;

// An uncompressed TGA with the colour pixel(x, y) at every pixel.
template <class PixelFn>
bool WriteTga(const std::string& path, int w, int h, PixelFn pixel) {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb c = pixel(x, y);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  return WriteBytes(path, UncompressedTga(rgb.data(), w, h));
}

inline bool WriteSolidTga(const std::string& path, int w, int h, Rgb c) {
  return WriteTga(path, w, h, [c](int, int) { return c; });
}

inline bool WriteSolidPng(const std::string& path, int w, int h, Rgb c) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
  }
  return WritePngRgb(path, px.data(), w, h);
}

inline Rgb At(const DrawSurface& s, int x, int y) {
  const uint8_t* p = s.Pixel(x, y);
  return Rgb{p[0], p[1], p[2]};
}

// The frame around the view: records the title and the recent-file list.
class RecordingFrame : public IViewFrame {
 public:
  void SetDocumentTitle(const std::string& title) override { titles.push_back(title); }
  void AddToRecentFileList(const std::string& path) override { recent.push_back(path); }
  void SetMessageText(const std::string&) override {}
  std::vector<std::string> titles;
  std::vector<std::string> recent;
};

// A bare show window of 160 x 120 pixels, shown offscreen, with the program
// directory and settings file in `dir`, and the commands that open dialogs
// over it.
class ViewRig {
 public:
  explicit ViewRig(const TempDir& dir)
      : store(nullptr, dir.File("Zorvik.cfg").c_str()),
        view(&platform, &keys, &store),
        dialogs(&view, &platform, &store),
        import(&view, &platform) {
    view.SetFrame(&frame);
    // No intro: a stray timer tick must not start it in the middle of a test.
    view.Show().SkipIntro();
    view.resize(160, 120);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) qWarning("view not exposed");
    QCoreApplication::processEvents();
  }
  ShowCore& Show() { return view.Show(); }

  FakePlatform platform;
  KeyStateTracker keys;
  CProcessSupport store;
  RecordingFrame frame;
  CZorvik3View view;
  DialogCommands dialogs;
  QuickImport import;
};

// Puts the program directory back for each test.
inline void FreshProcess(const TempDir& dir, TestSeamsGuard* seams) {
  seams->SetProgramDir(dir.Path());
}

}  // namespace dialog_test

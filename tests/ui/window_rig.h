// The whole application built for a widget test: a fresh temporary program
// directory with a cover template, a settings file and solid-colour pictures,
// the scripted FakePlatform, and a recent-file store in a temporary INI file.
// Timer ticks are sent straight to the view's timer, so no test waits.
#pragma once

#include <stdlib.h>
#include "tests/support/temp_dir.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QTimerEvent>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/zorvik3_app.h"
#include "fake_platform.h"
#include "imaging/jpeg_writer.h"
#include "imaging/png_writer.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "show/random_generator.h"
#include "show/show_core.h"
#include "tests/support/files.h"
#include "tests/support/test_seams_guard.h"
#include "tests/support/tga_bytes.h"

namespace ui_test {

struct Rgb {
  uint8_t r, g, b;
};

// Covered tiles are painted in this colour (the template is opaque).
constexpr Rgb kCoverColour{200, 40, 40};
// One colour per picture, so a test sees which picture is on the surface.
constexpr Rgb kPictureColours[] = {{40, 180, 40}, {40, 40, 200}, {230, 200, 40}, {120, 60, 160}};
constexpr Rgb kIntroColour{250, 250, 0};
constexpr Rgb kDesktop{58, 110, 165};

using TempDir = TestDir;

inline std::vector<uint8_t> Solid(int w, int h, Rgb c) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
  }
  return px;
}

// A solid picture as an uncompressed TGA.
inline bool WriteSolidTga(const std::string& path, int w, int h, Rgb c) {
  return WriteBytes(path, UncompressedTga(Solid(w, h, c).data(), w, h));
}

// A solid JPEG at the best quality: its pixels decode to the colour or very
// near it.
inline bool WriteSolidJpeg(const std::string& path, int w, int h, Rgb c) {
  return WriteJpegRgb(path, Solid(w, h, c).data(), w, h, 100);
}

inline std::string ListText(const std::vector<std::string>& pictures) {
  std::string text = "#EXTZVL\r\n";
  for (const std::string& p : pictures) text += "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\n" + p + "\r\n";
  return text;
}

inline std::string ConfigText(int tilesX, int tilesY, int delay) {
  return "[PUZZLE]\ntransparenz=0\nfile=defmaske.png\nzufall=0\n[TEILE]\nx=" + std::to_string(tilesX) +
         "\ny=" + std::to_string(tilesY) + "\n[FENSTER]\nshowfile=0\n[AUTO]\ndelay=" + std::to_string(delay) + "\n";
}

inline bool Same(const uint8_t* p, Rgb c) {
  return p[0] == c.r && p[1] == c.g && p[2] == c.b;
}

class AppRig {
 public:
  // A delay this long keeps the real timer from ever firing during a test.
  static constexpr int kDelay = 1000;

  AppRig() {
    SeedShowRandom(1);
    seams.SetProgramDir(dir.Path());
    // The quick import's temporary list stays inside the test's folder.
    setenv("XDG_CACHE_HOME", dir.File("cache").c_str(), 1);
    const std::vector<uint8_t> cover = Solid(100, 100, kCoverColour);
    WritePngRgb(dir.File("defmaske.png"), cover.data(), 100, 100);
    WriteConfig(3, 3, kDelay);
    for (int i = 0; i < 4; ++i) WriteSolidTga(Picture(i), 16, 12, kPictureColours[i]);
    store = std::make_unique<CProcessSupport>(nullptr, dir.File("Zorvik.cfg").c_str());
  }
  ~AppRig() {
    app.reset();
    seams.Restore();
    unsetenv("XDG_CACHE_HOME");
  }

  void WriteConfig(int tilesX, int tilesY, int delay) {
    WriteBytes(dir.File("Zorvik.cfg"), ConfigText(tilesX, tilesY, delay));
  }
  std::string Picture(int i) const { return dir.File("bild" + std::to_string(i) + ".tga"); }
  // A list of the first `count` pictures.
  std::string MakeList(const std::string& name, int count) {
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back(Picture(i));
    WriteBytes(dir.File(name), ListText(pictures));
    return dir.File(name);
  }

  // Builds the application as main() does, on the recent-file store of this rig.
  void Start() {
    app = std::make_unique<CZorvik3App>(
        &platform, store.get(),
        std::make_unique<QSettings>(QString::fromStdString(dir.File("recent.ini")), QSettings::IniFormat));
    app->InitInstance();
    app->ShowMainWindow();
    QApplication::setActiveWindow(Frame());
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    QCoreApplication::processEvents();
  }
  // The program ends and starts again on the same settings.
  void Restart() {
    app->ExitInstance();
    app.reset();
    Start();
  }

  CMainFrame* Frame() { return app->Frame(); }
  CZorvik3View* View() { return app->View(); }
  ShowPresentation* Presentation() { return app->Presentation(); }
  ShowCore& Show() { return app->View()->Show(); }

  QList<QAbstractEventDispatcher::TimerInfo> Timers() {
    return QAbstractEventDispatcher::instance()->registeredTimers(View());
  }
  // One tick of the view's timer, as the event loop would deliver it.
  void Tick() {
    const auto timers = Timers();
    QVERIFY2(timers.size() == 1, "the view runs exactly one timer");
    QTimerEvent tick(timers.front().timerId);
    QCoreApplication::sendEvent(View(), &tick);
    QCoreApplication::processEvents();
  }

  int CountPixels(Rgb c) {
    const DrawSurface& s = Show().Surface();
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) n += Same(s.Pixel(x, y), c);
    return n;
  }
  // Covered cells of the drawn grid (columns 0..X, rows 0..Y).
  int CoveredCells() {
    const ShowCore& s = Show();
    int n = 0;
    for (uint32_t c = 0; c <= s.Settings().m_tilesX; ++c)
      for (uint32_t r = 0; r <= s.Settings().m_tilesY; ++r)
        n += s.Grid().Covered(static_cast<int>(c), static_cast<int>(r));
    return n;
  }
  // What the view paints is the surface, pixel for pixel.
  bool WidgetShowsSurface() { return ShowsSurface(View()); }
  // The same for any window that shows the surface 1:1 (the audience screen).
  bool ShowsSurface(QWidget* widget) {
    const DrawSurface& s = Show().Surface();
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (shown.width() != s.Width() || shown.height() != s.Height()) return false;
    for (int y = 0; y < s.Height(); ++y)
      if (std::memcmp(shown.constScanLine(y), s.Pixel(0, y), static_cast<size_t>(s.Width()) * 3) != 0) return false;
    return true;
  }
  std::string Title() { return Frame()->windowTitle().toStdString(); }
  std::string Status() { return Frame()->MessageText().toStdString(); }

  TempDir dir;
  FakePlatform platform;
  std::unique_ptr<CProcessSupport> store;
  std::unique_ptr<CZorvik3App> app;
  TestSeamsGuard seams;
};

}  // namespace ui_test

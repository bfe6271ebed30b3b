// The show on a high-resolution screen (QT_SCALE_FACTOR, 2 unless the
// environment sets another): the surface has the view's size in device
// pixels, the picture is fitted to that size exactly as a show of that
// pixel size fits it, and the windows show the surface pixel for pixel.
#include <QtTest>
#include <cstdlib>

#include "base/draw_surface.h"
#include "lists/list_file.h"
#include "platform/device_pixels.h"
#include "tests/support/stripes_picture.h"
#include "show/headless_show_host.h"
#include "view/audience_window.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

// The same picture, settings and grid in a show without a window, at `size`
// on `background`.
bool SurfaceAsFittedAt(AppRig& rig, const std::string& picture, QSize size, ColorRef background = kDesktopColour) {
  HeadlessShowHost host;
  CProcessSupport store(nullptr, rig.dir.File("Zorvik.cfg").c_str());
  ShowCore show(&host, &store);
  show.SkipIntro();
  show.SetSettings(rig.Show().Settings());
  show.ResizeClient(size.width(), size.height());
  show.SetBackground(background);
  ListEntry entry;
  entry.path = picture;
  entry.infoLine = "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] ";
  show.SetEntries({entry});
  if (!show.NextPicture() || !show.PreparePicture()) return false;
  show.SetGrid(rig.Show().Grid());
  show.DrawCovered();
  const DrawSurface& mine = show.Surface();
  const DrawSurface& theirs = rig.Show().Surface();
  if (mine.Width() != theirs.Width() || mine.Height() != theirs.Height()) return false;
  for (int y = 0; y < mine.Height(); ++y)
    if (std::memcmp(mine.Pixel(0, y), theirs.Pixel(0, y), static_cast<size_t>(mine.Width()) * 3) != 0) return false;
  return true;
}

}  // namespace

class HighDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void showIsFittedAndDrawnAtDevicePixels() {
    AppRig rig;
    const std::string picture = rig.dir.File("streifen.tga");
    QVERIFY(WriteBytes(picture, UncompressedTga(Stripes(301, 207).data(), 301, 207)));
    WriteBytes(rig.dir.File("liste.zvl"), ListText({picture}));
    rig.Start();
    rig.Frame()->showNormal();
    rig.Frame()->resize(500, 360);
    QCoreApplication::processEvents();
    rig.app->OpenDocumentFile(rig.dir.File("liste.zvl"));
    rig.Show().SkipIntro();
    rig.View()->DrawNow();
    rig.Show().OnNextTile();
    rig.Show().OnNextTile();
    QCoreApplication::processEvents();

    const double ratio = rig.View()->devicePixelRatioF();
    QVERIFY(ratio > 1.0);
    const QSize device = DeviceSize(*rig.View());
    QCOMPARE(device, QSize(qRound(rig.View()->width() * ratio), qRound(rig.View()->height() * ratio)));
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), device);
    QVERIFY(rig.Show().Prepared());
    QVERIFY(SurfaceAsFittedAt(rig, picture, device));
    // Each device pixel of the view is one pixel of the surface.
    QVERIFY(rig.WidgetShowsSurface());

    // The audience screen likewise, at its own size.
    rig.Presentation()->OpenRehearsal();
    CAudienceWindow* audience = rig.Presentation()->Audience();
    QVERIFY(audience);
    QVERIFY(QTest::qWaitForWindowExposed(audience));
    rig.View()->DrawNow();
    QCoreApplication::processEvents();
    const QSize audienceDevice = DeviceSize(*audience);
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), audienceDevice);
    QVERIFY(SurfaceAsFittedAt(rig, picture, audienceDevice, MakeColorRef(0, 0, 0)));
    QVERIFY(rig.ShowsSurface(audience));

    // Back in the main window: its device size again.
    rig.Presentation()->CloseAudience();
    rig.View()->DrawNow();
    QCoreApplication::processEvents();
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), device);
    QVERIFY(rig.WidgetShowsSurface());
  }

  void logicalRectanglesCoverTheirDevicePixels_data() {
    QTest::addColumn<QRect>("device");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("cover");
    QTest::newRow("scale 1 unchanged") << QRect(3, 5, 7, 9) << 1.0 << QRect(3, 5, 7, 9);
    QTest::newRow("scale 2 even") << QRect(4, 6, 10, 2) << 2.0 << QRect(2, 3, 5, 1);
    QTest::newRow("scale 2 odd edges") << QRect(3, 5, 2, 1) << 2.0 << QRect(1, 2, 2, 1);
    QTest::newRow("scale 1.5") << QRect(0, 0, 1920, 1080) << 1.5 << QRect(0, 0, 1280, 720);
    QTest::newRow("scale 1.25 one pixel") << QRect(5, 5, 1, 1) << 1.25 << QRect(4, 4, 1, 1);
  }
  void logicalRectanglesCoverTheirDevicePixels() {
    QFETCH(QRect, device);
    QFETCH(double, ratio);
    QFETCH(QRect, cover);
    QCOMPARE(LogicalCover(device, ratio), cover);
  }
};

int main(int argc, char** argv) {
  if (!std::getenv("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  HighDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"

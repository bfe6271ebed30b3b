// The dialogs' previews on a high-resolution screen (QT_SCALE_FACTOR, 2
// unless the environment sets another): the list manager's preview and the
// template preview are drawn at device pixels, while the region record the
// mouse draws stays in the preview's logical pixels, as at scale 1.
#include <QtTest>
#include <cmath>
#include <cstdlib>

#include "dialog_rig.h"
#include "dialogs/picture_list_dlg.h"
#include "dialogs/preview_box.h"
#include "dialogs/sequence_settings_dlg.h"
#include "imaging/png_writer.h"
#include "imaging/rgb_image.h"
#include "platform/device_pixels.h"
#include "tests/support/stripes_picture.h"

using namespace dialog_test;

namespace {

// `image` drawn 1:1 at `at` matches the surface there.
bool SurfaceShows(const DrawSurface& s, CRgbImage& image, QPoint at) {
  int w = 0, h = 0;
  const uint8_t* px = image.GetPixels(&w, &h);
  if (!px || at.x() < 0 || at.y() < 0 || at.x() + w > s.Width() || at.y() + h > s.Height()) return false;
  for (int y = 0; y < h; ++y)
    if (std::memcmp(s.Pixel(at.x(), at.y() + y), px + static_cast<size_t>(y) * w * 3, static_cast<size_t>(w) * 3))
      return false;
  return true;
}

// How often neighbouring pixels of row `y` differ within [x0, x1).
int ChangesAlongRow(const DrawSurface& s, int y, int x0, int x1) {
  int changes = 0;
  for (int x = x0 + 1; x < x1; ++x) changes += std::memcmp(s.Pixel(x - 1, y), s.Pixel(x, y), 3) != 0;
  return changes;
}

}  // namespace

class HighDpiPreviewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> m_dir;
  TestSeamsGuard m_seams;

 private slots:
  void init() {
    m_dir = std::make_unique<TempDir>();
    FreshProcess(*m_dir, &m_seams);
  }
  void cleanup() {
    m_seams.Restore();
    m_dir.reset();
  }

  void listPreviewIsDrawnAtDevicePixelsAndRecordsStayLogical() {
    FakePlatform platform;
    CPictureListDlg dialog(&platform);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.findChild<PreviewBox*>(QStringLiteral("IDC_PICTURE_PREVIEW"));
    QVERIFY(box);
    const double ratio = box->devicePixelRatioF();
    // Twice the box wide and flatter than it, so the fit takes the box's
    // width and at scale 2 the picture's own pixels.
    const int pw = 2 * box->width(), ph = box->height() / 2;
    const std::string picture = m_dir->File("streifen.tga");
    QVERIFY(WriteBytes(picture, UncompressedTga(Stripes(pw, ph).data(), pw, ph)));
    platform.files.push_back({picture});
    dialog.OnAddPictures();
    QCOMPARE(dialog.EntryCount(), 1);

    // The placement is the logical one: the picture fitted into the box's
    // logical size, as at scale 1.
    CRgbImage logical;
    QCOMPARE(logical.Load(picture), kImageOk);
    int fw = box->width(), fh = box->height(), ox = 0, oy = 0;
    logical.FitInto(&fw, &fh, &ox, &oy);
    QCOMPARE(dialog.Record(picture), RegionRecord({-1, -1, -1, -1, ox, oy, fw, fh}));

    // The picture is the decoded one scaled to its logical rectangle in
    // device pixels, drawn 1:1 there.
    const DrawSurface& s = *box->Surface();
    QCOMPARE(QSize(s.Width(), s.Height()), DeviceSize(*box));
    const QRect device = DeviceRect(QRect(ox, oy, fw, fh), ratio);
    CRgbImage sharp;
    QCOMPARE(sharp.Load(picture), kImageOk);
    QCOMPARE(sharp.Resize(device.width(), device.height()), kImageOk);
    QVERIFY(SurfaceShows(s, sharp, device.topLeft()));
    // More detail along a row than the logical pixels could hold.
    if (ratio > 1.0) QVERIFY(ChangesAlongRow(s, device.center().y(), device.left(), device.right() + 1) > fw);

    // A drag in logical pixels gives a record in logical pixels: the same
    // numbers the same drag gives at scale 1.
    const QPoint from(ox + fw / 4, oy + fh / 4), to(ox + fw * 3 / 4, oy + fh * 3 / 4);
    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, box->pos() + from);
    QTest::mouseMove(dialog.windowHandle(), box->pos() + to);
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, box->pos() + to);
    QCOMPARE(dialog.Record(picture), RegionRecord({from.x(), from.y(), to.x(), to.y(), ox, oy, fw, fh}));

    // The frame keeps its logical width: two pixels of yellow and one of
    // black on each side, in device pixels.
    const int yellow = std::max(1, static_cast<int>(std::lround(2 * ratio)));
    const int black = std::max(1, static_cast<int>(std::lround(ratio)));
    const QRect frame = DeviceRect(QRect(from.x(), from.y(), to.x() - from.x(), to.y() - from.y()), ratio);
    const int row = frame.center().y();
    std::vector<int> yellows, blacks;
    for (int x = 0; x < s.Width(); ++x) {
      if (At(s, x, row) == kYellow) yellows.push_back(x);
      if (At(s, x, row) == kBlack) blacks.push_back(x);
    }
    QCOMPARE(yellows.size(), size_t(2 * yellow));
    QCOMPARE(yellows.front(), qRound(from.x() * ratio));
    QCOMPARE(yellows.back() + 1, qRound(to.x() * ratio));
    QCOMPARE(blacks.size(), size_t(2 * black));
    QCOMPARE(blacks.front(), yellows.front() + yellow);
  }

  void templatePreviewIsFittedAtDevicePixels() {
    const int w = 301, h = 207;
    QVERIFY(WritePngRgb(m_dir->File("defmaske.png"), Stripes(w, h).data(), w, h));
    RunSettings settings;
    FakePlatform platform;
    CSequenceSettingsDlg dialog(&settings, &platform);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.findChild<PreviewBox*>(QStringLiteral("IDC_TEMPLATE_PREVIEW"));
    QVERIFY(box && box->HasBeenDrawn());
    const QSize device = DeviceSize(*box);
    const DrawSurface& s = *box->Surface();
    QCOMPARE(QSize(s.Width(), s.Height()), device);
    // The same template previewed in a surface of the box's device size.
    DrawSurface expected(device.width(), device.height(), kDesktopColour);
    CRgbImage image;
    QCOMPARE(image.PreviewInWindow(&expected, m_dir->File("defmaske.png"), kDesktopColour), kImageOk);
    for (int y = 0; y < s.Height(); ++y)
      QVERIFY(std::memcmp(s.Pixel(0, y), expected.Pixel(0, y), static_cast<size_t>(s.Width()) * 3) == 0);
  }
};

int main(int argc, char** argv) {
  if (!std::getenv("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  HighDpiPreviewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_preview_test.moc"

// The presenter's features on one monitor: clicker keys, fullscreen, the
// black screen, the comment as a caption, dropped files, the idle pointer,
// and the window's place kept across a restart.
#include <unistd.h>

#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <QtTest>
#include <climits>

#include "lists/list_file.h"
#include "lists/list_paths.h"
#include "platform/idle_cursor.h"
#include "settings/window_placement.h"
#include "view/audience_window.h"
#include "view/show_overlay.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

constexpr int kAllCells = 16;
const char* const kComment = "Ein grünes Feld";

// Two pictures, the first with a comment, the second without.
std::string CommentList(AppRig& rig) {
  const std::string text = "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] " + std::string(kComment) + "\r\n" +
                           rig.Picture(0) + "\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n" + rig.Picture(1) + "\r\n";
  WriteBytes(rig.dir.File("quiz.zvl"), text);
  return rig.dir.File("quiz.zvl");
}

bool Black(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if ((rgb.pixel(x, y) & 0xFFFFFF) != 0) return false;
  return true;
}

int WhitePixels(const QImage& image, const QRect& area) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += qGray(rgb.pixel(x, y)) > 230;
  return n;
}

QMimeData* FileDrop(const std::vector<std::string>& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
  data->setUrls(urls);
  return data;
}

// Drags the files over the view and drops them; true when the view took them.
bool Drop(AppRig& rig, const std::vector<std::string>& paths) {
  std::unique_ptr<QMimeData> data(FileDrop(paths));
  const QPoint at(20, 20);
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(rig.View(), &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(rig.View(), &drop);
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

QColor SurfaceColour(AppRig& rig, int x, int y) {
  const uint8_t* p = rig.Show().Surface().Pixel(x, y);
  return QColor(p[0], p[1], p[2]);
}

}  // namespace

class PresenterTest : public QObject {
  Q_OBJECT

 private slots:
  void clickerForwardKeysUncoverLikeSpace_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("PageDown") << int(Qt::Key_PageDown);
    QTest::newRow("Right arrow") << int(Qt::Key_Right);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
  }
  void clickerForwardKeysUncoverLikeSpace() {
    QFETCH(int, key);
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    while (rig.CoveredCells() > 0) {
      const int before = rig.CoveredCells();
      QTest::keyClick(rig.View(), Qt::Key(key));
      QCOMPARE(rig.CoveredCells(), before - 1);
    }
    QTest::keyClick(rig.View(), Qt::Key(key));
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    QVERIFY(rig.WidgetShowsSurface());
  }

  void backKeysNeverSkipAPicture() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    // Also on a fully uncovered picture, where a forward key would move on.
    for (int round = 0; round < 2; ++round) {
      const int covered = rig.CoveredCells();
      for (int i = 0; i < 20; ++i)
        for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_Left}) QTest::keyClick(rig.View(), key);
      QCOMPARE(rig.CoveredCells(), covered);
      QCOMPARE(rig.Show().Sequence().Index(), 0);
      rig.Show().UncoverAll();
    }
    QVERIFY(rig.platform.boxes.empty());
  }

  void fullScreenComesAndGoesWithF11() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    QAction* entry = rig.Frame()->Action(ID_VIEW_FULLSCREEN);
    QVERIFY(!entry->isChecked());

    QTest::keyClick(rig.Frame(), Qt::Key_F11);
    QTRY_VERIFY(!rig.Show().LayoutPending());
    QVERIFY(rig.Frame()->isFullScreen());
    QVERIFY(rig.Frame()->menuBar()->isHidden());
    QVERIFY(rig.Frame()->statusBar()->isHidden());
    QVERIFY(entry->isChecked());
    // The view fills the screen; black beside the picture, fitted anew.
    QCOMPARE(rig.View()->size(), rig.Frame()->screen()->geometry().size());
    QCOMPARE(rig.Show().Surface().Width(), rig.View()->width());
    QCOMPARE(SurfaceColour(rig, 0, 0), QColor(Qt::black));
    QCOMPARE(rig.CountPixels(kDesktop), 0);
    // Centred on the whole screen, not where the window had it.
    QVERIFY(qAbs(2 * rig.Show().Composer().OffsetY() + rig.Show().Composer().PictureHeight() - rig.View()->height()) <=
            2);
    QVERIFY(rig.WidgetShowsSurface());

    // ESC keeps its meaning: the whole picture shows (and the list moves
    // on); fullscreen stays.
    const int shown = rig.CountPixels(kPictureColours[0]);
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    QVERIFY(rig.CountPixels(kPictureColours[0]) > shown);
    QVERIFY(rig.Frame()->FullScreen());

    // F11 again: the maximised window with menu, status bar and desktop colour.
    QTest::keyClick(rig.View(), Qt::Key_F11);
    QTRY_VERIFY(!rig.Show().LayoutPending());
    QVERIFY(!rig.Frame()->FullScreen());
    QVERIFY(rig.Frame()->isMaximized());
    QVERIFY(rig.Frame()->menuBar()->isVisible());
    QVERIFY(rig.Frame()->statusBar()->isVisible());
    QVERIFY(!entry->isChecked());
    QCOMPARE(SurfaceColour(rig, 0, 0), QColor(58, 110, 165));
    QCOMPARE(rig.Show().Surface().Width(), rig.View()->width());
    QVERIFY(rig.WidgetShowsSurface());

    // The menu entry does the same.
    entry->trigger();
    QVERIFY(rig.Frame()->FullScreen());
    QVERIFY(entry->isChecked());
    entry->trigger();
    QVERIFY(!rig.Frame()->FullScreen());
  }

  void f5EntersFullScreenOnly() {
    AppRig rig;
    rig.Start();
    QTest::keyClick(rig.View(), Qt::Key_F5);
    QVERIFY(rig.Frame()->FullScreen());
    QTest::keyClick(rig.View(), Qt::Key_F5);
    QVERIFY(rig.Frame()->FullScreen());
  }

  void blankScreenHoldsTheShow_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("B") << int(Qt::Key_B);
    QTest::newRow("period") << int(Qt::Key_Period);
  }
  void blankScreenHoldsTheShow() {
    QFETCH(int, key);
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    const int covered = rig.CoveredCells();

    QTest::keyClick(rig.View(), Qt::Key(key));
    QVERIFY(rig.Presentation()->Blanked());
    QVERIFY(Black(rig.View()->grab().toImage()));
    // No tick uncovers anything unseen.
    rig.Tick();
    rig.Tick();
    QCOMPARE(rig.CoveredCells(), covered);
    QVERIFY(rig.Show().AutoRunning());

    // The same key brings the picture back as it was.
    QTest::keyClick(rig.View(), Qt::Key(key));
    QVERIFY(!rig.Presentation()->Blanked());
    QVERIFY(rig.WidgetShowsSurface());
    rig.Tick();
    QCOMPARE(rig.CoveredCells(), covered - 1);

    // A forward key, ESC or a button on the black screen only ends it.
    for (int how = 0; how < 5; ++how) {
      QTest::keyClick(rig.View(), Qt::Key(key));
      const int before = rig.CoveredCells();
      if (how == 0) QTest::keyClick(rig.View(), Qt::Key_Space);
      if (how == 1) QTest::keyClick(rig.View(), Qt::Key_PageDown);
      if (how == 2) QTest::mouseClick(rig.View(), Qt::RightButton);
      if (how == 3) QTest::mouseClick(rig.View(), Qt::LeftButton);
      if (how == 4) QTest::keyClick(rig.View(), Qt::Key_Escape);
      QVERIFY(!rig.Presentation()->Blanked());
      QCOMPARE(rig.CoveredCells(), before);
    }
    QCOMPARE(rig.Show().Sequence().Index(), 0);
    // That ESC was no request to stop the automatic run: the next tick
    // uncovers without asking.
    const int before = rig.CoveredCells();
    rig.Tick();
    QCOMPARE(rig.CoveredCells(), before - 1);
    QVERIFY(rig.Show().AutoRunning());
    QVERIFY(rig.platform.boxes.empty());
  }

  void captionShowsTheCommentOnDemand() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    rig.Show().UncoverAll();
    rig.View()->DrawNow();
    QVERIFY(rig.WidgetShowsSurface());
    QVERIFY(!rig.Presentation()->CaptionShown());

    QTest::keyClick(rig.View(), Qt::Key_K);
    QVERIFY(rig.Presentation()->CaptionShown());
    QCOMPARE(rig.Presentation()->CaptionText(), QString::fromUtf8(kComment));
    // A dark band with white letters along the bottom of the picture.
    const QImage shown = rig.View()->grab().toImage();
    const CoverComposer& s = rig.Show().Composer();
    const QRect picture(s.OffsetX(), s.OffsetY(), s.PictureWidth(), s.PictureHeight());
    const QPoint low(picture.center().x(), picture.bottom() - 1);
    QVERIFY(QColor(shown.pixel(low)).value() < SurfaceColour(rig, low.x(), low.y()).value());
    const QPoint high(picture.center().x(), picture.top() + 1);
    QCOMPARE(QColor(shown.pixel(high)), SurfaceColour(rig, high.x(), high.y()));
    QVERIFY(WhitePixels(shown, picture) > 20);

    // K again hides it.
    QTest::keyClick(rig.View(), Qt::Key_K);
    QVERIFY(!rig.Presentation()->CaptionShown());
    QVERIFY(rig.WidgetShowsSurface());

    // Shown again, it goes with its picture: the next one starts without.
    QTest::keyClick(rig.View(), Qt::Key_K);
    QVERIFY(rig.Presentation()->CaptionShown());
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    QVERIFY(!rig.Presentation()->CaptionShown());
    QVERIFY(rig.WidgetShowsSurface());
    // The second picture has no comment: K shows nothing.
    QTest::keyClick(rig.View(), Qt::Key_K);
    QVERIFY(!rig.Presentation()->CaptionShown());
    QVERIFY(rig.WidgetShowsSurface());
    QCOMPARE(rig.CoveredCells(), kAllCells);
  }

  // A long comment gets smaller letters instead of being cut off: the
  // wrapped text fits the band, which stays within half the picture.
  void longCaptionShrinksToFit_data() {
    QTest::addColumn<int>("words");
    QTest::newRow("short") << 3;
    QTest::newRow("long") << 60;
    QTest::newRow("very long") << 400;
  }
  void longCaptionShrinksToFit() {
    QFETCH(int, words);
    QString text;
    for (int i = 0; i < words; ++i) text += QStringLiteral("Wort%1 ").arg(i);
    text = text.trimmed();
    const QRect picture(10, 20, 640, 360);
    const QRect band = CaptionBand(picture, text);
    QVERIFY(band.height() <= picture.height() / 2);
    QCOMPARE(band.bottom(), picture.bottom());
    const QFont font = CaptionFont(picture, text);
    const int pad = std::max(4, font.pixelSize() / 3);
    const QRect inner(0, 0, picture.width() - 2 * pad, picture.height());
    const int needed = QFontMetrics(font).boundingRect(inner, Qt::AlignCenter | Qt::TextWordWrap, text).height();
    if (words <= 60) QVERIFY2(needed <= band.height() - 2 * pad, qPrintable(QString::number(font.pixelSize())));
    QVERIFY(font.pixelSize() >= 10);
    // Longer text, letters no larger.
    QVERIFY(CaptionFont(picture, text + QStringLiteral(" noch mehr Worte")).pixelSize() <= font.pixelSize());
  }

  // In fullscreen a small sign in the top right corner shows the automatic
  // run: a triangle while it runs, two bars while PAUSE holds it, nothing
  // otherwise. Outside fullscreen it is never drawn.
  void fullScreenShowsTheAutomaticRun() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    const auto markPixels = [&rig] {
      const QImage shown = rig.View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      const QRect mark = RunMarkRect(rig.View()->rect());
      int differing = 0;
      for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x)
          differing += QColor(shown.pixel(x, y)) != SurfaceColour(rig, x, y);
      return differing;
    };
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    QCOMPARE(rig.Presentation()->ShownRunMark(), RunMark::Running);
    QCOMPARE(markPixels(), 0);  // in a window: no sign

    QTest::keyClick(rig.Frame(), Qt::Key_F11);
    QTRY_VERIFY(!rig.Show().LayoutPending());
    const int running = markPixels();
    QVERIFY(running > 10);
    QTest::keyClick(rig.View(), Qt::Key_Pause);
    QCOMPARE(rig.Presentation()->ShownRunMark(), RunMark::Held);
    const int held = markPixels();
    QVERIFY(held > 10);
    QVERIFY(held != running);
    QTest::keyClick(rig.View(), Qt::Key_Pause);
    QCOMPARE(rig.Presentation()->ShownRunMark(), RunMark::Running);

    // Stopped: the corner is the picture's again.
    rig.platform.answers.push_back(MsgResult::Yes);
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QVERIFY(!rig.Show().AutoRunning());
    QCOMPARE(rig.Presentation()->ShownRunMark(), RunMark::None);
    QCOMPARE(markPixels(), 0);
  }

  void droppedListStartsLikeARecentEntry() {
    AppRig rig;
    rig.Start();
    const std::string list = rig.MakeList("zwei.zvl", 2);
    QVERIFY(Drop(rig, {rig.dir.File("notiz.txt"), list}));
    QCOMPARE(rig.Show().Sequence().ListPath(), list);
    QCOMPARE(rig.Show().Sequence().Index(), 0);
    QCOMPARE(rig.CoveredCells(), kAllCells - 1);
    QCOMPARE(rig.app->Recent().Entries().front(), list);
    QVERIFY(rig.platform.dialogs.empty());
    // Something that is neither list nor picture is not taken at all.
    QVERIFY(!Drop(rig, {rig.dir.File("notiz.txt"), rig.dir.File("film.mp4")}));
    QCOMPARE(rig.Show().Sequence().ListPath(), list);
  }

  void droppedPicturesAreImportedWithTheQuestion() {
    char cwd[PATH_MAX];
    QVERIFY(getcwd(cwd, sizeof cwd));
    AppRig rig;
    rig.Start();
    rig.platform.answers.push_back(MsgResult::No);
    QVERIFY(Drop(rig, {rig.Picture(2), rig.dir.File("liesmich.txt"), rig.Picture(3)}));
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.platform.boxes[0].text, std::string("Bilder in Bilderliste speichern?"));
    const std::string temp = TempListPath();
    std::vector<ListEntry> entries;
    QCOMPARE(ReadPictureList(temp, &entries), ListReadStatus::Ok);
    QCOMPARE(entries.size(), size_t(2));
    QCOMPARE(entries[0].path, rig.Picture(2));
    QCOMPARE(entries[1].path, rig.Picture(3));
    QCOMPARE(rig.Show().Sequence().Paths(), (std::vector<std::string>{rig.Picture(2), rig.Picture(3)}));

    // "Ja" saves under the chosen name, as "Bilder laden" does.
    const std::string chosen = rig.dir.File("gezogen.zvl");
    rig.platform.answers.push_back(MsgResult::Yes);
    rig.platform.files.push_back({chosen});
    QVERIFY(Drop(rig, {rig.Picture(1)}));
    QCOMPARE(rig.Show().Sequence().ListPath(), chosen);
    QCOMPARE(rig.app->Recent().Entries().front(), chosen);

    // A dropped picture that does not load is named before the question.
    WriteBytes(rig.dir.File("kaputt.png"), "kein Bild");
    rig.platform.boxes.clear();
    rig.platform.answers.push_back(MsgResult::No);
    QVERIFY(Drop(rig, {rig.dir.File("kaputt.png"), rig.Picture(0)}));
    QCOMPARE(rig.platform.BoxTexts(),
             std::vector<std::string>({"<" + rig.dir.File("kaputt.png") + ">\nBild kann nicht geladen werden!",
                                       "Bilder in Bilderliste speichern?"}));
    QCOMPARE(rig.Show().Sequence().Paths(), std::vector<std::string>{rig.Picture(0)});
    QVERIFY(chdir(cwd) == 0);
  }

  void pointerHidesWhileIdleInFullScreen() {
    AppRig rig;
    rig.Start();
    IdleCursor* pointer = rig.Presentation()->Pointer();
    pointer->HideNow();
    QVERIFY(!pointer->Hidden());  // not in a window
    rig.Frame()->SetFullScreen(true);
    QVERIFY(pointer->Active());
    pointer->HideNow();
    QVERIFY(pointer->Hidden());
    QCOMPARE(rig.View()->cursor().shape(), Qt::BlankCursor);
    // The program's own move of the pointer is no sign of life...
    const QPoint spot = rig.View()->mapToGlobal(QPoint(30, 30));
    pointer->NoteWarp(spot);
    QMouseEvent warped(QEvent::MouseMove, QPointF(30, 30), QPointF(spot), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.View(), &warped);
    QVERIFY(pointer->Hidden());
    // ...the presenter's is.
    QTest::mouseMove(rig.View(), QPoint(60, 40));
    QVERIFY(!pointer->Hidden());
    QVERIFY(rig.View()->cursor().shape() != Qt::BlankCursor);
    pointer->HideNow();
    rig.Frame()->SetFullScreen(false);
    QVERIFY(!pointer->Active());
    QVERIFY(!pointer->Hidden());
  }

  void windowPlaceSurvivesARestart() {
    AppRig rig;
    rig.Start();
    rig.Frame()->showNormal();
    rig.Frame()->setGeometry(60, 50, 520, 380);
    QCoreApplication::processEvents();
    rig.Restart();
    QVERIFY(!rig.Frame()->isMaximized());
    QCOMPARE(rig.Frame()->geometry(), QRect(60, 50, 520, 380));
    const WindowPlacement stored = ReadWindowPlacement(*rig.store, kMainWindowKey);
    QCOMPARE(stored.monitor, rig.Frame()->screen()->name().toStdString());

    // Fullscreen covers the screen and gives the rectangle back; ended in
    // fullscreen, the program starts again in that rectangle.
    rig.Frame()->SetFullScreen(true);
    QCOMPARE(rig.Frame()->geometry(), rig.Frame()->screen()->geometry());
    rig.Frame()->SetFullScreen(false);
    QCOMPARE(rig.Frame()->geometry(), QRect(60, 50, 520, 380));
    rig.Frame()->SetFullScreen(true);
    rig.Restart();
    QVERIFY(!rig.Frame()->isMaximized());
    QCOMPARE(rig.Frame()->geometry(), QRect(60, 50, 520, 380));

    // From maximised through fullscreen back to maximised, then to normal:
    // the rectangle from before, not the screen fullscreen covered.
    rig.Frame()->showMaximized();
    rig.Frame()->SetFullScreen(true);
    rig.Frame()->SetFullScreen(false);
    QVERIFY(rig.Frame()->isMaximized());
    rig.Frame()->showNormal();
    QCOMPARE(rig.Frame()->geometry(), QRect(60, 50, 520, 380));

    // Maximised (or fullscreen over a maximised window) comes back maximised,
    // and returns to the same normal rectangle.
    rig.Frame()->showMaximized();
    rig.Frame()->SetFullScreen(true);
    QCoreApplication::processEvents();
    rig.Restart();
    QVERIFY(rig.Frame()->isMaximized());
    QVERIFY(!rig.Frame()->FullScreen());
    rig.Frame()->showNormal();
    QCoreApplication::processEvents();
    QCOMPARE(rig.Frame()->geometry(), QRect(60, 50, 520, 380));

    // A rectangle edited by hand to lie off every screen is brought back.
    WindowPlacement off = stored;
    off.rect = {-5000, 9000, 400, 300};
    off.maximized = false;
    QCOMPARE(WriteWindowPlacement(*rig.store, kMainWindowKey, off), PS_OK);
    rig.app.reset();
    rig.Start();
    QVERIFY(rig.Frame()->screen()->availableGeometry().contains(rig.Frame()->geometry()));
    QCOMPARE(rig.Frame()->size(), QSize(400, 300));
  }

  void audienceScreenOpensAsAWindowOnOneMonitor() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    QAction* entry = rig.Frame()->Action(ID_AUDIENCE_SCREEN);
    rig.Frame()->UpdateCommandStates();
    QVERIFY(entry->isEnabled());
    entry->trigger();
    CAudienceWindow* audience = rig.Presentation()->Audience();
    QVERIFY(audience);
    QVERIFY(entry->isChecked());
    QVERIFY(!audience->isFullScreen());
    QCOMPARE(audience->screen(), rig.Frame()->screen());
    QVERIFY(audience->size().width() < audience->screen()->geometry().width());
    // Over the left part, where the host console shows the answer: the
    // console's standings on the right stay in sight.
    const QRect free = audience->screen()->availableGeometry();
    QCOMPARE(audience->geometry().left(), free.left());
    QVERIFY(audience->geometry().right() < free.left() + free.width() * 3 / 5);
    // The show is laid out for that window and shows there 1:1.
    QTRY_VERIFY(!rig.Show().LayoutPending());
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), audience->size());
    // Its keys work as the main window's.
    const int covered = rig.CoveredCells();
    QTest::keyClick(audience, Qt::Key_Space);
    QCOMPARE(rig.CoveredCells(), covered - 1);
    QVERIFY(rig.ShowsSurface(audience));
    // It can be resized like any window; the show follows.
    audience->resize(audience->size() - QSize(40, 30));
    QTRY_COMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), audience->size());

    entry->trigger();
    QVERIFY(!rig.Presentation()->Audience());
    QVERIFY(!entry->isChecked());
  }
};

QTEST_MAIN(PresenterTest)
#include "presenter_test.moc"

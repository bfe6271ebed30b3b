// The show's window: keys, mouse buttons, menu commands and timer ticks go in
// as Qt events; the surface, the grid, the title and the status pane are read
// back. The show's own rules are tested in the core suites; these tests check
// that the window hands every event to the show and shows what it did.
#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include "platform/idle_cursor.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

const std::string kManual = kStatusManual;
const std::string kAuto = kStatusAutoRun;
// The pause text ends in a line break; the one-line pane shows it as a blank.
const std::string kPaused = "Automatischer Ablauf in Pausemodus. Weiter mit 'PAUSE'-Taste! ";

// Covered cells of a 3 x 3 grid: columns and rows 0..3.
constexpr int kAllCells = 16;

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  // How a test advances by one tile or reveals a picture.
  void Advance(AppRig& rig, const QString& how) {
    if (how == "space")
      QTest::keyClick(rig.View(), Qt::Key_Space);
    else if (how == "right")
      QTest::mouseClick(rig.View(), Qt::RightButton);
    else if (how == "menu")
      rig.Frame()->Action(ID_REVEAL_NEXT)->trigger();
    else
      rig.Tick();
  }
  void Reveal(AppRig& rig, const QString& how) {
    if (how == "esc")
      QTest::keyClick(rig.View(), Qt::Key_Escape);
    else if (how == "left")
      QTest::mouseClick(rig.View(), Qt::LeftButton);
    else
      rig.Frame()->Action(ID_REVEAL_ALL)->trigger();
  }

 private slots:
  void startsMaximisedUntitledAndIdle() {
    AppRig rig;
    rig.Start();
    QVERIFY(rig.Frame()->windowState() & Qt::WindowMaximized);
    QCOMPARE(rig.Title(), std::string("zorvik3 - Unbenannt"));
    QCOMPARE(rig.Status(), std::string("Bereit"));
    QCOMPARE(rig.Show().Settings().m_tilesX, 3u);
    QCOMPARE(rig.Show().Settings().m_tilesY, 3u);
    // One timer of the configured period runs from the start on.
    QCOMPARE(rig.Timers().size(), 1);
    QCOMPARE(rig.Timers().front().interval, AppRig::kDelay * 1000);
    QVERIFY(rig.Show().TimerId() != 0);
    // The surface covers the client area and shows only the desktop colour.
    const DrawSurface& s = rig.Show().Surface();
    QCOMPARE(QSize(s.Width(), s.Height()), rig.View()->size());
    QCOMPARE(rig.CountPixels(kDesktop), s.Width() * s.Height());
    QVERIFY(rig.platform.boxes.empty());
  }

  void drivesListToItsEnd_data() {
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("reveal");
    QTest::newRow("SPACE and ESC") << "space"
                                   << "esc";
    QTest::newRow("right and left button") << "right"
                                           << "left";
    QTest::newRow("menu commands") << "menu"
                                   << "menu";
    QTest::newRow("automatic ticks and ESC") << "tick"
                                             << "esc";
  }
  void drivesListToItsEnd() {
    QFETCH(QString, advance);
    QFETCH(QString, reveal);
    AppRig rig;
    rig.Start();
    const std::string list = rig.MakeList("zwei.zvl", 2);
    rig.platform.files.push_back({list});
    if (advance == "tick")
      rig.Frame()->Action(ID_AUTO_START)->trigger();
    else
      rig.Frame()->Action(ID_LIST_START)->trigger();

    QCOMPARE(rig.platform.dialogs.size(), size_t(1));
    QCOMPARE(rig.platform.dialogs[0].setup.filter, std::string(kListFilter));
    QCOMPARE(rig.platform.dialogs[0].setup.defaultExt, std::string("zvl"));
    QCOMPARE(rig.Title(), "zorvik3 - " + std::string(kTitleBanner) + list);
    QCOMPARE(rig.Show().AutoRunning(), advance == "tick");
    // Loading uncovers the first tile.
    QCOMPARE(rig.CoveredCells(), kAllCells - 1);
    QVERIFY(rig.CountPixels(kCoverColour) > 0);
    QVERIFY(rig.WidgetShowsSurface());

    // Tile by tile the cover gives way to the first picture.
    int cover = rig.CountPixels(kCoverColour);
    int shown = rig.CountPixels(kPictureColours[0]);
    while (rig.CoveredCells() > 0) {
      const int before = rig.CoveredCells();
      Advance(rig, advance);
      if (QTest::currentTestFailed()) return;
      QCOMPARE(rig.CoveredCells(), before - 1);
      QVERIFY(rig.CountPixels(kCoverColour) <= cover);
      QVERIFY(rig.CountPixels(kPictureColours[0]) >= shown);
      cover = rig.CountPixels(kCoverColour);
      shown = rig.CountPixels(kPictureColours[0]);
    }
    QCOMPARE(cover, 0);
    QVERIFY(shown > 0);
    QCOMPARE(rig.Show().Sequence().Index(), 0);
    QVERIFY(rig.WidgetShowsSurface());

    // Nothing left: the next step shows the second picture fully covered.
    Advance(rig, advance);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    QCOMPARE(rig.CoveredCells(), kAllCells);
    QCOMPARE(rig.CountPixels(kPictureColours[0]), 0);
    QCOMPARE(rig.CountPixels(kPictureColours[1]), 0);
    QVERIFY(rig.CountPixels(kCoverColour) > 0);
    Advance(rig, advance);
    QCOMPARE(rig.CoveredCells(), kAllCells - 1);
    QVERIFY(rig.platform.boxes.empty());

    // Revealing the last picture shows it whole and leaves the answer
    // standing; the next forward step ends the list.
    Reveal(rig, reveal);
    QCOMPARE(rig.CountPixels(kCoverColour), 0);
    QVERIFY(rig.CountPixels(kPictureColours[1]) > 0);
    // In the automatic run ESC is also a request to stop, asked at once.
    const std::vector<std::string> asked =
        advance == "tick" ? std::vector<std::string>{kMsgAskStopAutoRun} : std::vector<std::string>{};
    QCOMPARE(rig.platform.BoxTexts(), asked);
    QVERIFY(rig.Show().Sequence().ListLoaded());
    Advance(rig, advance);
    QVERIFY(rig.CountPixels(kPictureColours[1]) > 0);
    std::vector<std::string> told{kMsgEndOfList};
    if (advance == "tick") told.insert(told.begin(), kMsgAskStopAutoRun);
    QCOMPARE(rig.platform.BoxTexts(), told);
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::None);
    QCOMPARE(rig.platform.boxes.back().buttons, MsgButtons::Ok);
    rig.platform.boxes.erase(rig.platform.boxes.begin(), rig.platform.boxes.end() - 1);
    QVERIFY(!rig.Show().Sequence().ListLoaded());
    QVERIFY(!rig.Show().AutoRunning());

    // ESC and the left button then only uncover; the menu command always
    // moves on, so it reports the end again.
    Reveal(rig, reveal);
    QCOMPARE(rig.platform.boxes.size(), size_t(reveal == "menu" ? 2 : 1));
    QCOMPARE(rig.CoveredCells(), 0);
    if (advance == "tick") {
      rig.Tick();
      QCOMPARE(rig.Status(), kManual);
      QCOMPARE(rig.platform.boxes.size(), size_t(1));
      QCOMPARE(rig.CoveredCells(), 0);
    }
  }

  void escapeWithoutListOnlyUncovers_data() {
    QTest::addColumn<QString>("reveal");
    QTest::newRow("ESC") << "esc";
    QTest::newRow("left button") << "left";
  }
  void escapeWithoutListOnlyUncovers() {
    QFETCH(QString, reveal);
    AppRig rig;
    rig.Start();
    Reveal(rig, reveal);
    QCOMPARE(rig.CoveredCells(), 0);
    QCOMPARE(rig.CountPixels(kDesktop), rig.View()->width() * rig.View()->height());
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.Title(), std::string("zorvik3 - Unbenannt"));
  }

  void otherKeysDoNothing() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    const int covered = rig.CoveredCells();
    // (Return and Right arrow are a clicker's forward keys, tested with the
    // presenter's keys.)
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Down, Qt::Key_Up, Qt::Key_Backspace, Qt::Key_F1})
      QTest::keyClick(rig.View(), key);
    QTest::mouseClick(rig.View(), Qt::MiddleButton);
    QCOMPARE(rig.CoveredCells(), covered);
    QCOMPARE(rig.Show().Sequence().Index(), 0);
    QVERIFY(rig.platform.boxes.empty());
  }

  void nextTileParksThePointerInsideTheView() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    QVERIFY(rig.View()->hasFocus());
    const QPoint last(rig.View()->width() - 1, rig.View()->height() - 1);
    const QPoint global = rig.View()->mapToGlobal(last);
    const std::pair<int, int> corner{global.x(), global.y()};
    rig.platform.cursorMoves.clear();
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QTest::mouseClick(rig.View(), Qt::RightButton);
    rig.Frame()->Action(ID_REVEAL_NEXT)->trigger();
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    rig.Tick();
    QCOMPARE(rig.platform.cursorMoves, (std::vector<std::pair<int, int>>(4, corner)));
    // Without the focus the pointer stays where it is.
    rig.View()->clearFocus();
    QVERIFY(!rig.View()->hasFocus());
    rig.Frame()->Action(ID_REVEAL_NEXT)->trigger();
    rig.Tick();
    QCOMPARE(rig.platform.cursorMoves.size(), size_t(4));
  }

  // A mouse used as clicker: the right button pressed where the pointer was
  // parked lands on the view and uncovers the next tile, press after press.
  void clickAtTheParkedPointerUncoversATile() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    QTest::keyClick(rig.View(), Qt::Key_Space);
    const std::pair<int, int> parked = rig.platform.cursorMoves.back();
    const QPoint inView = rig.View()->mapFromGlobal(QPoint(parked.first, parked.second));
    QVERIFY(rig.View()->rect().contains(inView));
    QCOMPARE(rig.View()->childAt(inView), nullptr);
    QCOMPARE(rig.Frame()->childAt(rig.Frame()->mapFromGlobal(QPoint(parked.first, parked.second))),
             static_cast<QWidget*>(rig.View()));
    for (int press = 0; press < 3; ++press) {
      const int covered = rig.CoveredCells();
      QTest::mouseClick(rig.View(), Qt::RightButton, Qt::NoModifier, inView);
      QCOMPARE(rig.CoveredCells(), covered - 1);
    }
  }

  // Where the platform keeps the pointer where the user put it (Wayland):
  // SPACE hides it instead, a movement shows it, and every click counts.
  void pointerThatCannotBeParkedIsHiddenUntilMoved() {
    AppRig rig;
    rig.platform.pointerMovable = false;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    IdleCursor* pointer = rig.Presentation()->Pointer();
    QTest::mouseMove(rig.View(), QPoint(50, 30));
    QVERIFY(!pointer->Hidden());
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QVERIFY(rig.platform.cursorMoves.empty());
    QVERIFY(pointer->Hidden());
    QCOMPARE(rig.View()->cursor().shape(), Qt::BlankCursor);
    for (int press = 0; press < 2; ++press) {
      const int covered = rig.CoveredCells();
      QTest::mouseClick(rig.View(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
      QCOMPARE(rig.CoveredCells(), covered - 1);
      QVERIFY(pointer->Hidden());
    }
    QTest::mouseMove(rig.View(), QPoint(60, 40));
    QVERIFY(!pointer->Hidden());
    QVERIFY(rig.View()->cursor().shape() != Qt::BlankCursor);
    // In a window the pointer is not hidden while idle afterwards.
    pointer->HideNow();
    QVERIFY(!pointer->Hidden());
  }

  void statusTextIsSetOnlyWhenItChanges() {
    AppRig rig;
    rig.Start();
    rig.Tick();
    QCOMPARE(rig.Status(), kManual);
    // A menu prompt replaces it, the closed menu shows the idle text ...
    QMenu* menu = MenuOf(rig.Frame()->Action(ID_REVEAL_NEXT));
    QVERIFY(menu);
    menu->popup(QPoint(10, 10));
    rig.Frame()->Action(ID_REVEAL_NEXT)->hover();
    QCOMPARE(rig.Status(), std::string("N\xC3\xA4"
                                       "chstes Teilbild aufdecken"));
    menu->hide();
    QCOMPARE(rig.Status(), std::string("Bereit"));
    // ... and the unchanged text of the next tick is not put back.
    rig.Tick();
    QCOMPARE(rig.Status(), std::string("Bereit"));
    // A different text in between brings it back.
    rig.platform.files.push_back({rig.MakeList("zwei.zvl", 2)});
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    rig.Tick();
    QCOMPARE(rig.Status(), kAuto);
    rig.platform.answers.push_back(MsgResult::Yes);
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QVERIFY(!rig.Show().AutoRunning());
    rig.Tick();
    QCOMPARE(rig.Status(), kManual);
  }

  void automaticRunAsksOnEscapeAndHoldsOnPause() {
    AppRig rig;
    rig.Start();
    const std::string list = rig.MakeList("drei.zvl", 3);
    rig.platform.files.push_back({list});
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    QVERIFY(rig.Show().AutoRunning());
    QCOMPARE(rig.Timers().size(), 1);
    QCOMPARE(rig.Timers().front().interval, AppRig::kDelay * 1000);
    QCOMPARE(rig.CoveredCells(), kAllCells - 1);

    rig.Tick();
    QCOMPARE(rig.Status(), kAuto);
    QCOMPARE(rig.CoveredCells(), kAllCells - 2);

    // PAUSE holds the run until it is pressed again. Its text keeps the
    // status bar one line high, so the view keeps its size.
    const QSize viewSize = rig.View()->size();
    QTest::keyClick(rig.View(), Qt::Key_Pause);
    rig.Tick();
    QCOMPARE(rig.Status(), kPaused);
    QCOMPARE(rig.View()->size(), viewSize);
    rig.Tick();
    QCOMPARE(rig.CoveredCells(), kAllCells - 2);
    QTest::keyClick(rig.View(), Qt::Key_Pause);
    rig.Tick();
    QCOMPARE(rig.Status(), kAuto);
    QCOMPARE(rig.CoveredCells(), kAllCells - 3);
    QVERIFY(rig.platform.boxes.empty());

    // ESC shows the whole picture and asks at once, with the whole picture
    // standing while the question waits. No goes on.
    int coverAtQuestion = -1;
    rig.platform.onBox = [&](const RecordedBox&) { coverAtQuestion = rig.CountPixels(kCoverColour); };
    rig.platform.answers.push_back(MsgResult::No);
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QCOMPARE(coverAtQuestion, 0);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{kMsgAskStopAutoRun});
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Question);
    QCOMPARE(rig.platform.boxes[0].buttons, MsgButtons::YesNo);
    QCOMPARE(rig.CountPixels(kCoverColour), 0);
    QVERIFY(rig.CountPixels(kPictureColours[0]) > 0);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    QVERIFY(rig.Show().AutoRunning());
    rig.platform.onBox = nullptr;
    rig.Tick();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.CoveredCells(), kAllCells - 1);
    QCOMPARE(rig.CountPixels(kPictureColours[0]), 0);
    rig.Tick();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.CoveredCells(), kAllCells - 2);

    // Yes ends the run and leaves the uncovered picture standing.
    rig.platform.answers.push_back(MsgResult::Yes);
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QCOMPARE(rig.Show().Sequence().Index(), 2);
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    rig.Tick();
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    QVERIFY(!rig.Show().AutoRunning());
    QCOMPARE(rig.CountPixels(kCoverColour), 0);
    QVERIFY(rig.CountPixels(kPictureColours[1]) > 0);
    rig.Tick();
    QCOMPARE(rig.Status(), kManual);
    QCOMPARE(rig.CountPixels(kCoverColour), 0);
    QVERIFY(rig.CountPixels(kPictureColours[1]) > 0);
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    QVERIFY(rig.Show().Sequence().ListLoaded());
    // The next SPACE brings the next picture.
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QCOMPARE(rig.CoveredCells(), kAllCells - 1);
    QCOMPARE(rig.CountPixels(kPictureColours[1]), 0);
  }

  // The box answered with ESC (its escape button is "Nein"): that ESC is no
  // new request, so the run goes on without asking again.
  void escapeThatAnswersTheQuestionIsNoNewRequest() {
    AppRig rig;
    rig.Start();
    rig.platform.files.push_back({rig.MakeList("drei.zvl", 3)});
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    rig.platform.onBox = [&rig](const RecordedBox&) { QTest::keyClick(rig.Frame(), Qt::Key_Escape); };
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    rig.platform.onBox = nullptr;
    for (int tick = 0; tick < 4; ++tick) rig.Tick();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QVERIFY(rig.Show().AutoRunning());
    QCOMPARE(rig.CoveredCells(), kAllCells - 4);
  }

  // PAUSE pressed while no run goes does nothing: a run started later runs,
  // and so does one started after a run that was stopped while held.
  void pauseWithoutARunDoesNothing() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("drei.zvl", 3));
    QTest::keyClick(rig.View(), Qt::Key_Pause);
    rig.Tick();
    QCOMPARE(rig.Status(), kManual);
    for (int round = 0; round < 2; ++round) {
      rig.Frame()->Action(ID_AUTO_START)->trigger();
      const int covered = rig.CoveredCells();
      rig.Tick();
      QCOMPARE(rig.Status(), kAuto);
      QCOMPARE(rig.CoveredCells(), covered - 1);
      // Held, then stopped while held.
      QTest::keyClick(rig.View(), Qt::Key_Pause);
      rig.Tick();
      QCOMPARE(rig.Status(), kPaused);
      rig.platform.answers.push_back(MsgResult::Yes);
      QTest::keyClick(rig.View(), Qt::Key_Escape);
      QVERIFY(!rig.Show().AutoRunning());
    }
  }

  // ESC pressed while no run was going (it showed a picture) does not bring
  // the question at the run's first tick.
  void escapeBeforeTheRunIsNoStopRequest() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("drei.zvl", 3));
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    QVERIFY(rig.Show().AutoRunning());
    rig.Tick();
    QVERIFY(rig.platform.boxes.empty());
    QVERIFY(rig.Show().AutoRunning());
  }

  void automaticRunWithCancelledDialogStaysOff() {
    AppRig rig;
    rig.Start();
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    QCOMPARE(rig.platform.dialogs.size(), size_t(1));
    QVERIFY(!rig.Show().AutoRunning());
    QVERIFY(!rig.Show().Sequence().ListLoaded());
    rig.Tick();
    QCOMPARE(rig.Status(), kManual);
  }

  void automaticRunSetsTheTimerAnew() {
    AppRig rig;
    rig.WriteConfig(3, 3, 7);
    rig.Start();
    QCOMPARE(rig.Timers().front().interval, 7000);
    // The delay in memory (as the settings dialog leaves it) takes effect
    // with the command; the one timer is replaced, not joined by another.
    RunSettings settings = rig.Show().Settings();
    settings.m_delay = 9;
    rig.Show().SetSettings(settings);
    rig.platform.files.push_back({rig.MakeList("zwei.zvl", 2)});
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    QCOMPARE(rig.Timers().size(), 1);
    QCOMPARE(rig.Timers().front().interval, 9000);
  }

  void escapeEndsIntroAndThenUncoversTheRest() {
    AppRig rig;
    QVERIFY(WriteSolidJpeg(rig.dir.File("intro.jpg"), 32, 24, kIntroColour));
    rig.Start();
    // ESC typed while the intro plays, delivered to the window as the
    // desktop delivers keys; the intro's first wait lets it in.
    QWindow* window = rig.Frame()->windowHandle();
    QTimer::singleShot(0, window, [window] { QTest::keyClick(window, Qt::Key_Escape); });
    QTimerEvent tick(rig.Timers().front().timerId);
    QCoreApplication::sendEvent(rig.View(), &tick);
    // Tiles still covered: ESC ended the intro while it played and was held.
    // (A machine too slow for the intro's pace lets the key through later.)
    const bool held = rig.CoveredCells() > 0;
    QCoreApplication::processEvents();
    QCOMPARE(rig.Title(), "zorvik3 - " + std::string(kTitleBanner) + rig.dir.File("intro.jpg"));
    QVERIFY(!rig.Show().Sequence().ListLoaded());
    QCOMPARE(rig.Show().Sequence().Paths(), std::vector<std::string>{rig.dir.File("intro.jpg")});
    // The held ESC reaches the view after the tick and shows the rest.
    QCOMPARE(rig.CoveredCells(), 0);
    QCOMPARE(rig.CountPixels(kCoverColour), 0);
    QVERIFY(CountNear(rig, kIntroColour) > 0);
    QVERIFY(rig.platform.boxes.empty());
    // The intro runs once only; its entry is the only one, so SPACE ends it.
    rig.Tick();
    QCOMPARE(rig.Show().Sequence().Paths().size(), size_t(1));
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{kMsgEndOfList});

    if (!held) QSKIP("the intro never waited, so ESC was not held");
    // The intro took that ESC; handed on afterwards it is no new press, so
    // a later automatic run does not ask at its first tick.
    rig.platform.files.push_back({rig.MakeList("zwei.zvl", 2)});
    rig.Frame()->Action(ID_AUTO_START)->trigger();
    rig.Tick();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QVERIFY(rig.Show().AutoRunning());
  }

  void listLoadedBeforeFirstTickDropsIntro() {
    AppRig rig;
    QVERIFY(WriteSolidJpeg(rig.dir.File("intro.jpg"), 32, 24, kIntroColour));
    rig.Start();
    const std::string list = rig.MakeList("zwei.zvl", 2);
    rig.app->OpenDocumentFile(list);
    const int covered = rig.CoveredCells();
    rig.Tick();
    rig.Tick();
    QCOMPARE(rig.Show().Sequence().Paths().size(), size_t(2));
    QCOMPARE(rig.Title(), "zorvik3 - " + std::string(kTitleBanner) + list);
    QCOMPARE(rig.CoveredCells(), covered);
    QCOMPARE(CountNear(rig, kIntroColour), 0);
    QCOMPARE(rig.Status(), kManual);
  }

  void missingIntroPictureShowsNothing() {
    AppRig rig;
    rig.Start();
    rig.Tick();
    QCOMPARE(rig.Title(), std::string("zorvik3 - Unbenannt"));
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.Status(), kManual);
  }

 private:
  static QMenu* MenuOf(QAction* action) {
    for (QObject* o : action->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o)) return menu;
    return nullptr;
  }
  // JPEG pixels come back within a step or two of the colour written.
  static int CountNear(AppRig& rig, Rgb c) {
    const DrawSurface& s = rig.Show().Surface();
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) {
        const uint8_t* p = s.Pixel(x, y);
        n += std::abs(p[0] - c.r) <= 3 && std::abs(p[1] - c.g) <= 3 && std::abs(p[2] - c.b) <= 3;
      }
    return n;
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"

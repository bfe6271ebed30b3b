// The audience screen on a simulated desk with two monitors: the show goes
// fullscreen to the second one, the presenter keeps the main window with
// the same picture, the comment and the file name, and keys work in both;
// with a game set the main window shows the host's console instead.
#include <stdlib.h>
#include <unistd.h>

#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include "app/game_commands.h"
#include "settings/window_placement.h"
#include "tests/support/in_language.h"
#include "texts/text_catalogue.h"
#include "view/audience_window.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

constexpr int kAllCells = 16;
const QRect kPresenterScreen(0, 0, 1024, 768);
const QRect kAudienceScreen(1024, 0, 640, 480);

std::string CommentList(AppRig& rig) {
  const std::string text = "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] Die Antwort\r\n" + rig.Picture(0) +
                           "\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\n" + rig.Picture(1) + "\r\n";
  WriteBytes(rig.dir.File("quiz.zvl"), text);
  return rig.dir.File("quiz.zvl");
}

// What the audience window paints is the surface, pixel for pixel.
bool AudienceShowsSurface(AppRig& rig) {
  return rig.ShowsSurface(rig.Presentation()->Audience());
}

// The console's background: the main window paints the host's console.
const QColor kConsoleBackground(24, 24, 24);

QColor PresenterRightEdge(AppRig& rig) {
  const QImage shown = rig.View()->grab().toImage();
  return shown.pixelColor(shown.width() - 2, shown.height() / 2);
}

// A rig whose settings set a game of two teams, its saved games in the
// test's folder.
struct TwoTeamRig : AppRig {
  TwoTeamRig() {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    WriteBytes(dir.File("Zorvik.cfg"), ConfigText(3, 3, kDelay) + "[SPIEL]\nteams=2\n");
  }
  ~TwoTeamRig() { unsetenv("XDG_DATA_HOME"); }
};

}  // namespace

class AudienceTest : public QObject {
  Q_OBJECT

 private:
  CAudienceWindow* Open(AppRig& rig) {
    QAction* entry = rig.Frame()->Action(ID_AUDIENCE_SCREEN);
    entry->trigger();
    // The first paint at the audience's size lays the picture out.
    const bool laidOut =
        QTest::qWaitFor([&rig] { return !rig.Show().LayoutPending() || rig.Show().Sequence().CurrentFile().empty(); });
    return laidOut ? rig.Presentation()->Audience() : nullptr;
  }

 private slots:
  void twoMonitorsAreThere() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QList<QRect> areas;
    for (QScreen* s : QGuiApplication::screens()) areas << s->geometry();
    QVERIFY(areas.contains(kPresenterScreen));
    QVERIFY(areas.contains(kAudienceScreen));
  }

  void opensFullscreenOnTheOtherMonitor() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    QAction* entry = rig.Frame()->Action(ID_AUDIENCE_SCREEN);
    rig.Frame()->UpdateCommandStates();
    QVERIFY(entry->isEnabled());
    QVERIFY(!entry->isChecked());

    CAudienceWindow* audience = Open(rig);
    QVERIFY(audience);
    QVERIFY(entry->isChecked());
    QVERIFY(audience->isFullScreen());
    QCOMPARE(audience->screen()->geometry(), kAudienceScreen);
    QCOMPARE(audience->geometry(), kAudienceScreen);
    // The show is laid out for the audience: its size, black around.
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), kAudienceScreen.size());
    QVERIFY(AudienceShowsSurface(rig));
    QCOMPARE(rig.CountPixels(kDesktop), 0);
    // The presenter's window stays where it was, with the notes.
    QCOMPARE(rig.Frame()->screen()->geometry(), kPresenterScreen);
    const QStringList notes = rig.Presentation()->PresenterNotes();
    QCOMPARE(notes.size(), 2);
    QVERIFY(notes[0].contains(QStringLiteral("Bild 1 von 2: bild0.tga")));
    QCOMPARE(notes[1], QStringLiteral("Kommentar: Die Antwort"));
    QVERIFY(!rig.View()->grab().isNull());

    // Closing brings the show back to the window in its own colours.
    entry->trigger();
    QVERIFY(!rig.Presentation()->Audience());
    QVERIFY(!entry->isChecked());
    QTRY_VERIFY(!rig.Show().LayoutPending());
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), rig.View()->size());
    QVERIFY(rig.CountPixels(kDesktop) > 0);
    QVERIFY(rig.WidgetShowsSurface());
  }

  // In English the audience window and the presenter's notes are English;
  // the notes' parts keep their order and their separator.
  void presenterNotesInEnglish() {
    const InLanguage english("en");
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    CAudienceWindow* audience = Open(rig);
    QVERIFY(audience);
    QCOMPARE(audience->windowTitle(), QStringLiteral("zorvik3 - Audience"));
    QTest::keyClick(rig.View(), Qt::Key_B);
    QVERIFY(rig.Presentation()->Blanked());
    const QStringList notes = rig.Presentation()->PresenterNotes();
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes[0], QString::fromUtf8("Picture 1 of 2: bild0.tga   \u00b7   Audience sees black (B)"));
    QCOMPARE(notes[1], QStringLiteral("Comment: Die Antwort"));
  }

  // A picture that does not load puts no box before the room: the main
  // window tells it, and the show goes on with the next picture. In a plain
  // window the box stays.
  void failingPictureIsNoBoxForTheRoom_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("window") << "window";
    QTest::newRow("fullscreen") << "fullscreen";
    QTest::newRow("audience screen") << "audience";
  }
  void failingPictureIsNoBoxForTheRoom() {
    QFETCH(QString, where);
    AppRig rig;
    rig.Start();
    const std::string broken = rig.dir.File("kaputt.tga");
    WriteBytes(broken, "kein Bild");
    WriteBytes(rig.dir.File("drei.zvl"), ListText({rig.Picture(0), broken, rig.Picture(1)}));
    rig.app->OpenDocumentFile(rig.dir.File("drei.zvl"));
    if (where == "fullscreen") {
      QTest::keyClick(rig.Frame(), Qt::Key_F11);
      QTRY_VERIFY(!rig.Show().LayoutPending());
    }
    if (where == "audience") QVERIFY(Open(rig));
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QTest::keyClick(rig.View(), Qt::Key_Space);
    const std::string message = "<" + broken + ">\nBild kann nicht geladen werden!\n";
    QCOMPARE(rig.Show().Sequence().CurrentFile(), rig.Picture(1));
    if (where == "window") {
      QCOMPARE(rig.platform.boxes.size(), size_t(1));
      QVERIFY(rig.platform.boxes[0].text.rfind(message, 0) == 0);
      QVERIFY(rig.Frame()->NoticeText().isEmpty());
      return;
    }
    QVERIFY(rig.platform.boxes.empty());
    const QString notice = rig.Frame()->NoticeText();
    QVERIFY2(notice.startsWith(QStringLiteral("kaputt.tga: Bild kann nicht geladen werden!")), qPrintable(notice));
    QVERIFY(!notice.contains(QString::fromStdString(rig.dir.Path())));
    QVERIFY(rig.Status().rfind("<" + broken + "> Bild kann nicht geladen werden!", 0) == 0);
    // The notice is over the main window and asks for nothing.
    auto* label = rig.Frame()->findChild<QLabel*>(QStringLiteral("IDC_NOTICE"));
    QVERIFY(label && label->isVisible());
    QVERIFY(rig.Frame()->rect().contains(label->geometry()));
    QVERIFY(!QApplication::activeModalWidget());
    QTest::keyClick(rig.View(), Qt::Key_Escape);
    QVERIFY(rig.CountPixels(kPictureColours[1]) > 0);
  }

  void everyKeyWorksInEitherWindow() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    CAudienceWindow* audience = Open(rig);
    QVERIFY(audience);
    int covered = rig.CoveredCells();
    for (QWidget* target : {static_cast<QWidget*>(audience), static_cast<QWidget*>(rig.View())}) {
      for (Qt::Key key : {Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Right}) {
        QTest::keyClick(target, key);
        QCOMPARE(rig.CoveredCells(), --covered);
      }
      QTest::mouseClick(target, Qt::RightButton);
      QCOMPARE(rig.CoveredCells(), --covered);
      QTest::keyClick(target, Qt::Key_PageUp);
      QCOMPARE(rig.CoveredCells(), covered);
    }
    QVERIFY(AudienceShowsSurface(rig));

    // The caption shows for the audience, the black screen hides it there
    // while the presenter still sees the picture.
    QTest::keyClick(audience, Qt::Key_K);
    QVERIFY(rig.Presentation()->CaptionShown());
    QVERIFY(!AudienceShowsSurface(rig));
    QTest::keyClick(rig.View(), Qt::Key_K);
    QVERIFY(AudienceShowsSurface(rig));
    QTest::keyClick(rig.View(), Qt::Key_B);
    QVERIFY(rig.Presentation()->Blanked());
    const QImage black = audience->grab().toImage();
    QCOMPARE(black.pixelColor(black.width() / 2, black.height() / 2), QColor(Qt::black));
    QVERIFY(rig.Presentation()->PresenterNotes()[0].contains(QStringLiteral("Schwarz")));
    QTest::keyClick(audience, Qt::Key_Period);
    QVERIFY(!rig.Presentation()->Blanked());

    // ESC in the audience window uncovers and moves on, as in the main one.
    QTest::keyClick(audience, Qt::Key_Escape);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    // Accelerators work there too: F11 puts the presenter's window in fullscreen.
    QTest::keyClick(audience, Qt::Key_F11);
    QVERIFY(rig.Frame()->FullScreen());
    QVERIFY(rig.platform.boxes.empty());
  }

  void closedByTheWindowManagerReturnsTheShow() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    CAudienceWindow* audience = Open(rig);
    QVERIFY(audience);
    QPointer<CAudienceWindow> watch(audience);
    audience->close();
    QTRY_VERIFY(!watch);
    QVERIFY(!rig.Presentation()->Audience());
    QTRY_VERIFY(!rig.Show().LayoutPending());
    QCOMPARE(QSize(rig.Show().Surface().Width(), rig.Show().Surface().Height()), rig.View()->size());
    QVERIFY(!rig.Frame()->Action(ID_AUDIENCE_SCREEN)->isChecked());
  }

  // In a game the grid lies over the picture: resizing the main window, or
  // the audience screen, and back leaves the uncovered tiles and the points
  // as they were.
  void resizeRoundTripsKeepTilesAndPoints_data() {
    QTest::addColumn<bool>("audience");
    QTest::newRow("main window") << false;
    QTest::newRow("audience screen") << true;
  }
  void resizeRoundTripsKeepTilesAndPoints() {
    QFETCH(bool, audience);
    TwoTeamRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    QWidget* window = rig.Frame();
    if (audience) {
      CAudienceWindow* screen = Open(rig);
      QVERIFY(screen);
      window = screen;
    }
    for (int key = 0; key < 3; ++key) QTest::keyClick(rig.View(), Qt::Key_Space);
    const int points = rig.app->Game()->Game().PointsNow();
    QCOMPARE(points, 3 * 3 - 3);
    const std::vector<uint8_t> grid(rig.Show().Grid().Bytes(), rig.Show().Grid().Bytes() + kGridSide * kGridSide);
    const QSize before = window->size();
    for (const QSize& size : {QSize(500, 800), before, QSize(900, 200), before}) {
      const int width = rig.Show().Surface().Width();
      window->showNormal();
      window->resize(size);
      // The surface follows the window, and the picture is laid out anew.
      QTRY_VERIFY(rig.Show().Surface().Width() != width);
      QTRY_VERIFY(!rig.Show().LayoutPending());
      QCOMPARE(rig.app->Game()->Game().PointsNow(), points);
      QCOMPARE(std::vector<uint8_t>(rig.Show().Grid().Bytes(), rig.Show().Grid().Bytes() + kGridSide * kGridSide),
               grid);
    }
  }

  // The comment and the standings never lie over each other: while the
  // standings show, the comment gives way.
  void commentGivesWayToTheStandings() {
    TwoTeamRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    const auto shown = [&rig] { return rig.View()->grab().toImage(); };
    const QImage plain = shown();
    QTest::keyClick(rig.View(), Qt::Key_K);
    QVERIFY(shown() != plain);  // the comment is there
    QTest::keyClick(rig.View(), Qt::Key_T);
    const QImage standingsWithComment = shown();
    QTest::keyClick(rig.View(), Qt::Key_K);
    QCOMPARE(shown(), standingsWithComment);
    QVERIFY(standingsWithComment != plain);
  }

  void hostConsoleShowsWhileTheAudienceWatches() {
    TwoTeamRig rig;
    rig.Start();
    int64_t now = 1700000000;
    rig.app->Game()->clock = [&now] { return GameClock{now, static_cast<int>(now % 86400)}; };
    rig.app->OpenDocumentFile(CommentList(rig));
    HostConsoleData data;
    // Without the audience screen the main window shows the show as ever.
    QVERIFY(!rig.Presentation()->hostConsole(&data));
    QVERIFY(Open(rig));
    QVERIFY(rig.Presentation()->hostConsole(&data));
    const CoverComposer& composer = rig.Show().Composer();
    QCOMPARE(data.answer.size(), QSize(composer.PictureWidth(), composer.PictureHeight()));
    QVERIFY(!data.answer.isNull());
    QCOMPARE(data.answer.pixelColor(data.answer.width() / 2, data.answer.height() / 2),
             QColor(kPictureColours[0].r, kPictureColours[0].g, kPictureColours[0].b));
    QCOMPARE(data.comment, QStringLiteral("Die Antwort"));
    QCOMPARE(data.position, QStringLiteral("Bild 1 von 2"));
    QVERIFY(data.buzzed.isEmpty());
    QVERIFY(data.out.isEmpty());
    QVERIFY(data.playing);
    QCOMPARE(data.pointsNow, rig.Show().CoveredTiles());
    QCOMPARE(data.standings.size(), size_t{2});
    QVERIFY(data.hasNext);
    // The next picture as it is: it is smaller than the thumbnail.
    QCOMPARE(data.next.size(), QSize(16, 12));
    QCOMPARE(data.clock, QTime(0, 0).addSecs(static_cast<int>(now % 86400)));
    QCOMPARE(PresenterRightEdge(rig), kConsoleBackground);
    QVERIFY(rig.app->Game()->ConsoleTimer().isActive());

    // The time counts from the picture's arrival; fewer covered cells,
    // fewer points.
    now += 100;
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QVERIFY(rig.Presentation()->hostConsole(&data));
    QCOMPARE(data.secondsOnPicture, 100);
    QCOMPARE(data.pointsNow, rig.Show().CoveredTiles());
    // Who buzzed, and who is out after a wrong answer.
    QVERIFY(rig.app->Router().Run(ID_GAME_BUZZ1));
    QVERIFY(rig.Presentation()->hostConsole(&data));
    QCOMPARE(data.buzzed, QStringLiteral("Gedrückt: Team Rot"));
    QTest::keyClick(rig.View(), Qt::Key_F);
    QVERIFY(rig.Presentation()->hostConsole(&data));
    QVERIFY(data.buzzed.isEmpty());
    QCOMPARE(data.out, QStringLiteral("Raus: Team Rot"));

    // The award leads the standings; the show moves on to the last picture
    // while the room still sees this one whole, and so does the console:
    // the answer, the points it gave, its time, and the last one as next.
    const int points = data.pointsNow;
    QTest::keyClick(rig.View(), Qt::Key_2);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    now += 7;
    QVERIFY(rig.Presentation()->hostConsole(&data));
    QCOMPARE(data.standings.size(), size_t{2});
    QCOMPARE(data.standings[0].points, rig.app->Game()->Game().Score().Total(2));
    QCOMPARE(data.standings[0].points, points);
    QCOMPARE(data.standings[1].points, 0);
    QCOMPARE(data.secondsOnPicture, 107);
    QCOMPARE(data.answer.pixelColor(data.answer.width() / 2, data.answer.height() / 2),
             QColor(kPictureColours[0].r, kPictureColours[0].g, kPictureColours[0].b));
    QCOMPARE(data.comment, QStringLiteral("Die Antwort"));
    QCOMPARE(data.pointsNow, points);
    QVERIFY(data.hasNext);
    QCOMPARE(data.next.size(), QSize(16, 12));
    now += 3;
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QVERIFY(rig.Presentation()->hostConsole(&data));
    QCOMPARE(data.secondsOnPicture, 0);
    QCOMPARE(data.position, QStringLiteral("Bild 2 von 2"));
    QVERIFY(data.comment.isEmpty());
    QVERIFY(!data.hasNext);
    QVERIFY(data.next.isNull());
    QCOMPARE(data.answer.size(), QSize(composer.PictureWidth(), composer.PictureHeight()));
    QCOMPARE(data.answer.pixelColor(data.answer.width() / 2, data.answer.height() / 2),
             QColor(kPictureColours[1].r, kPictureColours[1].g, kPictureColours[1].b));
    QCOMPARE(PresenterRightEdge(rig), kConsoleBackground);

    // Closed, the main window shows the show again.
    rig.Frame()->Action(ID_AUDIENCE_SCREEN)->trigger();
    QVERIFY(!rig.Presentation()->hostConsole(&data));
    QTRY_VERIFY(!rig.Show().LayoutPending());
    QVERIFY(rig.WidgetShowsSurface());
  }

  void withoutTeamsThePresenterSeesThePicture() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(CommentList(rig));
    QVERIFY(Open(rig));
    HostConsoleData data;
    QVERIFY(!rig.Presentation()->hostConsole(&data));
    QVERIFY(PresenterRightEdge(rig) != kConsoleBackground);
    QVERIFY(!rig.app->Game()->ConsoleTimer().isActive());
    QCOMPARE(rig.Presentation()->PresenterNotes().size(), 2);
  }

  void comesBackOnItsMonitorAfterARestart() {
    AppRig rig;
    rig.Start();
    QVERIFY(Open(rig));
    rig.Restart();
    CAudienceWindow* audience = rig.Presentation()->Audience();
    QVERIFY(audience);
    QCOMPARE(audience->screen()->geometry(), kAudienceScreen);
    const WindowPlacement stored = ReadWindowPlacement(*rig.store, kAudienceKey);
    QCOMPARE(stored.monitor, audience->screen()->name().toStdString());
    QVERIFY(stored.shown);

    // Closed at the end: closed at the next start, the monitor still known.
    rig.Frame()->Action(ID_AUDIENCE_SCREEN)->trigger();
    rig.Restart();
    QVERIFY(!rig.Presentation()->Audience());
    QCOMPARE(ReadWindowPlacement(*rig.store, kAudienceKey).monitor, stored.monitor);
  }
};

int main(int argc, char** argv) {
  // The offscreen platform with a presenter's monitor and a projector.
  char path[] = "/tmp/zorvik-screens-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 1;
  const std::string json =
      "{\"screens\": [{\"name\": \"Beamer\", \"x\": 1024, \"y\": 0, \"width\": 640, \"height\": 480},"
      " {\"name\": \"Presenter\", \"x\": 0, \"y\": 0, \"width\": 1024, \"height\": 768}]}";
  const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
  close(fd);
  if (!written) return 1;
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path);
  QApplication app(argc, argv);
  unlink(path);
  AudienceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "audience_test.moc"

// The quiz game in the program: the keys in the show's window award a
// picture, take it back, show it without points, hold the automatic run for
// a buzz and let it go on; the banner, the scoreboard and the final
// standings; the saved game offered again when its list starts once more;
// and without teams none of these keys does anything.
#include <stdlib.h>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

#include "app/game_commands.h"
#include "game/game_save.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

// Seconds since midnight: 43200 + 2040 + 56 = 45296. The results files below must show it as
// 12:34:56.
constexpr int kAt = 12 * 3600 + 34 * 60 + 56;  // 12:34:56
// The UTF-8 byte order mark. Results files are compared byte for byte, so this mark, the header
// and the CRLF line ends all count.
const char kBom[] = "\xEF\xBB\xBF";
const char kHeader[] = "Bild;Datei;Team;Punkte;Zeit\r\n";

// An application rig with the game's data in the test's folder, a fixed
// clock, and `spiel` as the [SPIEL] section of its settings.
struct GameRig : AppRig {
  // The base class is built first, so `dir` is usable here. Both the data folder and the settings
  // file have to be in place before Start().
  explicit GameRig(const std::string& spiel) {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    WriteBytes(dir.File("Zorvik.cfg"), ConfigText(3, 3, kDelay) + spiel);
  }
  // The variable belongs to the whole process, so it is removed before the next test builds its
  // rig.
  ~GameRig() { unsetenv("XDG_DATA_HOME"); }
  void StartGame() {
    Start();
    // Set before a list is opened, so that times are predictable: the first value comes back in
    // the resume question, the second in the time column of the results.
    Game()->clock = [] { return GameClock{1700000000, kAt}; };
  }
  GameCommands* Game() { return app->Game(); }
  void Key(Qt::Key key) { QTest::keyClick(View(), key); }
  // Cuts the four characters of ".zvl" and adds the suffix: "quiz.zvl" gives
  // "quiz-Ergebnisse.csv". Tests take an empty string to mean that no results were written.
  std::string Results(const std::string& list) {
    return ReadBytes(list.substr(0, list.size() - 4) + "-Ergebnisse.csv");
  }
};

// No team names are set, so the tests expect the built-in ones, Team Rot for 1 and Team Blau for
// 2. A and L are the buzzers.
const char kTwoTeams[] = "[SPIEL]\nteams=2\nbuzzer1=A\nbuzzer2=L\n";

// What the show shows and where it stands.
struct ShowState {
  // Byte copies, not references into the show, so a state taken before a key press can be compared
  // with the one after it.
  std::vector<uint8_t> grid, surface;
  int index;
  uint64_t serial;
  bool held;
  bool operator==(const ShowState& o) const {
    return grid == o.grid && surface == o.surface && index == o.index && serial == o.serial && held == o.held;
  }
};

ShowState StateOf(AppRig& rig) {
  const DrawSurface& s = rig.Show().Surface();
  // The values follow the order of ShowState's fields, because this is aggregate initialisation.
  // The surface is copied by stride times height, row padding included, and the cast widens the
  // product before it is multiplied.
  return {std::vector<uint8_t>(rig.Show().Grid().Bytes(), rig.Show().Grid().Bytes() + kGridSide * kGridSide),
          std::vector<uint8_t>(s.Bits(), s.Bits() + static_cast<size_t>(s.Stride()) * s.Height()),
          rig.Show().Sequence().Index(), rig.Show().PictureSerial(), rig.Show().RunHeld()};
}

}  // namespace

// Each test builds a rig of its own, so no score or banner carries over. Team numbers count from 1
// in Score().Total(), while command ids are offsets from the first team: ID_GAME_TEAM1 + 1 is team
// 2.
class GameTest : public QObject {
  Q_OBJECT

 private slots:
  void awardKeyGivesThePictureAndBackspaceTakesItBack() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    const std::string list = rig.MakeList("quiz.zvl", 2);
    rig.app->OpenDocumentFile(list);
    // Read before the key is pressed: the award is worth the tiles still covered, and it also
    // uncovers the picture.
    const int covered = rig.Show().CoveredTiles();
    QVERIFY(covered > 0);
    rig.Key(Qt::Key_2);
    QCOMPARE(rig.Game()->Game().Score().Total(2), covered);
    // Shown whole, the show waits for the next picture.
    QVERIFY(rig.Show().ShownWhole() || !rig.Show().Prepared());
    const QString plus = QStringLiteral("Team Blau +%1").arg(covered);
    QCOMPARE(rig.Game()->Signs().banner, plus);
    QCOMPARE(rig.Game()->Signs().bannerColour, QColor(0x19, 0x76, 0xD2));
    QCOMPARE(rig.Results(list), std::string(kBom) + kHeader + "1;" + rig.Picture(0) + ";Team Blau;" +
                                    std::to_string(covered) + ";12:34:56\r\n");
    // The banner goes after two and a half seconds.
    QVERIFY(rig.Game()->BannerTimer().isActive());
    QCOMPARE(rig.Game()->BannerTimer().interval(), 2500);
    rig.Key(Qt::Key_Backspace);
    QCOMPARE(rig.Game()->Game().Score().Total(2), 0);
    QCOMPARE(rig.Game()->Signs().banner, QStringLiteral("Team Blau -%1").arg(covered));
    // Taking back the only award leaves a file with just the mark and the header; the file itself
    // stays.
    QCOMPARE(rig.Results(list), std::string(kBom) + kHeader);
    // Called directly, so the test need not wait for the timer.
    rig.Game()->ExpireBanner();
    QVERIFY(rig.Game()->Signs().banner.isEmpty());
  }

  // 2, Backspace, 1: the picture goes to Team Rot at the points of the
  // first award, and the results say so.
  void undoThenAwardAnotherTeam() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    const std::string list = rig.MakeList("quiz.zvl", 2);
    rig.app->OpenDocumentFile(list);
    // The first picture comes fully covered, 3 x 3 tiles over the picture.
    QCOMPARE(rig.Show().CoveredTiles(), 9);
    rig.Key(Qt::Key_Space);
    // Counted again after the forward step, because the award is worth what is covered when 2 is
    // pressed. By the time 1 is pressed the picture has been opened, yet Team Rot must still get
    // this count.
    const int covered = rig.Show().CoveredTiles();
    rig.Key(Qt::Key_2);
    rig.Key(Qt::Key_Backspace);
    rig.Key(Qt::Key_1);
    QCOMPARE(rig.Game()->Game().Score().Total(1), covered);
    QCOMPARE(rig.Game()->Game().Score().Total(2), 0);
    QCOMPARE(rig.Results(list), std::string(kBom) + kHeader + "1;" + rig.Picture(0) + ";Team Rot;" +
                                    std::to_string(covered) + ";12:34:56\r\n");
  }

  // The correction command of a team, from its menu item and its key, asks
  // for the points and writes a line of its own.
  void correctionFromMenuAndKey() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    const std::string list = rig.MakeList("quiz.zvl", 2);
    rig.app->OpenDocumentFile(list);
    std::vector<int> asked;
    int answer = -4;
    // Takes the place of the question to the host. The return value says whether the points count,
    // and `answer` is captured by reference, so each later assignment changes the next reply: -4,
    // then 7, then 0 for a cancel.
    rig.Game()->askCorrection = [&](int team, int* points) {
      asked.push_back(team);
      *points = answer;
      return answer != 0;
    };
    QVERIFY(rig.app->Router().IsEnabled(ID_GAME_CORRECT1 + 1));
    rig.Frame()->Action(ID_GAME_CORRECT1 + 1)->trigger();
    QCOMPARE(rig.Game()->Game().Score().Total(2), -4);
    QCOMPARE(rig.Game()->Signs().banner, QStringLiteral("Team Blau -4"));
    answer = 7;
    QTest::keyClick(rig.View(), Qt::Key_1, Qt::ControlModifier);
    answer = 0;  // cancelled: nothing
    QVERIFY(rig.app->Router().Run(ID_GAME_CORRECT1 + 1));
    // The cancelled third question is asked too, but it leaves no points and no line in the
    // results.
    QCOMPARE(asked, (std::vector<int>{2, 1, 2}));
    QCOMPARE(rig.Game()->Game().Score().Total(1), 7);
    QCOMPARE(rig.Results(list), std::string(kBom) + kHeader + "1;Korrektur;Team Blau;-4;12:34:56\r\n" +
                                    "1;Korrektur;Team Rot;7;12:34:56\r\n");
    QVERIFY(!rig.app->Router().IsEnabled(ID_GAME_CORRECT1 + 2));  // team 3 does not play
  }

  void viewPaintsTheBannerInTheTeamColour() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    const QColor blue(0x19, 0x76, 0xD2);
    auto bluePixels = [&] {
      // Converted to a format without alpha, so every pixel is opaque and can equal the opaque
      // `blue` exactly.
      const QImage shown = rig.View()->grab().toImage().convertToFormat(QImage::Format_RGB888);
      int n = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) n += shown.pixelColor(x, y) == blue;
      return n;
    };
    // The baseline: nothing in the window has this blue beforehand, so pixels found after the
    // award come from the banner.
    QCOMPARE(bluePixels(), 0);
    rig.Key(Qt::Key_2);
    QVERIFY(bluePixels() > 0);
    rig.Game()->ExpireBanner();
    QCOMPARE(bluePixels(), 0);
    QVERIFY(rig.WidgetShowsSurface());
  }

  void bannerGoesWithTheNextPicture() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    rig.Key(Qt::Key_1);
    QVERIFY(!rig.Game()->Signs().banner.isEmpty());
    // With the first picture already awarded, one forward key moves on to the second, and the
    // banner goes without its timer having run out.
    rig.Key(Qt::Key_Space);
    QCOMPARE(rig.Show().Sequence().Index(), 1);
    QVERIFY(rig.Game()->Signs().banner.isEmpty());
  }

  void zeroShowsThePictureWithoutPoints() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    const std::string list = rig.MakeList("quiz.zvl", 2);
    rig.app->OpenDocumentFile(list);
    // The picture is opened as by an award, but neither the history nor the banner records
    // anything.
    rig.Key(Qt::Key_0);
    QCOMPARE(rig.CountPixels(kCoverColour), 0);
    QVERIFY(rig.Game()->Game().Score().History().empty());
    QVERIFY(rig.Game()->Signs().banner.isEmpty());
    // No award, no results file.
    QVERIFY(rig.Results(list).empty());
    // A picture shown whole takes no award.
    rig.Key(Qt::Key_1);
    QVERIFY(rig.Game()->Game().Score().History().empty());
  }

  void buzzerHoldsTheRunAndWrongLetsItGoOn() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 1));
    // The run has to be on before the buzz, since the buzz holds a run and does not end it:
    // AutoRunning() stays true while RunHeld() is true.
    rig.Show().OnAutoRun();
    const int covered = rig.CoveredCells();
    rig.Key(Qt::Key_A);
    QVERIFY(rig.Show().RunHeld());
    QCOMPARE(rig.Game()->Signs().banner, QStringLiteral("Team Rot"));
    rig.Tick();
    QCOMPARE(rig.CoveredCells(), covered);
    QVERIFY(rig.Show().AutoRunning());
    // Team 2 cannot buzz over the holder.
    rig.Key(Qt::Key_L);
    QCOMPARE(rig.Game()->Signs().banner, QStringLiteral("Team Rot"));
    rig.Key(Qt::Key_F);
    QVERIFY(!rig.Show().RunHeld());
    QVERIFY(rig.Game()->Signs().banner.isEmpty());
    rig.Tick();
    // The tick during the hold uncovered nothing and the first one after F uncovers one cell, so
    // the held tick is not made up for later.
    QCOMPARE(rig.CoveredCells(), covered - 1);
  }

  void scoreboardKeyTogglesTheStandings() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    const int covered = rig.Show().CoveredTiles();
    rig.Key(Qt::Key_2);
    rig.Key(Qt::Key_T);
    // A copy taken while the board is up. The rows come by rank, not by team number: team 2 has
    // the only points and so stands in row 0.
    const GameSigns signs = rig.Game()->Signs();
    QVERIFY(signs.scoreboard);
    QVERIFY(!signs.final);
    QCOMPARE(signs.rows.size(), size_t(2));
    QCOMPARE(signs.rows[0].name, QStringLiteral("Team Blau"));
    QCOMPARE(signs.rows[0].points, covered);
    QCOMPARE(signs.rows[0].rank, 1);
    QCOMPARE(signs.rows[1].points, 0);
    rig.Key(Qt::Key_T);
    QVERIFY(!rig.Game()->Signs().scoreboard);
  }

  // The award on the last picture leaves the answer standing; the next
  // forward key brings the final standings, the one after the message.
  void finalStandingsComeBeforeTheEndMessage() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 1));
    bool finalShown = false;
    // The signs are read while the message is being shown, which proves that the final standings
    // are already up at that moment.
    rig.platform.onBox = [&](const RecordedBox& box) {
      if (box.text == kMsgEndOfList) finalShown = rig.Game()->Signs().scoreboard && rig.Game()->Signs().final;
    };
    const size_t before = rig.platform.boxes.size();
    rig.Key(Qt::Key_1);
    QCOMPARE(rig.platform.boxes.size(), before);
    QVERIFY(!rig.Game()->Signs().final);
    rig.Key(Qt::Key_Space);
    QCOMPARE(rig.platform.boxes.size(), before);
    QVERIFY(rig.Game()->Signs().final);
    rig.Key(Qt::Key_Space);
    QCOMPARE(rig.platform.boxes.size(), before + 1);
    QVERIFY(finalShown);
    // The callback refers to the local `finalShown`, which is destroyed before the rig, so it is
    // detached once it has done its work.
    rig.platform.onBox = nullptr;
    // The game is over: it is not offered again.
    const size_t boxes = rig.platform.boxes.size();
    rig.app->OpenDocumentFile(rig.Show().Sequence().ListPath());
    QCOMPARE(rig.platform.boxes.size(), boxes);
  }

  void secondStartOffersTheSavedGame_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  // An award on the first of three pictures leaves an unfinished game behind. Yes brings back its
  // points and goes on at the second picture, index 1; No starts at index 0 with no points.
  void secondStartOffersTheSavedGame() {
    QFETCH(bool, yes);
    GameRig rig(kTwoTeams);
    rig.StartGame();
    const std::string list = rig.MakeList("quiz.zvl", 3);
    rig.app->OpenDocumentFile(list);
    const int covered = rig.Show().CoveredTiles();
    rig.Key(Qt::Key_1);
    const size_t boxes = rig.platform.boxes.size();
    // The reply must be waiting beforehand, because the question comes up inside
    // OpenDocumentFile().
    rig.platform.answers = {yes ? MsgResult::Yes : MsgResult::No};
    rig.app->OpenDocumentFile(list);
    QCOMPARE(rig.platform.boxes.size(), boxes + 1);
    QCOMPARE(rig.platform.boxes.back().text, ResumeQuestion(int64_t(1700000000)));
    QCOMPARE(rig.platform.boxes.back().buttons, MsgButtons::YesNo);
    QCOMPARE(rig.Game()->Game().Score().Total(1), yes ? covered : 0);
    QCOMPARE(rig.Show().Sequence().Index(), yes ? 1 : 0);
  }

  void settingsCommandStartsAGame() {
    GameRig rig("");
    rig.StartGame();
    QVERIFY(!rig.app->Router().IsEnabled(ID_GAME_TEAM1));
    // Queued before the command runs: Run() does not return while the modal dialog is open, so
    // only the dialog's own event loop can fire this timer. Accepting the dialog lets Run()
    // return.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Spiel"));
      dialog->findChild<QLineEdit*>("IDC_TEAMS")->setText("3");
      dialog->accept();
    });
    QVERIFY(rig.app->Router().Run(ID_GAME_SETTINGS));
    QCOMPARE(rig.Game()->Teams(), 3);
    // Offset 2 is the third team, the last one playing; offset 3 would be a fourth.
    QVERIFY(rig.app->Router().IsEnabled(ID_GAME_TEAM1 + 2));
    QVERIFY(!rig.app->Router().IsEnabled(ID_GAME_TEAM1 + 3));
    QVERIFY(ReadBytes(rig.dir.File("Zorvik.cfg")).find("teams=3") != std::string::npos);
  }

  void menuFollowsTheTeamCount() {
    GameRig rig(kTwoTeams);
    rig.StartGame();
    // Goes through every team the menu can hold: 1 and 2 are enabled, those above are not, even
    // before a list is open.
    for (int team = 1; team <= kMaxTeams; ++team)
      QCOMPARE(rig.app->Router().IsEnabled(ID_GAME_TEAM1 + team - 1), team <= 2);
    for (int id : {ID_GAME_NOBODY, ID_GAME_UNDO, ID_GAME_WRONG, ID_GAME_SCORES, ID_GAME_SETTINGS})
      QVERIFY(rig.app->Router().IsEnabled(id));
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    const int covered = rig.Show().CoveredTiles();
    // The menu command must award the same points as the team's key does.
    QVERIFY(rig.app->Router().Run(ID_GAME_TEAM1 + 1));
    QCOMPARE(rig.Game()->Game().Score().Total(2), covered);
  }

  void withoutTeamsTheKeysDoNothing_data() {
    QTest::addColumn<int>("key");
    // The key goes into the table as an int to match the column type and is cast back when
    // pressed; its readable name labels the row.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_6, Qt::Key_0, Qt::Key_Backspace, Qt::Key_F, Qt::Key_T, Qt::Key_A})
      QTest::newRow(QKeySequence(key).toString().toUtf8().constData()) << int(key);
  }
  void withoutTeamsTheKeysDoNothing() {
    QFETCH(int, key);
    // Buzzers and names set, but no teams playing.
    GameRig rig("[SPIEL]\nteams=0\nbuzzer1=A\n");
    rig.StartGame();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    // With the run on, a key that wrongly held it would show up in the `held` field of the state.
    // The state is therefore taken only after this call.
    rig.Show().OnAutoRun();
    const ShowState before = StateOf(rig);
    const size_t boxes = rig.platform.boxes.size();
    rig.Key(Qt::Key(key));
    QVERIFY(StateOf(rig) == before);
    QCOMPARE(rig.platform.boxes.size(), boxes);
    const GameSigns signs = rig.Game()->Signs();
    QVERIFY(signs.banner.isEmpty() && !signs.scoreboard);
    QVERIFY(!rig.app->Router().IsEnabled(ID_GAME_TEAM1));
    QVERIFY(!rig.app->Router().IsEnabled(ID_GAME_SCORES));
  }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(GameTest)
#include "game_test.moc"

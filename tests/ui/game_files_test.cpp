// The quiz game's files and settings as the host meets them: a buzzer key a
// command is bound to taken out of a hand-edited Zorvik.cfg with a message,
// results that go elsewhere or cannot be written told at once, and a
// second window on a list that is already played.
#include <stdlib.h>
#include <QtTest>

#include "app/bound_keys.h"
#include "app/game_commands.h"
#include "base/make_folder.h"
#include "commands/key_bindings.h"
#include "game/game_save.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

struct GameRig : AppRig {
  explicit GameRig(const std::string& spiel) {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    WriteBytes(dir.File("Zorvik.cfg"), ConfigText(3, 3, kDelay) + spiel);
  }
  ~GameRig() { unsetenv("XDG_DATA_HOME"); }
  GameCommands* Game() { return app->Game(); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const RecordedBox& box : platform.boxes) texts.push_back(box.text);
    return texts;
  }
  bool Told(const std::string& part) const {
    for (const RecordedBox& box : platform.boxes)
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

class GameFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void keysBoundToCommandsAreKnown() {
    const struct {
      const char* key;
      bool bound;
    } cases[] = {
        {"K", true},     {"B", true},    {".", true},    {"Return", true}, {"Enter", true},   {"PgDown", true},
        {"Right", true}, {"Left", true}, {"PgUp", true}, {"F5", true},     {"F11", true},     {"Esc", true},
        {"Space", true}, {"1", true},    {"0", true},    {"F", true},      {"T", true},       {"Backspace", true},
        {"A", false},    {"L", false},   {"F2", false},  {"Q", false},     {"Ctrl+K", false}, {"", false},
    };
    for (const auto& c : cases) QVERIFY2(KeyBoundToCommand(KeyBindings(), c.key) == c.bound, c.key);
  }

  void boundBuzzerOfAHandEditedConfigIsIgnoredWithAMessage() {
    GameRig rig("[SPIEL]\nteams=3\nbuzzer1=K\nbuzzer2=L\nbuzzer3=Return\nbuzzer4=B\n");
    rig.Start();
    const GameSettings& s = rig.Game()->Game().Settings();
    QCOMPARE(s.team[0].buzzer, std::string());
    QCOMPARE(s.team[1].buzzer, std::string("L"));
    QCOMPARE(s.team[2].buzzer, std::string());
    // Told when the list starts, once per buzzer of a playing team.
    QVERIFY(rig.platform.boxes.empty());
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    QCOMPARE(rig.Boxes(), (std::vector<std::string>{
                              "Die Buzzer-Taste K von Team Rot in Zorvik.cfg gehört schon zu einem Befehl und wird "
                              "nicht verwendet.",
                              "Die Buzzer-Taste Return von Team Grün in Zorvik.cfg gehört schon zu einem Befehl und "
                              "wird nicht verwendet."}));
    rig.platform.boxes.clear();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    QVERIFY(rig.platform.boxes.empty());
  }

  void resultsWrittenElsewhereAreToldWithTheirPlace() {
    GameRig rig("[SPIEL]\nteams=2\n");
    rig.Start();
    const std::string list = rig.MakeList("quiz.zvl", 2);
    QVERIFY(MakeFolderTree(rig.dir.File("quiz-Ergebnisse.csv")));
    rig.app->OpenDocumentFile(list);
    QTest::keyClick(rig.View(), Qt::Key_1);
    QCOMPARE(rig.Game()->Game().Score().History().size(), size_t{1});
    const std::string written = rig.Game()->Game().ResultsPath();
    QVERIFY(written.find(rig.dir.File("data/zorvik3/")) == 0);
    QVERIFY2(rig.Told("Sie stehen in:\n" + written), rig.Boxes().empty() ? "" : rig.Boxes()[0].c_str());
  }

  void aListPlayedInAnotherWindowIsRefused() {
    GameRig rig("[SPIEL]\nteams=2\n");
    rig.Start();
    const std::string list = rig.MakeList("quiz.zvl", 2);
    // Another window of the program holds the list.
    QuizGame other(nullptr, rig.dir.File("data/zorvik3"));
    GameSettings two;
    two.teams = 2;
    other.SetSettings(two);
    other.StartList(list);
    QVERIFY(other.Playing());
    rig.app->OpenDocumentFile(list);
    QVERIFY(rig.Told("Diese Bilderliste wird schon in einem anderen Fenster gespielt:\n" + list));
    QVERIFY(!rig.Game()->Playing());
    // Its keys have their old meaning: "1" awards nothing.
    QTest::keyClick(rig.View(), Qt::Key_1);
    QVERIFY(rig.Game()->Game().Score().History().empty());
  }
};

QTEST_MAIN(GameFilesTest)
#include "game_files_test.moc"

// The named commands in the window: every command of the table against the
// menus, the accelerators and the keys the show's windows react to; the
// section [TASTEN] (rebound, unbound, clashing, unknown); and the last award
// of a game on disk while the end message is still open.
#include <stdlib.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "app/command_table.h"
#include "app/game_commands.h"
#include "app/key_commands.h"
#include "commands/key_bindings.h"
#include "game/data_folder.h"
#include "game/game_save.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

// Looks one level deep, at the direct entries of the menu bar's menus, and gives the first match;
// an entry in a submenu is not found. nullptr is an expected answer too: it is compared with
// whether the command has a menu text.
QAction* MenuAction(CMainFrame* frame, int id) {
  for (QAction* top : frame->menuBar()->actions())
    if (QMenu* menu = top->menu())
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->data().toInt() == id) return a;
  return nullptr;
}

// The window-wide action that has `key` as its shortcut.
int AcceleratorOf(CMainFrame* frame, const std::string& key) {
  // Compared as key sequences, not as text, so the spelling in the table need not be the one Qt
  // prints. 0 means no action has the key, which works because the table test requires a nonzero
  // id of every command.
  for (QAction* a : frame->actions())
    if (a->shortcut() == QKeySequence(QString::fromStdString(key))) return a->data().toInt();
  return 0;
}

// The key as a press in a show window would bring it.
std::string Pressed(const std::string& key) {
  // Just the first combination counts: "Shift+Esc" becomes Key_Escape with the Shift modifier. The
  // event carries no text, so KeyText has to work from key and modifiers.
  const QKeyCombination combination = QKeySequence(QString::fromStdString(key))[0];
  const QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  return KeyText(event);
}

// Writes the settings before Start() is called, with `more` appended to the common ones, so it has
// to open with its own section header. The destructor clears the variable so that no later test
// inherits a data folder inside this rig's directory.
struct KeysRig : AppRig {
  explicit KeysRig(const std::string& more) {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    WriteBytes(dir.File("Zorvik.cfg"), ConfigText(3, 3, kDelay) + more);
  }
  ~KeysRig() { unsetenv("XDG_DATA_HOME"); }
  void Key(Qt::Key key) { QTest::keyClick(View(), key); }
  bool Enabled(const Command& c) { return app->Router().IsEnabled(CommandIdOf(c.name)); }
};

// The expectation, worked out from the table's rule and the team count alone, to hold against the
// router and the menu. For TeamPlays with two teams, arg 2 is enabled and arg 3 is not.
bool EnabledByRule(const Command& c, int teams) {
  switch (c.row->enabled) {
    case CommandEnabled::Always:
      return true;
    case CommandEnabled::Playing:
      return teams > 0;
    case CommandEnabled::TeamPlays:
      return c.arg <= teams;
    case CommandEnabled::Never:
      return false;
  }
  return false;
}

}  // namespace

// Each test builds its own rig, so bindings from one [TASTEN] section do not reach the next test.
// A slot ending in _data supplies the rows for the slot of the same name.
class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyCommandIsInItsMenuAndOnItsKeys_data() {
    QTest::addColumn<int>("teams");
    QTest::newRow("no game") << 0;
    QTest::newRow("two teams") << 2;
  }
  void everyCommandIsInItsMenuAndOnItsKeys() {
    QFETCH(int, teams);
    // Both buzzer keys are set even in the row without teams, which shows that a configured buzzer
    // stays unbound when its team does not play.
    KeysRig rig("[SPIEL]\nteams=" + std::to_string(teams) + "\nbuzzer1=A\nbuzzer2=L\n");
    rig.Start();
    // Taken by reference on purpose: the check below compares addresses with CommandOfId, and a
    // copy would fail it.
    for (const Command& c : AllCommands()) {
      const int id = CommandIdOf(c.name);
      QVERIFY2(id != 0 && CommandOfId(id) == &c, c.name.c_str());
      QAction* item = MenuAction(rig.Frame(), id);
      // Works both ways: a command with a text must have an entry, one without must not.
      QCOMPARE(item != nullptr, !c.Text().empty());
      if (item) QCOMPARE(item->text().toStdString(), MenuTextWithKey(c, rig.app->Bindings()));
      QVERIFY2(rig.Enabled(c) == EnabledByRule(c, teams), c.name.c_str());
      if (item) QCOMPARE(item->isEnabled(), EnabledByRule(c, teams));
      for (const std::string& key : c.defaultKeys) {
        // Window-wide keys are shortcuts of the frame's actions; the others are looked up by the
        // show windows' key input.
        if (c.row->scope == KeyScope::Window)
          QVERIFY2(AcceleratorOf(rig.Frame(), key) == id, (c.name + " " + key).c_str());
        else
          QVERIFY2(rig.app->KeyInput().CommandOf(Pressed(key)) == id, (c.name + " " + key).c_str());
      }
    }
    // The buzzers of the playing teams, from the game's settings.
    QCOMPARE(rig.app->KeyInput().CommandOf(Pressed("A")), teams ? int(ID_GAME_BUZZ1) : 0);
    QCOMPARE(rig.app->KeyInput().CommandOf(Pressed("L")), teams ? int(ID_GAME_BUZZ1 + 1) : 0);
    // The keypad's keys are the main ones; Shift alone does not change a key.
    const QKeyEvent keypad(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(KeyText(keypad), std::string("Enter"));
    QCOMPARE(rig.app->KeyInput().CommandOf(Pressed("Shift+Esc")), int(ID_REVEAL_ALL));
    // Unlike Shift, Ctrl does count: Space is bound, Ctrl+Space finds nothing.
    QCOMPARE(rig.app->KeyInput().CommandOf(Pressed("Ctrl+Space")), 0);
    QVERIFY(rig.platform.boxes.empty());
  }

  void reboundKeyUncoversAndTheOldOneNoLonger() {
    // A line replaces the command's whole default list, so Space goes although it is not
    // mentioned. Key names may be in lower case, and an empty value unbinds.
    KeysRig rig("[TASTEN]\nteil=X,pgdown\nkommentar=\n");
    rig.Start();
    QVERIFY(rig.platform.boxes.empty());
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    const int covered = rig.CoveredCells();
    rig.Key(Qt::Key_Space);
    QCOMPARE(rig.CoveredCells(), covered);
    rig.Key(Qt::Key_X);
    QCOMPARE(rig.CoveredCells(), covered - 1);
    rig.Key(Qt::Key_PageDown);
    QCOMPARE(rig.CoveredCells(), covered - 2);
    // Unbound: K no longer brings the caption.
    rig.Key(Qt::Key_K);
    QVERIFY(!rig.Presentation()->CaptionShown());
    // The menu shows the key in force.
    QCOMPARE(rig.app->KeyInput().CommandOf("Space"), 0);
    // Of the two keys X and pgdown the menu names the first.
    QCOMPARE(MenuAction(rig.Frame(), ID_REVEAL_NEXT)->text(),
             QString::fromUtf8("&Nächstes Teilbild aufdecken\tX"));
  }

  void reboundAcceleratorMovesItsShortcut() {
    KeysRig rig("[TASTEN]\nvollbild=F12\n");
    rig.Start();
    QCOMPARE(AcceleratorOf(rig.Frame(), "F12"), int(ID_VIEW_FULLSCREEN));
    QCOMPARE(AcceleratorOf(rig.Frame(), "F11"), 0);
    QCOMPARE(MenuAction(rig.Frame(), ID_VIEW_FULLSCREEN)->text(), QStringLiteral("&Vollbild\tF12"));
  }

  // The automatic run's stop question and PAUSE follow their commands' keys.
  void reboundRevealAndPauseKeysStopAndHoldTheRun() {
    KeysRig rig("[TASTEN]\nganz=X\npause=P\n");
    rig.Start();
    // Queued before the trigger, as the run must be going on the very next line.
    rig.platform.files.push_back({rig.MakeList("zwei.zvl", 2)});
    MenuAction(rig.Frame(), ID_AUTO_START)->trigger();
    QVERIFY(rig.Show().AutoRunning());
    rig.Key(Qt::Key_Pause);
    QVERIFY(!rig.app->Keys().PauseActive());
    rig.Key(Qt::Key_P);
    QVERIFY(rig.app->Keys().PauseActive());
    rig.Key(Qt::Key_P);
    QVERIFY(!rig.app->Keys().PauseActive());
    // With "ganz" moved to X, Escape no longer registers as the stop key.
    rig.Key(Qt::Key_Escape);
    QVERIFY(!rig.app->Keys().EscapePressed());
    // The question comes with the key, not at the next tick.
    rig.platform.answers.push_back(MsgResult::Yes);
    // The answer has to be waiting by now, because the question is asked inside this key press.
    rig.Key(Qt::Key_X);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{kMsgAskStopAutoRun});
    QVERIFY(!rig.Show().AutoRunning());
    // A tick after the stop must not ask a second time.
    rig.Tick();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
  }

  void misunderstoodKeysAreReportedOnceAndIgnored_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("named");
    QTest::newRow("two commands on one key") << "teil=B\n" << QString::fromUtf8("„B“");
    QTest::newRow("unknown name") << "tiel=X\n" << QString::fromUtf8("„tiel“");
    QTest::newRow("unknown key") << "teil=Blitz\n" << QString::fromUtf8("„Blitz“");
  }
  void misunderstoodKeysAreReportedOnceAndIgnored() {
    QFETCH(QString, section);
    QFETCH(QString, named);
    KeysRig rig("[TASTEN]\n" + section.toStdString());
    rig.Start();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Warning);
    QVERIFY2(QString::fromStdString(rig.platform.boxes[0].text).contains(named), rig.platform.boxes[0].text.c_str());
    // The defaults stay: SPACE uncovers, B blanks.
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    const int covered = rig.CoveredCells();
    rig.Key(Qt::Key_Space);
    QCOMPARE(rig.CoveredCells(), covered - 1);
    rig.Key(Qt::Key_B);
    QVERIFY(rig.Presentation()->Blanked());
    // Still the one box from the start: neither opening a list nor pressing the keys repeats the
    // warning.
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
  }

  void lastAwardIsOnDiskWhileTheEndMessageIsOpen() {
    KeysRig rig("[SPIEL]\nteams=2\n");
    rig.Start();
    rig.app->Game()->clock = [] { return GameClock{1700000000, 12 * 3600}; };
    const std::string list = rig.MakeList("quiz.zvl", 1);
    rig.app->OpenDocumentFile(list);
    std::string results;
    GameState saved;
    bool savedThen = false;
    // Reads both files at the moment the end message comes up. Reading them after the key press
    // returns would also accept a save made once the message was closed.
    rig.platform.onBox = [&](const RecordedBox& box) {
      if (box.text != kMsgEndOfList) return;
      // Cuts off ".zvl": quiz.zvl gives quiz-Ergebnisse.csv.
      results = ReadBytes(list.substr(0, list.size() - 4) + "-Ergebnisse.csv");
      savedThen = ReadGame(GameDataFolder(), list, &saved);
    };
    // The list has a single picture, so this award to team 2 is also the game's last.
    rig.Key(Qt::Key_2);
    // The answer stands; the final standings, then the end message follow
    // the next forward keys.
    QVERIFY(rig.platform.boxes.empty());
    rig.Key(Qt::Key_Space);
    rig.Key(Qt::Key_Space);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{kMsgEndOfList});
    // The leading line break asks for a row after the first line; a header alone would not pass.
    QVERIFY2(results.find("\r\n1;") != std::string::npos, results.c_str());
    QVERIFY(results.find(";Team Blau;") != std::string::npos);
    // Stays false if the end message never came or the saved game could not be read.
    QVERIFY(savedThen);
    QVERIFY(saved.finished);
    QCOMPARE(saved.awards.size(), size_t(1));
    QCOMPARE(saved.awards[0].team, 2);
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"

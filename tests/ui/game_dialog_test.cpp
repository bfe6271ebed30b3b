// The game dialog "Spiel": its layout from its table, the settings from
// Zorvik.cfg in its fields, the team rows and the points field following
// the count and the rule, the checks on OK, and what OK writes to [SPIEL].
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/bound_keys.h"
#include "commands/key_bindings.h"
#include "control_table_check.h"
#include "dialog_rig.h"
#include "dialogs/colour_button.h"
#include "dialogs/game_settings_dlg.h"
#include "dialogs/key_field.h"
#include "game/points_rule.h"
#include "game/quiz_game.h"
#include "settings/ini_file.h"
#include "tests/support/test_seams_guard.h"
#include "window_flags.h"

using namespace dialog_test;

namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Joins stem and number, so "IDC_NAME" and 2 give "IDC_NAME2". The result points into the buffer
// and holds until the buffer is next changed.
const char* Numbered(const char* stem, int team, std::string* buffer) {
  *buffer = stem + std::to_string(team);
  return buffer->c_str();
}

// Equal means the same count, rule and points and, for all team slots, playing or not, the same
// name, colour and buzzer.
bool SameSettings(const GameSettings& a, const GameSettings& b) {
  if (a.teams != b.teams || a.rule != b.rule || a.points != b.points) return false;
  return std::equal(a.team.begin(), a.team.end(), b.team.begin(), [](const TeamSetup& x, const TeamSetup& y) {
    return x.name == y.name && x.colour == y.colour && x.buzzer == y.buzzer;
  });
}

// The file's text without its line ends' carriage returns.
std::string FileText(const std::string& path) {
  std::string text = ReadBytes(path);
  // Lets the tests compare with plain newlines whichever line ends the file was written with.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The dialog, shown and active, over the settings read from `dir`'s
// Zorvik.cfg, writing back to it.
struct GameRig {
  // The settings must be read before the dialog is built, since it fills its fields from them. The
  // dialog is shown without exec, so a test goes on running beside it and can read its result and
  // visibility after a click.
  explicit GameRig(const TempDir& dir) : store(nullptr, dir.File("Zorvik.cfg").c_str()) {
    ReadGameSettings(store, &settings);
    dialog = std::make_unique<CGameSettingsDlg>(nullptr, &settings, &platform, &store);
    dialog->show();
    // Focus and key tests need an active window. A constructor cannot fail a test by itself, so a
    // dialog that stays inactive is reported as a warning.
    QApplication::setActiveWindow(dialog.get());
    if (!QTest::qWaitForWindowActive(dialog.get())) qWarning("dialog not active");
  }
  template <class T>
  T* Named(const char* name) {
    return NamedControl<T>(dialog.get(), name);
  }
  QLineEdit* Edit(const char* name) { return Named<QLineEdit>(name); }
  // The three lookups by team share m_name as their buffer; each uses the name at once, before the
  // next call overwrites it.
  QLineEdit* Name(int team) { return Named<QLineEdit>(Numbered("IDC_NAME", team, &m_name)); }
  KeyField* Buzzer(int team) { return Named<KeyField>(Numbered("IDC_BUZZER", team, &m_name)); }
  ColourButton* Colour(int team) { return Named<ColourButton>(Numbered("IDC_COLOUR", team, &m_name)); }
  // Every control of the team's row, label first.
  QList<QWidget*> Row(int team) {
    QList<QWidget*> row;
    for (const char* stem : {"IDC_TEAM", "IDC_NAME", "IDC_COLOUR", "IDC_BUZZER_LABEL", "IDC_BUZZER", "IDC_NO_BUZZER"})
      row << Named<QWidget>(Numbered(stem, team, &m_name));
    return row;
  }
  // Not the opposite of RowDisabled: a row with some controls enabled and some disabled makes both
  // false, so a half-switched row fails either check.
  bool RowEnabled(int team) {
    const QList<QWidget*> row = Row(team);
    return std::all_of(row.begin(), row.end(), [](QWidget* w) { return w->isEnabled(); });
  }
  bool RowDisabled(int team) {
    const QList<QWidget*> row = Row(team);
    return std::none_of(row.begin(), row.end(), [](QWidget* w) { return w->isEnabled(); });
  }
  // A real mouse click, so the button must be enabled and the dialog's own OK handling runs.
  void PressOk() { QTest::mouseClick(Named<QPushButton>("IDOK"), Qt::LeftButton); }

  FakePlatform platform;
  CProcessSupport store;
  GameSettings settings;
  // Declared after the platform, store and settings it points to, so it is destroyed before them.
  std::unique_ptr<CGameSettingsDlg> dialog;

 private:
  std::string m_name;
};

// Every team plays, with buzzers and the fixed rule: every control enabled.
constexpr char kFullGame[] =
    "[SPIEL]\nteams=6\nregel=1\npunkte=25\nname1=Quizfüchse\nfarbe1=#102030\nbuzzer1=F1\n"
    "name2=Eulen\nbuzzer2=B\n";

}  // namespace

// Tests that need a settings file write it before they build a GameRig; the others start from the
// defaults of an empty directory.
class GameDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> m_dir;
  TestSeamsGuard m_seams;

  // Names the same path as GameRig's store, so a test can prepare the file and read back what OK
  // wrote. The file need not exist.
  std::string Cfg() const { return m_dir->File("Zorvik.cfg"); }

 private slots:
  void init() { m_dir = std::make_unique<TempDir>(); }
  // Runs after a failed test too, so write faults still set at that point do not reach the next
  // test.
  void cleanup() {
    m_seams.Restore();
    m_dir.reset();
  }

  void layoutFollowsItsTable() {
    // Six teams and the fixed rule leave no control disabled by the settings. TabOrder skips
    // disabled widgets while TableTabStops looks at the table's flags alone, so with fewer teams
    // the two lists would differ.
    WriteBytes(Cfg(), kFullGame);
    GameRig rig(*m_dir);
    const DialogUnits du(rig.dialog->font());
    QCOMPARE(rig.dialog->windowTitle(), QStringLiteral("Spiel"));
    QCOMPARE(rig.dialog->size(), QSize(du.X(303), du.Y(212)));
    // Equal limits mean that the user cannot resize the dialog.
    QCOMPARE(rig.dialog->minimumSize(), rig.dialog->maximumSize());
    QVERIFY(OnlyCloseButton(rig.dialog->windowFlags()));
    VerifyFollowsTable(rig.dialog.get(), CGameSettingsDlg::Layout());
    QVERIFY(rig.Named<QPushButton>("IDOK")->isDefault());
    QVERIFY(rig.Edit("IDC_TEAMS")->validator());
    QVERIFY(rig.Edit("IDC_POINTS")->validator());
    // A name may be typed freely; whether it is blank is checked on OK.
    QVERIFY(!rig.Name(1)->validator());
    // All enabled: Tab runs through the whole table, from OK.
    QCOMPARE(rig.dialog->focusWidget(), rig.Named<QWidget>("IDOK"));
    // The walk starts at OK and the table's list at its first row, so they agree only if OK is the
    // table's first tab stop.
    QCOMPARE(TabOrder(rig.Named<QWidget>("IDOK")), TableTabStops(CGameSettingsDlg::Layout()));
  }

  void showsTheSettingsFromTheFile() {
    WriteBytes(Cfg(),
               "[SPIEL]\nteams=3\nregel=1\npunkte=25\nname1=Quizfüchse\nfarbe1=#102030\n"
               "buzzer1=F1\nname2=Eulen\nbuzzer2=B\n");
    GameRig rig(*m_dir);
    QCOMPARE(rig.Edit("IDC_TEAMS")->text(), QStringLiteral("3"));
    QCOMPARE(rig.Name(1)->text(), U("Quizfüchse"));
    QCOMPARE(rig.Colour(1)->Colour(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(rig.Buzzer(1)->text(), QStringLiteral("F1"));
    QCOMPARE(rig.Name(2)->text(), QStringLiteral("Eulen"));
    // The file has no farbe2, so the slot's own colour shows, as the slot's own name does for team
    // 6 below.
    QCOMPARE(rig.Colour(2)->Colour(), QColor(0x19, 0x76, 0xD2));
    QCOMPARE(rig.Buzzer(2)->text(), QStringLiteral("B"));
    QCOMPARE(rig.Name(6)->text(), QStringLiteral("Team Orange"));
    QCOMPARE(rig.Buzzer(6)->text(), QString());
    QVERIFY(rig.Named<QRadioButton>("IDC_RULE_FIXED")->isChecked());
    QVERIFY(!rig.Named<QRadioButton>("IDC_RULE_TILES")->isChecked());
    QCOMPARE(rig.Edit("IDC_POINTS")->text(), QStringLiteral("25"));
    // With teams=3 the rows 1 to 3 can be edited; rows 4 to 6 are disabled but still show their
    // values.
    for (int team = 1; team <= 3; ++team) QVERIFY(rig.RowEnabled(team));
    for (int team = 4; team <= 6; ++team) QVERIFY(rig.RowDisabled(team));
  }

  // Without a file the count is 0 and the rule is the one by tiles, so all team rows and the
  // points field are disabled, though the field shows 10.
  void noFileShowsNoGame() {
    GameRig rig(*m_dir);
    QCOMPARE(rig.Edit("IDC_TEAMS")->text(), QStringLiteral("0"));
    QVERIFY(rig.Named<QRadioButton>("IDC_RULE_TILES")->isChecked());
    QCOMPARE(rig.Edit("IDC_POINTS")->text(), QStringLiteral("10"));
    QVERIFY(!rig.Edit("IDC_POINTS")->isEnabled());
    for (int team = 1; team <= 6; ++team) QVERIFY(rig.RowDisabled(team));
  }

  void okWritesEverySpielKey() {
    GameRig rig(*m_dir);
    rig.Edit("IDC_TEAMS")->setText(QStringLiteral("2"));
    rig.Name(1)->setText(U("Füchse"));
    rig.Colour(1)->SetColour(QColor(10, 20, 30));
    // The key field takes a key press, not typed text, and writes down the key's name, here A.
    QTest::keyClick(rig.Buzzer(1), Qt::Key_A);
    rig.Named<QRadioButton>("IDC_RULE_FIXED")->click();
    rig.Edit("IDC_POINTS")->setText(QStringLiteral("25"));
    rig.Edit("IDC_WRONG_COST")->setText(QStringLiteral("3"));
    // A row that does not play is not checked; its empty name is its slot's.
    rig.Name(4)->setText(QString());
    rig.PressOk();
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(rig.settings.teams, 2);
    QCOMPARE(rig.settings.team[0].name, std::string("Füchse"));
    QCOMPARE(rig.settings.team[0].colour, MakeColorRef(10, 20, 30));
    QCOMPARE(rig.settings.rule, kRuleFixedPoints);
    QCOMPARE(rig.settings.points, 25);
    QCOMPARE(rig.settings.wrongCost, 3);
    // Compares the whole file, so the order of the keys counts too. All six teams are written
    // although two play, unset buzzers as empty values, and the colour 10, 20, 30 becomes #0A141E.
    QCOMPARE(FileText(Cfg()), std::string("[SPIEL]\nteams=2\nregel=1\npunkte=25\nfalsch=3\n"
                                          "name1=Füchse\nfarbe1=#0A141E\nbuzzer1=A\n"
                                          "name2=Team Blau\nfarbe2=#1976D2\nbuzzer2=\n"
                                          "name3=Team Grün\nfarbe3=#388E3C\nbuzzer3=\n"
                                          "name4=Team Gelb\nfarbe4=#F9A825\nbuzzer4=\n"
                                          "name5=Team Lila\nfarbe5=#7B1FA2\nbuzzer5=\n"
                                          "name6=Team Orange\nfarbe6=#EF6C00\nbuzzer6=\n"));
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Abbrechen") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
  }
  void cancelWritesNothing() {
    QFETCH(int, how);
    WriteBytes(Cfg(), kFullGame);
    GameRig rig(*m_dir);
    // A copy taken before the edits; the dialog holds a pointer to rig.settings and could change
    // them in place.
    const GameSettings before = rig.settings;
    rig.Edit("IDC_TEAMS")->setText(QStringLiteral("2"));
    rig.Name(1)->setText(QStringLiteral("Andere"));
    QTest::keyClick(rig.Buzzer(2), Qt::Key_G);
    rig.Named<QRadioButton>("IDC_RULE_TILES")->click();
    if (how == 0) rig.Named<QPushButton>("IDCANCEL")->click();
    if (how == 1) QTest::keyClick(rig.dialog.get(), Qt::Key_Escape);
    // Closing a QDialog by its window rejects it, the same end as the other two ways.
    if (how == 2) rig.dialog->close();
    // Rejected is also the result a dialog starts with, so this alone would prove little; the next
    // check shows that the dialog has really closed.
    QCOMPARE(rig.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!rig.dialog->isVisible());
    QVERIFY(SameSettings(rig.settings, before));
    QCOMPARE(FileText(Cfg()), std::string(kFullGame));
    QVERIFY(rig.platform.boxes.empty());
  }

  void rowsFollowTheCount_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("enabled");
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("four") << "4" << 4;
    QTest::newRow("all") << "6" << 6;
    // A count above the six slots enables all six rows; OK is what refuses such a number.
    QTest::newRow("too many") << "9" << 6;
    QTest::newRow("empty") << "" << 0;
  }
  void rowsFollowTheCount() {
    QFETCH(QString, count);
    QFETCH(int, enabled);
    WriteBytes(Cfg(), kFullGame);
    GameRig rig(*m_dir);
    QLineEdit* edit = rig.Edit("IDC_TEAMS");
    // The count is typed as a user would, over the old one, so the rows must follow while the text
    // changes. For the empty case keyClicks sends nothing and the Backspace alone clears the
    // field.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, count);
    for (int team = 1; team <= 6; ++team)
      QVERIFY2(team <= enabled ? rig.RowEnabled(team) : rig.RowDisabled(team),
               qPrintable(QStringLiteral("team %1").arg(team)));
    // A disabled row keeps what it showed.
    QCOMPARE(rig.Buzzer(1)->text(), QStringLiteral("F1"));
    // Emptying the field on the way disables the rows for a moment; their contents must survive
    // that as well.
    QCOMPARE(rig.Name(2)->text(), QStringLiteral("Eulen"));
  }

  void pointsFieldFollowsTheRule() {
    GameRig rig(*m_dir);
    QLineEdit* points = rig.Edit("IDC_POINTS");
    QVERIFY(!points->isEnabled());
    // The two rules exclude each other: choosing one unchecks the other, and the points field is
    // enabled under the fixed rule alone.
    QTest::mouseClick(rig.Named<QRadioButton>("IDC_RULE_FIXED"), Qt::LeftButton);
    QVERIFY(points->isEnabled());
    QVERIFY(!rig.Named<QRadioButton>("IDC_RULE_TILES")->isChecked());
    QTest::mouseClick(rig.Named<QRadioButton>("IDC_RULE_TILES"), Qt::LeftButton);
    QVERIFY(!points->isEnabled());
    QCOMPARE(points->text(), QStringLiteral("10"));
  }

  void refusedInputs_data() {
    QTest::addColumn<QString>("teams");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("buzzer1");
    QTest::addColumn<QString>("buzzer2");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // A number field left empty gets this message; a number out of range gets one that names the
    // limits.
    const char* const positive = "Geben Sie bitte eine positive ganze Zahl ein.";
    const char* const points = "Geben Sie bitte eine ganze Zahl zwischen 1 und 1000 ein.";
    const char* const noName = "Bitte einen Namen für Team 2 eingeben.";
    struct Case {
      const char *row, *teams, *points, *name2, *buzzer1, *buzzer2, *field, *message;
    };
    // The seven texts after the row name follow the columns above. When two teams share a key, the
    // later one is at fault, so "twice" names IDC_BUZZER2. Keys compare without regard to case, f2
    // against F2, but the message repeats the spelling in the faulty field.
    const Case cases[] = {
        {"count 7", "7", "10", "B", "", "", "IDC_TEAMS", "Geben Sie bitte eine ganze Zahl zwischen 0 und 6 ein."},
        {"empty count", "", "10", "B", "", "", "IDC_TEAMS", positive},
        {"points 0", "2", "0", "B", "", "", "IDC_POINTS", points},
        {"points 1001", "2", "1001", "B", "", "", "IDC_POINTS", points},
        {"empty points", "2", "", "B", "", "", "IDC_POINTS", positive},
        {"empty name", "2", "10", "", "", "", "IDC_NAME2", noName},
        {"blank name", "2", "10", "   ", "", "", "IDC_NAME2", noName},
        {"award key", "2", "10", "B", "3", "", "IDC_BUZZER1", "Die Taste 3 ist schon vergeben."},
        {"wrong key", "2", "10", "B", "F", "", "IDC_BUZZER1", "Die Taste F ist schon vergeben."},
        {"T", "2", "10", "B", "", "T", "IDC_BUZZER2", "Die Taste T ist schon vergeben."},
        {"space", "2", "10", "B", "Space", "", "IDC_BUZZER1", "Die Taste Space ist schon vergeben."},
        {"escape", "2", "10", "B", "Esc", "", "IDC_BUZZER1", "Die Taste Esc ist schon vergeben."},
        {"backspace", "2", "10", "B", "Backspace", "", "IDC_BUZZER1", "Die Taste Backspace ist schon vergeben."},
        {"pause", "2", "10", "B", "", "Pause", "IDC_BUZZER2", "Die Taste Pause ist schon vergeben."},
        {"hand-written escape", "2", "10", "B", "escape", "", "IDC_BUZZER1", "Die Taste escape ist schon vergeben."},
        {"twice", "2", "10", "B", "A", "A", "IDC_BUZZER2", "Die Taste A ist schon vergeben."},
        {"twice, one hand-written", "2", "10", "B", "f2", "F2", "IDC_BUZZER2", "Die Taste F2 ist schon vergeben."},
    };
    for (const Case& c : cases)
      QTest::newRow(c.row) << U(c.teams) << U(c.points) << U(c.name2) << U(c.buzzer1) << U(c.buzzer2) << U(c.field)
                           << U(c.message);
  }
  void refusedInputs() {
    QFETCH(QString, teams);
    QFETCH(QString, points);
    QFETCH(QString, name2);
    QFETCH(QString, buzzer1);
    QFETCH(QString, buzzer2);
    QFETCH(QString, field);
    QFETCH(QString, message);
    GameRig rig(*m_dir);
    const GameSettings before = rig.settings;
    // setText bypasses the validator, so values like 7 reach the check on OK even if typing them
    // were prevented.
    rig.Edit("IDC_TEAMS")->setText(teams);
    // The points are refused under the fixed rule alone; under the other one a bad number is
    // passed over without a message.
    rig.Named<QRadioButton>("IDC_RULE_FIXED")->click();
    rig.Edit("IDC_POINTS")->setText(points);
    rig.Name(2)->setText(name2);
    rig.Buzzer(1)->setText(buzzer1);
    rig.Buzzer(2)->setText(buzzer2);
    rig.PressOk();

    // One warning; the dialog stays open with the faulty field's text selected.
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(QString::fromStdString(rig.platform.boxes[0].text), message);
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Warning);
    QCOMPARE(rig.platform.boxes[0].buttons, MsgButtons::Ok);
    QVERIFY(rig.dialog->isVisible());
    // A buzzer field is a line edit too, so one lookup serves all the fields a case can name.
    auto* edit = rig.Edit(field.toLatin1().constData());
    QCOMPARE(rig.dialog->focusWidget(), edit);
    // Also holds for the empty inputs, where both texts are empty.
    QCOMPARE(edit->selectedText(), edit->text());
    QVERIFY(SameSettings(rig.settings, before));
    // The directory started empty, so a file here would mean that OK wrote before it had checked
    // everything.
    QVERIFY(!Exists(Cfg()));
  }

  // With the keys in force handed in, every key a command is bound to is
  // refused, and a key [TASTEN] took from a command is free again.
  void buzzerRefusedOnEveryKeyInForce_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("buzzer");
    QTest::addColumn<bool>("refused");
    // The second column is the key given to the command "kommentar", empty for the standard
    // bindings. Moving it to J frees K and takes J, which the last two rows try from both sides.
    const struct {
      const char *row, *tasten, *buzzer;
      bool refused;
    } cases[] = {
        {"B", "", "B", true},
        {"K", "", "K", true},
        {"period", "", ".", true},
        {"Return", "", "Return", true},
        {"PgDown", "", "PgDown", true},
        {"Right", "", "Right", true},
        {"Left", "", "Left", true},
        {"F5", "", "F5", true},
        {"F11", "", "F11", true},
        {"Space", "", "Space", true},
        {"free A", "", "A", false},
        {"K moved away", "J", "K", false},
        {"K moved to J", "J", "J", true},
    };
    for (const auto& c : cases) QTest::newRow(c.row) << U(c.tasten) << U(c.buzzer) << c.refused;
  }
  void buzzerRefusedOnEveryKeyInForce() {
    QFETCH(QString, tasten);
    QFETCH(QString, buzzer);
    QFETCH(bool, refused);
    const KeyBindings keys =
        tasten.isEmpty() ? KeyBindings() : KeyBindings::FromLines({{"kommentar", tasten.toStdString()}});
    GameRig rig(*m_dir);
    // The dialog asks this function about keys. It refers to the local keys, which are declared
    // before the rig and so outlive the dialog.
    rig.dialog->keyBound = [&keys](const QString& key) { return KeyBoundToCommand(keys, key.toStdString()); };
    // Team 1 has to play, or its buzzer would not be checked.
    rig.Edit("IDC_TEAMS")->setText(QStringLiteral("2"));
    rig.Buzzer(1)->setText(buzzer);
    rig.PressOk();
    if (refused) {
      // Comparing the whole list also shows that there was just one message.
      QCOMPARE(rig.platform.BoxTexts(),
               std::vector<std::string>{"Die Taste " + buzzer.toStdString() + " ist schon vergeben."});
      QVERIFY(rig.dialog->isVisible());
    } else {
      QVERIFY(rig.platform.boxes.empty());
      QCOMPARE(rig.settings.team[0].buzzer, buzzer.toStdString());
    }
  }

  // A team that does not play may keep any key and any name.
  void rowsThatDoNotPlayAreNotChecked() {
    GameRig rig(*m_dir);
    rig.Edit("IDC_TEAMS")->setText(QStringLiteral("1"));
    rig.Buzzer(1)->setText(QStringLiteral("A"));
    rig.Buzzer(2)->setText(QStringLiteral("A"));
    rig.Buzzer(3)->setText(QStringLiteral("Space"));
    rig.Name(4)->setText(QStringLiteral("  "));
    rig.PressOk();
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(rig.settings.team[1].buzzer, std::string("A"));
    QCOMPARE(rig.settings.team[2].buzzer, std::string("Space"));
    QCOMPARE(rig.settings.team[3].name, std::string("Team Gelb"));
  }

  void fieldPassesOnTheSecondOk() {
    GameRig rig(*m_dir);
    rig.Edit("IDC_TEAMS")->setText(QStringLiteral("2"));
    rig.Buzzer(1)->setText(QStringLiteral("T"));
    rig.PressOk();
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    // One key press replaces the refused T; nothing has to be deleted first.
    QTest::keyClick(rig.Buzzer(1), Qt::Key_U);
    rig.PressOk();
    // Still the one box from the first OK, so the second raised none.
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(rig.settings.team[0].buzzer, std::string("U"));
  }

  void buzzerKeyArrivesAsQtWritesIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("written");
    QTest::newRow("function key") << int(Qt::Key_F1) << "F1";
    QTest::newRow("letter") << int(Qt::Key_A) << "A";
    QTest::newRow("digit beyond the teams") << int(Qt::Key_9) << "9";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << "PgDown";
  }
  void buzzerKeyArrivesAsQtWritesIt() {
    QFETCH(int, key);
    QFETCH(QString, written);
    // Two teams, so that both buzzer rows are enabled and can take the focus.
    WriteBytes(Cfg(), "[SPIEL]\nteams=2\n");
    GameRig rig(*m_dir);
    // Tab to the field, as the host would, then press the buzzer.
    rig.Buzzer(2)->setFocus();
    // Between the two buzzer fields lie row 2's name and colour and row 1's IDC_NO_BUZZER, so the
    // fourth step back reaches IDC_BUZZER1. The key field must pass Backtab on instead of taking
    // it as a buzzer.
    for (int i = 0; i < 4; ++i) QTest::keyClick(rig.dialog->focusWidget(), Qt::Key_Backtab);
    QCOMPARE(rig.dialog->focusWidget(), rig.Buzzer(1));
    QTest::keyClick(rig.dialog->focusWidget(), Qt::Key(key));
    QCOMPARE(rig.Buzzer(1)->text(), written);
    // Enter in the field is OK.
    QTest::keyClick(rig.dialog->focusWidget(), Qt::Key_Return);
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(QString::fromStdString(rig.settings.team[0].buzzer), written);
    // TeamOfBuzzer counts from 1, so the entry team[0] is answered with 1.
    QCOMPARE(TeamOfBuzzer(rig.settings, written.toStdString()), 1);
    // The newlines on both sides pin the whole line, so F1 would not match a line that says F11.
    QVERIFY(FileText(Cfg()).find("\nbuzzer1=" + written.toStdString() + "\n") != std::string::npos);
  }

  void keineTakesTheBuzzerAway() {
    WriteBytes(Cfg(), kFullGame);
    GameRig rig(*m_dir);
    // Clears the buzzer of its own row; team 2 keeps B. The key stays in the file with an empty
    // value.
    rig.Named<QPushButton>("IDC_NO_BUZZER1")->click();
    QCOMPARE(rig.Buzzer(1)->text(), QString());
    rig.PressOk();
    QCOMPARE(rig.settings.team[0].buzzer, std::string());
    QCOMPARE(rig.settings.team[1].buzzer, std::string("B"));
    QVERIFY(FileText(Cfg()).find("\nbuzzer1=\n") != std::string::npos);
  }

  // The points a disabled field shows are kept when they are good.
  void pointsUnderTheTilesRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");
    QTest::newRow("good") << "40" << 40;
    // A 0 is below the smallest allowed value, so the 10 from before stays, without a message.
    QTest::newRow("bad") << "0" << 10;
  }
  void pointsUnderTheTilesRule() {
    QFETCH(QString, typed);
    QFETCH(int, kept);
    GameRig rig(*m_dir);
    // Choosing the fixed rule first opens the field, as it would be for a user who types points
    // and then changes the rule back.
    rig.Named<QRadioButton>("IDC_RULE_FIXED")->click();
    rig.Edit("IDC_POINTS")->setText(typed);
    rig.Named<QRadioButton>("IDC_RULE_TILES")->click();
    rig.PressOk();
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.settings.rule, kRuleCoveredTiles);
    QCOMPARE(rig.settings.points, kept);
  }

  // Settings that do not reach the file hold for this run; the user learns
  // they will be gone at the next start.
  void okThatCannotWriteSaysSo() {
    GameRig rig(*m_dir);
    rig.Edit("IDC_TEAMS")->setText(QStringLiteral("3"));
    // Set after the rig is built, so reading the settings is not touched and the fault meets the
    // write on OK.
    m_seams.SetWriteFaults(FailingAtLastStep());
    rig.PressOk();
    // Taken back before the checks, the first of which to fail would end the test.
    m_seams.SetWriteFaults(FileWriteFaults{});
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.platform.boxes[0].text, "<" + Cfg() + ">\nEinstellungen können nicht gespeichert werden!");
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Error);
    // A failed write does not keep the dialog open: it is accepted, and the new count stands in
    // the settings.
    QCOMPARE(rig.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(rig.settings.teams, 3);
    // There was no file before, and the failed write must not leave a partial one under this name.
    QVERIFY(!Exists(Cfg()));
  }
};

// Runs the private slots as tests, with init and cleanup around each data row, in a QApplication
// of its own.
QTEST_MAIN(GameDialogTest)
#include "game_dialog_test.moc"

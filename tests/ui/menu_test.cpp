// The application shell: the menu and the accelerators as tables, the
// prompts of highlighted items, the command routing, new, open and save, the
// help text, the about box and the exit.
#include <sys/stat.h>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "dialogs/help_window.h"
#include "dialogs/picture_list_dlg.h"
#include "lists/list_file.h"
#include "lists/list_paths.h"
#include "settings/window_placement.h"
#include "tests/support/in_language.h"
#include "texts/text_catalogue.h"
#include "window_flags.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

// The literals hold UTF-8 bytes; decoding them here lets "&Nächstes" compare character by
// character with the text of an action.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Every item of the menu bar as "Menu|Item" ("-" for a separator), with
// whether it is enabled.
struct MenuItem {
  QString menu, item;
  bool enabled;
  bool operator==(const MenuItem& o) const { return menu == o.menu && item == o.item && enabled == o.enabled; }
};

// Goes one level deep, in menu bar order, because the table test compares by position. A
// separator's text becomes "-", but its enabled state is still read from the action, which is why
// the table lists separators as enabled.
std::vector<MenuItem> MenuItems(CMainFrame* frame) {
  std::vector<MenuItem> items;
  for (QAction* top : frame->menuBar()->actions()) {
    QMenu* menu = top->menu();
    // A top-level action may have no menu, and then there is nothing to walk through.
    if (!menu) continue;
    for (QAction* a : menu->actions())
      items.push_back({top->text(), a->isSeparator() ? QStringLiteral("-") : a->text(), a->isEnabled()});
  }
  return items;
}

// Finds an item by the command id kept in its data(), not by its text, so it works in either
// language. If two items carry the same id, the first in menu order is returned. Separators are
// passed over because unset data() reads as 0. The result is null when no item matches, so callers
// that use it at once rely on the item being there.
QAction* MenuAction(CMainFrame* frame, int id) {
  for (QAction* top : frame->menuBar()->actions())
    if (QMenu* menu = top->menu())
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->data().toInt() == id) return a;
  return nullptr;
}

// Everything a command could change, to show that a key changed nothing.
struct Snapshot {
  // Text, picture and grid are held as copies, so a snapshot keeps its values while the show goes
  // on.
  std::string title, status, list;
  std::vector<uint8_t> grid, surface;
  // Counts are enough here: one more message box, dialog or opened viewer shows as a higher
  // number.
  size_t boxes, dialogs, viewer;
  std::vector<std::string> recent;
  int index;
  // Names each field by hand, so a field added to the struct must be added here as well, or a
  // change in it goes unnoticed.
  bool operator==(const Snapshot& o) const {
    return title == o.title && status == o.status && list == o.list && grid == o.grid && surface == o.surface &&
           boxes == o.boxes && dialogs == o.dialogs && viewer == o.viewer && recent == o.recent && index == o.index;
  }
};

// Reads the whole observable state through the rig. Two snapshots taken around an action are equal
// only if none of the recorded values differ.
Snapshot Take(AppRig& rig) {
  const DrawSurface& s = rig.Show().Surface();
  // The values are matched to the fields by position. The three counts share a type, so swapping
  // them would still compile. The surface is copied with its full stride, and the cast makes the
  // product of stride and height a size_t rather than an int.
  return {rig.Title(),
          rig.Status(),
          rig.Show().Sequence().ListPath(),
          std::vector<uint8_t>(rig.Show().Grid().Bytes(), rig.Show().Grid().Bytes() + kGridSide * kGridSide),
          std::vector<uint8_t>(s.Bits(), s.Bits() + static_cast<size_t>(s.Stride()) * s.Height()),
          rig.platform.boxes.size(),
          rig.platform.dialogs.size(),
          rig.platform.viewerOpened.size(),
          rig.app->Recent().Entries(),
          rig.Show().Sequence().Index()};
}

}  // namespace

// QtTest runs the private slots in the order of their declaration. A slot ending in _data fills
// the rows for the slot of the same name, which then runs once per row. Each run that needs the
// window builds its own AppRig, so lists, settings and queued answers do not carry over from one
// test to the next.
class MenuTest : public QObject {
  Q_OBJECT

 private slots:
  void menuBarHoldsEveryItemInOrder() {
    AppRig rig;
    rig.Start();
    const std::vector<MenuItem> expected = {
        {U("&Datei"), U("Bilder &laden"), true},
        {U("&Datei"), U("Als &Video exportieren ..."), true},
        {U("&Datei"), U("-"), true},
        {U("&Datei"), U("Letzte Datei"), false},
        {U("&Datei"), U("-"), true},
        {U("&Datei"), U("&Beenden"), true},
        {U("&Bilderlisten"), U("Bilderlisten &verwalten ..."), true},
        {U("&Bilderlisten"), U("Bilderliste &starten"), true},
        {U("&Ablauf"), U("Bilderliste &starten"), true},
        {U("&Ablauf"), U("&Automatischen Ablauf starten"), true},
        {U("&Ablauf"), U("Bild &komplett aufdecken\tESC"), true},
        {U("&Ablauf"), U("&Nächstes Teilbild aufdecken\tSPACE"), true},
        {U("&Ablauf"), U("-"), true},
        {U("&Ablauf"), U("&Vollbild\tF11"), true},
        // One monitor here: the audience screen opens as a window.
        {U("&Ablauf"), U("&Publikumsbildschirm"), true},
        {U("&Einstellungen"), U("&Ablauf ..."), true},
        {U("&Einstellungen"), U("&Spiel ..."), true},
        // No teams set: the game's commands wait for a game.
        {U("&Spiel"), U("Team &1 bekommt das Bild\t1"), false},
        {U("&Spiel"), U("Team &2 bekommt das Bild\t2"), false},
        {U("&Spiel"), U("Team &3 bekommt das Bild\t3"), false},
        {U("&Spiel"), U("Team &4 bekommt das Bild\t4"), false},
        {U("&Spiel"), U("Team &5 bekommt das Bild\t5"), false},
        {U("&Spiel"), U("Team &6 bekommt das Bild\t6"), false},
        {U("&Spiel"), U("&Niemand hat es erraten\t0"), false},
        {U("&Spiel"), U("Letzte Vergabe &zurücknehmen\tRücktaste"), false},
        {U("&Spiel"), U("&Falsche Antwort\tF"), false},
        {U("&Spiel"), U("&Punktestand\tT"), false},
        {U("&Spiel"), U("Punkte von Team 1 &korrigieren ...\tCtrl+1"), false},
        {U("&Spiel"), U("Punkte von Team 2 &korrigieren ...\tCtrl+2"), false},
        {U("&Spiel"), U("Punkte von Team 3 &korrigieren ...\tCtrl+3"), false},
        {U("&Spiel"), U("Punkte von Team 4 &korrigieren ...\tCtrl+4"), false},
        {U("&Spiel"), U("Punkte von Team 5 &korrigieren ...\tCtrl+5"), false},
        {U("&Spiel"), U("Punkte von Team 6 &korrigieren ...\tCtrl+6"), false},
        {U("&Spiel"), U("-"), true},
        {U("&Spiel"), U("&Handys verbinden"), false},
        {U("&Spiel"), U("&Beitrittscode einblenden\tH"), false},
        {U("&Spiel"), U("Verbundene Han&dys ..."), false},
        {U("&?"), U("&Hilfe"), true},
        {U("&?"), U("Inf&o über zorvik3..."), true},
    };
    const std::vector<MenuItem> actual = MenuItems(rig.Frame());
    // QCOMPARE leaves the test when it fails, so with unequal sizes the loop below is not reached
    // and cannot index past the end of actual.
    QCOMPARE(actual.size(), expected.size());
    // Compared field by field rather than as whole structs, so a failure prints the text or state
    // that differs.
    for (size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(actual[i].menu, expected[i].menu);
      QCOMPARE(actual[i].item, expected[i].item);
      QCOMPARE(actual[i].enabled, expected[i].enabled);
    }
    // ESC, SPACE and F11 in the texts are hints, not shortcuts of the items
    // (F11 is an accelerator of the window, so it works without the menu).
    for (QAction* top : rig.Frame()->menuBar()->actions())
      for (QAction* a : top->menu()->actions()) QVERIFY(a->shortcut().isEmpty());
  }

  void menusAndTitleSpeakTheLanguageInForce() {
    // Declared before the rig, so it is constructed first and destroyed last: the language is in
    // force while the window builds its menus.
    const InLanguage english("en");
    AppRig rig;
    rig.Start();
    QStringList titles;
    QString letters;
    for (QAction* top : rig.Frame()->menuBar()->actions()) {
      titles << top->text();
      // Takes the letter behind the ampersand, which is the one Alt works with: "&File" gives f
      // and "S&ettings" gives e, so the six titles collect "flsegh". Lower case is needed because
      // Alt+letter does not tell the cases apart.
      letters += top->text().at(top->text().indexOf(QLatin1Char('&')) + 1).toLower();
    }
    QCOMPARE(titles, (QStringList{"&File", "&Lists", "&Show", "S&ettings", "&Game", "&Help"}));
    // Alt and a letter open one menu each.
    for (QChar letter : letters) QCOMPARE(letters.count(letter), 1);
    QCOMPARE(MenuAction(rig.Frame(), ID_REVEAL_NEXT)->text(), U("Reveal &Next Piece\tSPACE"));
    QCOMPARE(MenuAction(rig.Frame(), ID_GAME_UNDO)->text(), U("&Undo Last Award\tBackspace"));
    // The team commands have consecutive ids, so the first one plus 2 is team 3.
    QCOMPARE(MenuAction(rig.Frame(), ID_GAME_TEAM1 + 2)->text(), U("Team &3 Gets the Picture\t3"));
    QCOMPARE(rig.Title(), std::string("zorvik3 - Untitled"));
    QCOMPARE(rig.Status(), std::string("Ready"));
    // hover() sends the same signal as highlighting the item, without the menu having to be open.
    MenuAction(rig.Frame(), ID_REVEAL_ALL)->hover();
    QCOMPARE(rig.Frame()->MessageText(), U("Reveals the whole picture"));
  }

  // QtTest checks each value against the type given to addColumn, hence the casts of the ids to
  // int.
  void highlightedItemShowsItsPrompt_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("start list") << int(ID_LIST_START) << U("Bilderliste starten");
    QTest::newRow("auto run") << int(ID_AUTO_START) << U("Bilderliste automatisch starten und aufdecken");
    QTest::newRow("reveal all") << int(ID_REVEAL_ALL) << U("Bild komplett aufdecken");
    QTest::newRow("next tile") << int(ID_REVEAL_NEXT) << U("Nächstes Teilbild aufdecken");
    QTest::newRow("settings") << int(ID_SEQUENCE_SETTINGS) << U("Einstellungen für den Ablauf");
    QTest::newRow("fullscreen")
        << int(ID_VIEW_FULLSCREEN)
        << U("Zeigt die Vorführung ohne Rahmen, Menü und Statusleiste auf dem ganzen Bildschirm");
    QTest::newRow("game settings") << int(ID_GAME_SETTINGS) << U("Einstellungen für das Spiel mit Teams");
    QTest::newRow("team 1") << int(ID_GAME_TEAM1) << U("Team 1 hat das Bild erraten und bekommt die Punkte");
    QTest::newRow("team 6") << int(ID_GAME_TEAM1 + 5) << U("Team 6 hat das Bild erraten und bekommt die Punkte");
    QTest::newRow("nobody") << int(ID_GAME_NOBODY) << U("Zeigt das ganze Bild, niemand bekommt Punkte");
    QTest::newRow("undo") << int(ID_GAME_UNDO) << U("Nimmt die letzte Vergabe von Punkten zurück");
    QTest::newRow("wrong")
        << int(ID_GAME_WRONG)
        << U("Das Team, das gedrückt hat, lag falsch und ist bei diesem Bild raus; der Ablauf geht weiter");
    QTest::newRow("scores") << int(ID_GAME_SCORES) << U("Blendet den Punktestand ein oder aus");
    QTest::newRow("help") << int(ID_HELP_TEXT) << U("Hilfestellungen zum Programm");
    // A null QString equals an empty one. This row and the next therefore demand an empty message
    // line while the item is highlighted, not the idle text "Bereit".
    QTest::newRow("manage lists") << int(ID_LIST_MANAGE) << QString();
    QTest::newRow("load pictures") << int(ID_PICTURES_LOAD) << QString();
    QTest::newRow("export video") << int(ID_FILE_EXPORT_VIDEO)
                                  << QString("Schreibt die laufende Bilderliste als Video");
    // A fresh rig has no recent files, so the item under this id is the disabled placeholder; it
    // has to show a prompt all the same.
    QTest::newRow("recent placeholder") << int(ID_FILE_MRU_FILE1) << U("Öffnet dieses Dokument.");
    QTest::newRow("about") << int(ID_APP_ABOUT) << U("Zeigt Programm-Informationen, Versionsnummer und Copyright an.");
    // The blank at the end is part of the expected text, because the comparison is exact.
    QTest::newRow("exit") << int(ID_APP_EXIT) << U("Verläßt die Anwendung ");
  }
  void highlightedItemShowsItsPrompt() {
    QFETCH(int, id);
    QFETCH(QString, prompt);
    AppRig rig;
    rig.Start();
    QAction* action = MenuAction(rig.Frame(), id);
    QVERIFY(action);
    // The menu owning the action is looked up as well, because the second half of the test is
    // about closing it.
    QMenu* menu = nullptr;
    for (QAction* top : rig.Frame()->menuBar()->actions())
      if (top->menu() && top->menu()->actions().contains(action)) menu = top->menu();
    // The menu has to be really open: hiding one that was never visible would send no signal, and
    // the message would not go back to the idle text.
    menu->popup(QPoint(20, 20));
    action->hover();
    QCOMPARE(rig.Frame()->MessageText(), prompt);
    // The closed menu leaves the idle text.
    menu->hide();
    QCOMPARE(rig.Frame()->MessageText(), U("Bereit"));
  }

  // Opens two lists so that two recent entries exist. Their ids count up from ID_FILE_MRU_FILE1,
  // and both show the same prompt that the placeholder has.
  void recentEntriesShowTheirPrompt() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("a.zvl", 1));
    rig.app->OpenDocumentFile(rig.MakeList("b.zvl", 1));
    for (int id : {int(ID_FILE_MRU_FILE1), ID_FILE_MRU_FILE1 + 1}) {
      QAction* entry = MenuAction(rig.Frame(), id);
      QVERIFY(entry);
      QVERIFY(entry->isEnabled());
      entry->hover();
      QCOMPARE(rig.Frame()->MessageText(), U("Öffnet dieses Dokument."));
    }
  }

  // The handled column separates keys that run a command from keys that are bound but have nothing
  // behind them. A command may have two keys: Ctrl+Z and Alt+Backspace both lead to ID_EDIT_UNDO.
  void acceleratorTable_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("handled");
    QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << int(ID_FILE_NEW) << true;
    QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << int(ID_FILE_OPEN) << true;
    QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << int(ID_FILE_SAVE) << true;
    QTest::newRow("Ctrl+Z") << QKeySequence(Qt::CTRL | Qt::Key_Z) << int(ID_EDIT_UNDO) << false;
    QTest::newRow("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << int(ID_EDIT_CUT) << false;
    QTest::newRow("Ctrl+C") << QKeySequence(Qt::CTRL | Qt::Key_C) << int(ID_EDIT_COPY) << false;
    QTest::newRow("Ctrl+V") << QKeySequence(Qt::CTRL | Qt::Key_V) << int(ID_EDIT_PASTE) << false;
    QTest::newRow("Alt+Backspace") << QKeySequence(Qt::ALT | Qt::Key_Backspace) << int(ID_EDIT_UNDO) << false;
    QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << int(ID_EDIT_CUT) << false;
    QTest::newRow("Ctrl+Insert") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << int(ID_EDIT_COPY) << false;
    QTest::newRow("Shift+Insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << int(ID_EDIT_PASTE) << false;
    QTest::newRow("F6") << QKeySequence(Qt::Key_F6) << int(ID_NEXT_PANE) << false;
    QTest::newRow("Shift+F6") << QKeySequence(Qt::SHIFT | Qt::Key_F6) << int(ID_PREV_PANE) << false;
    QTest::newRow("F11") << QKeySequence(Qt::Key_F11) << int(ID_VIEW_FULLSCREEN) << true;
  }
  void acceleratorTable() {
    QFETCH(QKeySequence, keys);
    QFETCH(int, id);
    QFETCH(bool, handled);
    AppRig rig;
    rig.Start();
    QAction* bound = nullptr;
    // Searches the actions attached to the window itself. The menu items carry no shortcuts of
    // their own, as the menu table test requires.
    for (QAction* a : rig.Frame()->actions())
      if (a->shortcut() == keys) {
        // Qt treats a key shared by two enabled shortcuts as ambiguous and triggers neither, so a
        // second action on the same key is an error. The loop therefore runs on after the first
        // match.
        QVERIFY2(!bound, "one action per key");
        bound = a;
      }
    QVERIFY(bound);
    QCOMPARE(bound->data().toInt(), id);
    // The action's enabled state and the router's answer are held against the same column, so the
    // two cannot drift apart.
    QCOMPARE(bound->isEnabled(), handled);
    QCOMPARE(rig.app->Router().HasHandler(id), handled);
  }

  // These ten keys are the rows of acceleratorTable_data with handled set to false. A command that
  // gains a handler has to change in both tables.
  void keysWithoutHandlerDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier);
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
    QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier);
  }
  void keysWithoutHandlerDoNothing() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    AppRig rig;
    rig.Start();
    // A loaded list and one uncovered tile give the snapshot something to lose; in a freshly
    // started program a key that reset the show could pass unnoticed.
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    QTest::keyClick(rig.View(), Qt::Key_Space);
    const Snapshot before = Take(rig);
    QTest::keyClick(rig.View(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    // Delivers whatever the key may have queued, so that a delayed effect also falls before the
    // second snapshot.
    QCoreApplication::processEvents();
    QVERIFY(Take(rig) == before);
  }

  void ctrlNewReinitialisesDocumentAndSettings() {
    AppRig rig;
    rig.Start();
    const std::string list = rig.MakeList("zwei.zvl", 2);
    rig.app->OpenDocumentFile(list);
    QTest::keyClick(rig.View(), Qt::Key_Space);
    // Bytes() points into the living grid, so the state before Ctrl+N has to be copied to be
    // compared later.
    const std::vector<uint8_t> grid(rig.Show().Grid().Bytes(), rig.Show().Grid().Bytes() + kGridSide * kGridSide);
    QVERIFY(rig.Title() != "zorvik3 - Unbenannt");

    // Written while the program is already running, so these values can reach the settings only if
    // Ctrl+N reads the configuration again. Width and height differ so that swapping them would
    // show.
    rig.WriteConfig(5, 4, 42);
    QTest::keyClick(rig.View(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(rig.Title(), std::string("zorvik3 - Unbenannt"));
    QCOMPARE(rig.Show().Settings().m_tilesX, 5u);
    QCOMPARE(rig.Show().Settings().m_tilesY, 4u);
    QCOMPARE(rig.Show().Settings().m_delay, 42u);
    // Exactly one timer: the new delay replaces the running one instead of starting a second
    // beside it. The delay is in seconds and the interval in milliseconds, so 42 becomes 42000.
    QCOMPARE(rig.Timers().size(), 1);
    QCOMPARE(rig.Timers().front().interval, 42000);
    // The list, the current picture and its grid stay.
    QCOMPARE(rig.Show().Sequence().ListPath(), list);
    QCOMPARE(rig.Show().Sequence().Index(), 0);
    QVERIFY(rig.Show().Sequence().ListLoaded());
    QVERIFY(std::equal(grid.begin(), grid.end(), rig.Show().Grid().Bytes()));
    QVERIFY(rig.platform.boxes.empty());
  }

  void ctrlOpenLoadsTheChosenList() {
    AppRig rig;
    rig.Start();
    const std::string list = rig.MakeList("zwei.zvl", 2);
    // The choice is queued before the key is pressed, because the dialog is answered from this
    // queue. Each entry is the list of paths chosen in one dialog; with the queue empty, the
    // dialog ends as cancelled, which the second Ctrl+O below uses.
    rig.platform.files.push_back({list});
    QTest::keyClick(rig.View(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(rig.platform.dialogs.size(), size_t(1));
    QCOMPARE(rig.platform.dialogs[0].kind, std::string("open"));
    // The literal is split because a hex escape swallows all hex digits that follow it, and the f
    // of "ffnen" is one.
    QCOMPARE(rig.platform.dialogs[0].setup.title, std::string("\xC3\x96"
                                                              "ffnen"));
    QCOMPARE(rig.platform.dialogs[0].setup.filter, std::string("Alle Dateien (*.*)|*.*||"));
    QVERIFY(rig.Show().Sequence().ListLoaded());
    QCOMPARE(rig.Title(), "zorvik3 - " + std::string(kTitleBanner) + list);
    QCOMPARE(rig.app->Recent().Entries(), std::vector<std::string>{list});

    // Cancelled: nothing changes.
    const Snapshot before = Take(rig);
    QTest::keyClick(rig.View(), Qt::Key_O, Qt::ControlModifier);
    Snapshot after = Take(rig);
    // The cancelled dialog was still shown and counted. The count is checked first and then
    // levelled, so that the comparison covers everything else.
    QCOMPARE(after.dialogs, before.dialogs + 1);
    after.dialogs = before.dialogs;
    QVERIFY(after == before);
  }

  // Ctrl+S keeps the running list under a name; it never writes an empty
  // file (the recent-file tests cover a list chosen over another).
  void ctrlSaveWritesTheRunningList() {
    AppRig rig;
    rig.Start();
    const std::string path = rig.dir.File("kopie.zvl");
    // The first Ctrl+S opens no dialog, since no list is running, so this path stays in the queue
    // and answers the second Ctrl+S further down.
    rig.platform.files.push_back({path});
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(rig.platform.dialogs.empty());
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Warning);
    struct stat st {};
    // stat has to fail here: the refused save must not leave even an empty file behind.
    QVERIFY(::stat(path.c_str(), &st) != 0);
    QVERIFY(rig.app->Recent().Entries().empty());

    const std::string list = rig.MakeList("zwei.zvl", 2);
    rig.app->OpenDocumentFile(list);
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rig.platform.dialogs.size(), size_t(1));
    QCOMPARE(rig.platform.dialogs[0].kind, std::string("save"));
    QCOMPARE(rig.platform.dialogs[0].setup.title, std::string("Speichern unter"));
    QCOMPARE(rig.platform.dialogs[0].setup.proposedName, list);
    // The saved file is a byte for byte copy of the running list.
    QCOMPARE(ReadBytes(path), ReadBytes(list));
    // The newest entry comes first, so the saved copy stands ahead of the list it was made from.
    QCOMPARE(rig.app->Recent().Entries(), (std::vector<std::string>{path, list}));
    QCOMPARE(rig.platform.boxes.size(), size_t(1));

    // A place that cannot be written is named and enters nothing.
    rig.platform.files.push_back({rig.dir.File("fehlt/leer.zvl")});
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    QCOMPARE(rig.platform.boxes[1].icon, MsgIcon::Error);
    QCOMPARE(rig.platform.boxes[1].text, "<" + rig.dir.File("fehlt/leer.zvl") + ">\nDatei kann nicht angelegt werden!");
    QCOMPARE(rig.app->Recent().Entries().size(), size_t(2));

    // The quick import's list, saved beside its pictures, names them relative
    // to itself, as "Bilder laden" does when its list is saved at once.
    rig.platform.files.push_back({rig.Picture(0), rig.Picture(1)});
    // Answers the question the import asks. With No, the new list is left at TempListPath(), from
    // where Ctrl+S below saves it.
    rig.platform.answers.push_back(MsgResult::No);
    rig.Frame()->Action(ID_PICTURES_LOAD)->trigger();
    QCOMPARE(rig.Show().Sequence().ListPath(), TempListPath());
    const std::string beside = rig.dir.File("gezogen.zvl");
    rig.platform.files.push_back({beside});
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    std::vector<ListEntry> saved;
    QCOMPARE(ReadPictureList(beside, &saved), ListReadStatus::Ok);
    QCOMPARE(saved.size(), size_t(2));
    // List and pictures lie in the same folder, so the path relative to the list shrinks to the
    // bare file name.
    QCOMPARE(saved[0].path, std::string("bild0.tga"));
    QCOMPARE(saved[1].path, std::string("bild1.tga"));
  }

  void commandsRouteViewFirstAndWithoutHandlerAreDisabled() {
    std::vector<std::string> ran;
    CommandRouter router;
    router.SetAppHandler(ID_APP_ABOUT, [&] { ran.push_back("app about"); });
    // The view's handler is registered before the application's for the same command. If a later
    // registration simply replaced an earlier one, "app exit" would run instead.
    router.SetViewHandler(ID_APP_EXIT, [&] { ran.push_back("view exit"); });
    router.SetAppHandler(ID_APP_EXIT, [&] { ran.push_back("app exit"); });
    QVERIFY(router.Run(ID_APP_EXIT));
    QVERIFY(router.Run(ID_APP_ABOUT));
    QVERIFY(!router.Run(ID_EDIT_COPY));
    QVERIFY(!router.HasHandler(ID_EDIT_COPY));
    // One entry per successful Run: for the exit command the view's handler ran and the
    // application's did not run after it.
    QCOMPARE(ran, (std::vector<std::string>{"view exit", "app about"}));

    // In the window, every command of the program's own is enabled.
    AppRig rig;
    rig.Start();
    for (int id : {ID_LIST_START, ID_AUTO_START, ID_REVEAL_ALL, ID_REVEAL_NEXT, ID_SEQUENCE_SETTINGS, ID_HELP_TEXT,
                   ID_LIST_MANAGE, ID_PICTURES_LOAD, ID_APP_ABOUT, ID_APP_EXIT})
      QVERIFY2(MenuAction(rig.Frame(), id) && MenuAction(rig.Frame(), id)->isEnabled(),
               qPrintable(QString::number(id)));
  }

  // The program's own window always shows the help text beside the program
  // (never a desktop viewer, which may be a terminal editor), with the keys
  // as they are bound now; it searches, and hands the plain file on when
  // asked. A help text that is not there is named.
  void helpOpensItsOwnWindow() {
    AppRig rig;
    // The uncover command on N instead of SPACE.
    WriteBytes(rig.dir.File("Zorvik.cfg"), ConfigText(3, 3, AppRig::kDelay) + "[TASTEN]\nteil=N\n");
    // Started after the configuration is written, so that the key from [TASTEN] is in force; the
    // check of KeysOf below confirms it.
    rig.Start();
    // Written after the start, so the window can show this text only by reading the file when the
    // command runs.
    WriteBytes(rig.dir.File("hilfe.txt"), "ZORVIK3 \xE2\x80\x93 Hilfe\nTasten: SPACE, ESC\nNoch einmal ESC\n");
    MenuAction(rig.Frame(), ID_HELP_TEXT)->trigger();
    auto* help = rig.Frame()->findChild<CHelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(rig.platform.viewerOpened.empty());
    QVERIFY(rig.platform.boxes.empty());
    // Compares just the beginning, because the list of commands and their keys follows the file's
    // text.
    QVERIFY(help->Text().startsWith(QString::fromUtf8("ZORVIK3 \xE2\x80\x93 Hilfe\nTasten: SPACE, ESC\n")));
    // The commands with the keys in force, [TASTEN] applied.
    const QString keys = help->Text().section(QStringLiteral("TASTEN, WIE SIE JETZT BELEGT SIND"), 1);
    QVERIFY(keys.contains(QString::fromUtf8(HelpCommandList(rig.app->Bindings()).c_str())));
    QCOMPARE(rig.app->Bindings().KeysOf("teil"), std::vector<std::string>{"N"});
    // Typing finds from the start, Enter goes on to the next place.
    auto* find = help->findChild<QLineEdit*>(QStringLiteral("IDC_HELP_FIND"));
    QVERIFY(find);
    // The text holds "ESC" twice. Since each typed letter searches from the start again, the
    // selection ends up on the first one.
    QTest::keyClicks(find, QStringLiteral("ESC"));
    auto* text = help->findChild<QPlainTextEdit*>();
    QCOMPARE(text->textCursor().selectedText(), QStringLiteral("ESC"));
    // The cursor stands at the end of the selected match. The next "ESC" is on the following line,
    // so after Enter the position must be greater.
    const int first = text->textCursor().position();
    QTest::keyClick(find, Qt::Key_Return);
    QVERIFY(text->textCursor().position() > first);
    // Enter in the search field goes to the next match and must not close the window.
    QVERIFY(help->isVisible());
    // The plain file, on request only.
    QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("IDC_HELP_OPEN_FILE")), Qt::LeftButton);
    QCOMPARE(rig.platform.viewerOpened, std::vector<std::string>{rig.dir.File("hilfe.txt")});
    // Asked again, the open window comes forward; no second one.
    MenuAction(rig.Frame(), ID_HELP_TEXT)->trigger();
    QCOMPARE(rig.Frame()->findChildren<CHelpWindow*>().size(), 1);
    help->close();

    std::remove(rig.dir.File("hilfe.txt").c_str());
    // A closed window is deleted a little later. This waits, with events running, until it is
    // gone, so that the next request has to open the file anew instead of bringing the old window
    // forward.
    QTRY_VERIFY(!rig.Frame()->findChild<CHelpWindow*>());
    MenuAction(rig.Frame(), ID_HELP_TEXT)->trigger();
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{"<" + rig.dir.File("hilfe.txt") +
                                                               ">\nDatei kann nicht ge\xC3\xB6"
                                                               "ffnet werden!"});
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Error);
  }

  // The help window shows the help text of the language in force; one that
  // is missing leaves the German one.
  void helpFollowsTheLanguageInForce() {
    // A local guard: its destructor sets German again even when a failed check leaves the test
    // early, so the tests after it do not run in English.
    struct English {
      English() { UseLanguage("en"); }
      ~English() { UseLanguage("de"); }
    } english;
    AppRig rig;
    rig.Start();
    WriteBytes(rig.dir.File("hilfe.txt"), "ZORVIK3 - BILDER AUFDECKEN\n");
    WriteBytes(rig.dir.File("hilfe-en.txt"), "ZORVIK3 - UNCOVERING PICTURES\n");
    // Two passes over one body. The first finds both files and expects the English text; it ends
    // by removing hilfe-en.txt, so the second has to fall back to hilfe.txt. The removal in the
    // second pass finds nothing, and its result is ignored.
    for (const char* expected : {"ZORVIK3 - UNCOVERING PICTURES\n", "ZORVIK3 - BILDER AUFDECKEN\n"}) {
      MenuAction(rig.Frame(), ID_HELP_TEXT)->trigger();
      auto* help = rig.Frame()->findChild<CHelpWindow*>();
      QVERIFY(help);
      QVERIFY2(help->Text().startsWith(QString::fromUtf8(expected)), qPrintable(help->Text()));
      QVERIFY(rig.platform.boxes.empty());
      help->close();
      // The window has to be gone before the next pass, because a window still open would come
      // forward with the text it already shows.
      QTRY_VERIFY(!rig.Frame()->findChild<CHelpWindow*>());
      std::remove(rig.dir.File("hilfe-en.txt").c_str());
    }
  }

  // The list manager comes back at the size it was left at (kept in
  // [FENSTERLAGE]), and its list dialogs open in the folder of the last list.
  void listManagerKeepsItsSizeAndStartsAtTheLastList() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    QSize opened;
    std::string proposed;
    // Runs the manager once, noting the size it opened at and the name its list dialog proposes,
    // then optionally resizes and closes it. An invalid size, as QSize() gives, leaves the
    // manager's size alone.
    const auto inManager = [&](const QSize& resizeTo) {
      // The manager is modal, so trigger() does not return until it is closed. The steps are
      // therefore queued beforehand and run inside the dialog's own event loop.
      QTimer::singleShot(0, [&, resizeTo] {
        auto* manager = qobject_cast<CPictureListDlg*>(QApplication::activeModalWidget());
        if (!manager) return;
        opened = manager->size();
        // No file is queued for this dialog, so it is cancelled, but it is still recorded. The
        // last recorded dialog is therefore the one this click opened.
        manager->findChild<QPushButton*>(QStringLiteral("IDC_LOAD_LIST"))->click();
        proposed = rig.platform.dialogs.back().setup.proposedName;
        if (resizeTo.isValid()) manager->resize(resizeTo);
        manager->close();
      });
      MenuAction(rig.Frame(), ID_LIST_MANAGE)->trigger();
    };
    // Larger than it opens, yet within the screen.
    const QSize screen = rig.Frame()->screen()->availableGeometry().size();
    QSize larger;
    inManager(QSize());
    // If the manager did not come up, the queued steps returned early and opened is still invalid.
    QVERIFY(opened.isValid());
    // Grows by 60 and 50 pixels but stays 10 short of the screen: a manager 800 wide becomes 860
    // on a screen 1920 wide, and 810 on one 820 wide.
    larger =
        QSize(std::min(opened.width() + 60, screen.width() - 10), std::min(opened.height() + 50, screen.height() - 10));
    // On a very small screen the limit could give a size no larger than before, and the test would
    // then prove nothing.
    QVERIFY2(larger.width() > opened.width() && larger.height() > opened.height(), "the screen is too small");
    inManager(larger);
    QCOMPARE(proposed, rig.dir.File("Bilder"));
    const WindowPlacement stored = ReadWindowPlacement(*rig.store, kManagerKey);
    QVERIFY(stored.valid);
    QCOMPARE(QSize(stored.rect.w, stored.rect.h), larger);
    // A restart between storing and reopening shows that the size comes back from the settings,
    // not from an object still in memory.
    rig.Restart();
    inManager(QSize());
    QCOMPARE(opened, larger);
  }

  void aboutBoxShowsVersionAndClosesWithOk() {
    AppRig rig;
    rig.Start();
    QString title, version;
    bool okIsDefault = false;
    Qt::WindowFlags flags;
    // The box is modal, so this is queued before the command and runs once the box is up. Results
    // go into the outer variables and are checked after the box has closed; if no dialog is active
    // they keep their initial values and the title check fails.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      // The flags are taken from the native window handle while the box is on screen, so they are
      // those in force there.
      flags = box->windowHandle()->flags();
      for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text().startsWith(U("Zorvik3"))) version = label->text();
      for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text() == U("OK")) {
          // Read before the click, which closes the box and lets trigger() return.
          okIsDefault = button->isDefault();
          button->click();
        }
    });
    MenuAction(rig.Frame(), ID_APP_ABOUT)->trigger();
    QCOMPARE(title, U("Info über zorvik3"));
    QCOMPARE(version, U("Zorvik3 Version 1.1"));
    QVERIFY(okIsDefault);
    QVERIFY(OnlyCloseButton(flags));
    QVERIFY(!QApplication::activeModalWidget());
  }

  // Runs the application's own event loop: keep it the last test.
  void exitEndsAtOnceDuringAutomaticRun() {
    AppRig rig;
    rig.Start();
    const std::string list = rig.MakeList("zwei.zvl", 2);
    // Starting the automatic run asks for a list, and this entry answers that dialog.
    rig.platform.files.push_back({list});
    MenuAction(rig.Frame(), ID_AUTO_START)->trigger();
    QVERIFY(rig.Show().AutoRunning());
    // exec() blocks, so the exit command is queued first and runs as soon as the loop does, while
    // the automatic run is still going.
    QTimer::singleShot(0, [&] { MenuAction(rig.Frame(), ID_APP_EXIT)->trigger(); });
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    // No question, and the window was not closed on the way.
    QVERIFY(rig.platform.boxes.empty());
    // A window still visible shows that the exit command ended the loop itself, rather than the
    // loop ending because the last window was closed.
    QVERIFY(rig.Frame()->isVisible());
    // The test calls exec() directly, so the shutdown step has to be called by hand. The recent
    // files are looked up in the ini file after it.
    rig.app->ExitInstance();
    QSettings stored(QString::fromStdString(rig.dir.File("recent.ini")), QSettings::IniFormat);
    QCOMPARE(stored.value("Recent File List/File1").toString(), QString::fromStdString(list));
  }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is declared
// in a source file, so the moc output is included below, after the class is complete.
QTEST_MAIN(MenuTest)
#include "menu_test.moc"

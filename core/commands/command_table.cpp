/*
 * Holds the commands and menu rows as constant data and turns the command rows into the list that
 * lookups and key bindings work on. AllCommands walks the table once, on its first call, and keeps
 * one Command per row, or one per number for a row with an argument. Each Command points back to
 * its row, so the table must neither move nor change. Texts are looked up in the catalogue at each
 * call. The table is built during static initialization, so AllCommands must not first run from a
 * static constructor elsewhere: it could find the table empty.
 */
#include "commands/command_table.h"

#include "commands/key_names.h"
#include "texts/text_catalogue.h"

namespace {

// The menus' ids; their titles are in the catalogue.
constexpr char kFile[] = "cmd.menu.file";
constexpr char kLists[] = "cmd.menu.lists";
constexpr char kRun[] = "cmd.menu.run";
constexpr char kSettings[] = "cmd.menu.settings";
constexpr char kGame[] = "cmd.menu.game";
constexpr char kHelp[] = "cmd.menu.help";

// The name is null, so AllCommands has to pass over such a row by its kind before it builds a
// std::string from the name.
constexpr CommandRow Separator(const char* menu) {
  return {RowKind::Separator, nullptr, 0, menu, nullptr, nullptr, nullptr, KeyScope::Window, CommandEnabled::Always};
}

// Puts the argument in place of each "#": "Ctrl+#" with 3 gives "Ctrl+3". Null text, as in a row
// without keys, gives an empty string.
std::string Filled(const char* text, int arg) {
  std::string out = text ? text : "";
  // The search goes on one past the start of the number just written; digits hold no "#", so
  // nothing inserted is replaced again and the loop ends.
  for (size_t at = out.find('#'); at != std::string::npos; at = out.find('#', at + 1))
    out.replace(at, 1, std::to_string(arg));
  return out;
}

// A null id gives an empty text, which callers read as "no menu item" or "no prompt". Numbered
// instances start at 1, so an argument of 0 can stand for "none" and the text is fetched without a
// value for {1}.
std::string Worded(const char* id, int arg) {
  if (!id) return std::string();
  return arg ? Tr(id, {std::to_string(arg)}) : Tr(id);
}

}  // namespace

// In menu order: a menu lists its rows from top to bottom, and the menus
// stand in the order they are first named.
const std::vector<CommandRow> kCommandTable = {
    {RowKind::Command, "laden", 0, kFile, "cmd.laden.menu", nullptr, nullptr, KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "video", 0, kFile, "cmd.video.menu", "cmd.video.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    Separator(kFile),
    {RowKind::RecentFiles, nullptr, 0, kFile, "cmd.recent.menu", "cmd.recent.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    Separator(kFile),
    {RowKind::Command, "beenden", 0, kFile, "cmd.beenden.menu", "cmd.beenden.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "verwalten", 0, kLists, "cmd.verwalten.menu", nullptr, nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "starten", 0, "cmd.menu.lists;cmd.menu.run", "cmd.starten.menu", "cmd.starten.prompt", nullptr,
     KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "automatik", 0, kRun, "cmd.automatik.menu", "cmd.automatik.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "ganz", 0, kRun, "cmd.ganz.menu", "cmd.ganz.prompt", "Esc", KeyScope::Show,
     CommandEnabled::Always},
    // A clicker's forward buttons uncover too.
    {RowKind::Command, "teil", 0, kRun, "cmd.teil.menu", "cmd.teil.prompt", "Space,PgDown,Right,Return,Enter",
     KeyScope::Show, CommandEnabled::Always},
    Separator(kRun),
    {RowKind::Command, "vollbild", 0, kRun, "cmd.vollbild.menu", "cmd.vollbild.prompt", "F11", KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "publikum", 0, kRun, "cmd.publikum.menu", "cmd.publikum.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "ablauf", 0, kSettings, "cmd.ablauf.menu", "cmd.ablauf.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "spiel", 0, kSettings, "cmd.spiel.menu", "cmd.spiel.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "team", 6, kGame, "cmd.team.menu", "cmd.team.prompt", "#", KeyScope::Show,
     CommandEnabled::TeamPlays},
    {RowKind::Command, "niemand", 0, kGame, "cmd.niemand.menu", "cmd.niemand.prompt", "0", KeyScope::Show,
     CommandEnabled::Playing},
    {RowKind::Command, "zuruecknehmen", 0, kGame, "cmd.zuruecknehmen.menu", "cmd.zuruecknehmen.prompt", "Backspace",
     KeyScope::Show, CommandEnabled::Playing},
    {RowKind::Command, "falsch", 0, kGame, "cmd.falsch.menu", "cmd.falsch.prompt", "F", KeyScope::Show,
     CommandEnabled::Playing},
    {RowKind::Command, "punkte", 0, kGame, "cmd.punkte.menu", "cmd.punkte.prompt", "T", KeyScope::Show,
     CommandEnabled::Playing},
    {RowKind::Command, "korrektur", 6, kGame, "cmd.korrektur.menu", "cmd.korrektur.prompt", "Ctrl+#", KeyScope::Window,
     CommandEnabled::TeamPlays},
    Separator(kGame),
    {RowKind::Command, "handy", 0, kGame, "cmd.handy.menu", "cmd.handy.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Playing},
    {RowKind::Command, "handycode", 0, kGame, "cmd.handycode.menu", "cmd.handycode.prompt", "H", KeyScope::Show,
     CommandEnabled::Playing},
    {RowKind::Command, "handyliste", 0, kGame, "cmd.handyliste.menu", "cmd.handyliste.prompt", nullptr,
     KeyScope::Window, CommandEnabled::Playing},
    {RowKind::Command, "hilfe", 0, kHelp, "cmd.hilfe.menu", "cmd.hilfe.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "info", 0, kHelp, "cmd.info.menu", "cmd.info.prompt", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    // The show's keys without a menu item. A clicker's back buttons are
    // taken and do nothing: a "back" press must never skip a picture.
    // Holds the automatic run, and lets it go on.
    {RowKind::Command, "pause", 0, nullptr, nullptr, nullptr, "Pause", KeyScope::Show, CommandEnabled::Always},
    {RowKind::Command, "zurueck", 0, nullptr, nullptr, nullptr, "PgUp,Left", KeyScope::Show, CommandEnabled::Always},
    {RowKind::Command, "vorfuehrung", 0, nullptr, nullptr, nullptr, "F5", KeyScope::Show, CommandEnabled::Always},
    {RowKind::Command, "schwarz", 0, nullptr, nullptr, nullptr, "B,.", KeyScope::Show, CommandEnabled::Always},
    {RowKind::Command, "kommentar", 0, nullptr, nullptr, nullptr, "K", KeyScope::Show, CommandEnabled::Always},
    // A team's buzzer: its key is set in the game dialog.
    {RowKind::Command, "buzzer", 6, nullptr, nullptr, nullptr, nullptr, KeyScope::Show, CommandEnabled::TeamPlays},
    // Keys without a menu item, as the desktop has them.
    {RowKind::Command, "neu", 0, nullptr, nullptr, nullptr, "Ctrl+N", KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "oeffnen", 0, nullptr, nullptr, nullptr, "Ctrl+O", KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "speichern", 0, nullptr, nullptr, nullptr, "Ctrl+S", KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "rueckgaengig", 0, nullptr, nullptr, nullptr, "Ctrl+Z,Alt+Backspace", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "ausschneiden", 0, nullptr, nullptr, nullptr, "Ctrl+X,Shift+Del", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "kopieren", 0, nullptr, nullptr, nullptr, "Ctrl+C,Ctrl+Ins", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "einfuegen", 0, nullptr, nullptr, nullptr, "Ctrl+V,Shift+Ins", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "naechstes", 0, nullptr, nullptr, nullptr, "F6", KeyScope::Window, CommandEnabled::Never},
    {RowKind::Command, "voriges", 0, nullptr, nullptr, nullptr, "Shift+F6", KeyScope::Window, CommandEnabled::Never},
};

// The list is made on the first call and never changed afterwards, so pointers to its elements,
// such as those FindCommand returns, stay valid while the program runs.
const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = [] {
    std::vector<Command> all;
    // By reference, because the address of the row is kept in the Command; a copy would leave it
    // dangling after the loop.
    for (const CommandRow& row : kCommandTable) {
      if (row.kind != RowKind::Command) continue;
      // Without an argument the loop runs once, with arg 0. With args 6 it runs from 1 to 6, so
      // "team" yields "team1" to "team6" and no plain "team".
      for (int arg = row.args ? 1 : 0; arg <= row.args; ++arg) {
        Command c;
        c.name = row.args ? row.name + std::to_string(arg) : row.name;
        c.arg = arg;
        c.row = &row;
        // The number is filled in before the list is split. The pieces are not passed through
        // NormalizeKey, so the table has to use its exact spelling ("PgDown", not "PageDown"):
        // keys are later compared as plain strings. A row without keys gets an empty list.
        c.defaultKeys = SplitKeyList(Filled(row.keys, arg));
        all.push_back(c);
      }
    }
    return all;
  }();
  return commands;
}

// Worded anew at each call, so a change of language needs no rebuilt list. The row must be set,
// which it is not in a default-built Command.
std::string Command::Text() const {
  return Worded(row->textId, arg);
}

std::string Command::Prompt() const {
  return Worded(row->promptId, arg);
}

// Compares case and number exactly: "team3" is found, while "Team3", "team" and "team7" give
// nullptr. Text typed by a user has to be lower-cased first, as KeyBindings::FromLines does.
const Command* FindCommand(const std::string& name) {
  for (const Command& c : AllCommands())
    if (c.name == name) return &c;
  return nullptr;
}

// "&Run" gives "Run" and "A && B" gives "A & B". A single "&" at the very end is dropped too.
std::string PlainMenuText(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // "&&" is one "&" shown.
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
      ++i;
    else if (text[i] == '&')
      continue;
    // Reached with an ordinary character or with the second "&" of a pair, the first having been
    // stepped over; so a pair adds exactly one.
    plain += text[i];
  }
  return plain;
}

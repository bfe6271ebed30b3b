#include "commands/command_table.h"

#include "commands/key_names.h"

namespace {

constexpr char kFile[] = "&Datei";
constexpr char kLists[] = "&Bilderlisten";
constexpr char kRun[] = "&Ablauf";
constexpr char kSettings[] = "&Einstellungen";
constexpr char kGame[] = "&Spiel";
constexpr char kHelp[] = "&?";

constexpr CommandRow Separator(const char* menu) {
  return {RowKind::Separator, nullptr, 0, menu, nullptr, nullptr, nullptr, KeyScope::Window, CommandEnabled::Always};
}

std::string Filled(const char* text, int arg) {
  std::string out = text ? text : "";
  for (size_t at = out.find('#'); at != std::string::npos; at = out.find('#', at + 1))
    out.replace(at, 1, std::to_string(arg));
  return out;
}

}  // namespace

// In menu order: a menu lists its rows from top to bottom, and the menus
// stand in the order they are first named.
const std::vector<CommandRow> kCommandTable = {
    {RowKind::Command, "laden", 0, kFile, "Bilder &laden", nullptr, nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "video", 0, kFile, "Als &Video exportieren ...", "Schreibt die laufende Bilderliste als Video",
     nullptr, KeyScope::Window, CommandEnabled::Always},
    Separator(kFile),
    {RowKind::RecentFiles, nullptr, 0, kFile, "Letzte Datei", nullptr, nullptr, KeyScope::Window,
     CommandEnabled::Always},
    Separator(kFile),
    {RowKind::Command, "beenden", 0, kFile, "&Beenden", "Verläßt die Anwendung ", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "verwalten", 0, kLists, "Bilderlisten &verwalten ...", nullptr, nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "starten", 0, "&Bilderlisten;&Ablauf", "Bilderliste &starten", "Bilderliste starten", nullptr,
     KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "automatik", 0, kRun, "&Automatischen Ablauf starten",
     "Bilderliste automatisch starten und aufdecken", nullptr, KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "ganz", 0, kRun, "Bild &komplett aufdecken", "Bild komplett aufdecken", "Esc", KeyScope::Show,
     CommandEnabled::Always},
    // A clicker's forward buttons uncover too.
    {RowKind::Command, "teil", 0, kRun, "&Nächstes Teilbild aufdecken", "Nächstes Teilbild aufdecken",
     "Space,PgDown,Right,Return,Enter", KeyScope::Show, CommandEnabled::Always},
    Separator(kRun),
    {RowKind::Command, "vollbild", 0, kRun, "&Vollbild",
     "Zeigt die Vorführung ohne Rahmen, Menü und Statusleiste auf dem ganzen Bildschirm", "F11", KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "publikum", 0, kRun, "&Publikumsbildschirm",
     "Zeigt die Vorführung auf dem zweiten Bildschirm; dieses Fenster bleibt beim Vortragenden", nullptr,
     KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "ablauf", 0, kSettings, "&Ablauf ...", "Einstellungen für den Ablauf", nullptr,
     KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "spiel", 0, kSettings, "&Spiel ...", "Einstellungen für das Spiel mit Teams", nullptr,
     KeyScope::Window, CommandEnabled::Always},
    {RowKind::Command, "team", 6, kGame, "Team &# bekommt das Bild",
     "Team # hat das Bild erraten und bekommt die Punkte", "#", KeyScope::Show, CommandEnabled::TeamPlays},
    {RowKind::Command, "niemand", 0, kGame, "&Niemand hat es erraten", "Zeigt das ganze Bild, niemand bekommt Punkte",
     "0", KeyScope::Show, CommandEnabled::Playing},
    {RowKind::Command, "zuruecknehmen", 0, kGame, "Letzte Vergabe &zurücknehmen",
     "Nimmt die letzte Vergabe von Punkten zurück", "Backspace", KeyScope::Show, CommandEnabled::Playing},
    {RowKind::Command, "falsch", 0, kGame, "&Falsche Antwort",
     "Das Team, das gedrückt hat, lag falsch und ist bei diesem Bild raus; der Ablauf geht weiter", "F",
     KeyScope::Show, CommandEnabled::Playing},
    {RowKind::Command, "punkte", 0, kGame, "&Punktestand", "Blendet den Punktestand ein oder aus", "T",
     KeyScope::Show, CommandEnabled::Playing},
    {RowKind::Command, "korrektur", 6, kGame, "Punkte von Team # &korrigieren ...",
     "Ändert die Punkte von Team # von Hand; eine eigene Zeile in den Ergebnissen", "Ctrl+#", KeyScope::Window,
     CommandEnabled::TeamPlays},
    Separator(kGame),
    {RowKind::Command, "handy", 0, kGame, "&Handys verbinden",
     "Startet oder beendet den Dienst, über den Handys im lokalen Netz buzzern und fernbedienen", nullptr,
     KeyScope::Window, CommandEnabled::Playing},
    {RowKind::Command, "handycode", 0, kGame, "&Beitrittscode einblenden",
     "Blendet den QR-Code und die Adresse ein oder aus, mit denen Handys dem Spiel beitreten", "H", KeyScope::Show,
     CommandEnabled::Playing},
    {RowKind::Command, "handyliste", 0, kGame, "Verbundene Han&dys ...",
     "Zeigt die verbundenen Handys je Team; eines lässt sich entfernen", nullptr, KeyScope::Window,
     CommandEnabled::Playing},
    {RowKind::Command, "hilfe", 0, kHelp, "&Hilfe", "Hilfestellungen zum Programm", nullptr, KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "info", 0, kHelp, "Inf&o über zorvik3...",
     "Zeigt Programm-Informationen, Versionsnummer und Copyright an.", nullptr, KeyScope::Window,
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
    {RowKind::Command, "speichern", 0, nullptr, nullptr, nullptr, "Ctrl+S", KeyScope::Window,
     CommandEnabled::Always},
    {RowKind::Command, "rueckgaengig", 0, nullptr, nullptr, nullptr, "Ctrl+Z,Alt+Backspace", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "ausschneiden", 0, nullptr, nullptr, nullptr, "Ctrl+X,Shift+Del", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "kopieren", 0, nullptr, nullptr, nullptr, "Ctrl+C,Ctrl+Ins", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "einfuegen", 0, nullptr, nullptr, nullptr, "Ctrl+V,Shift+Ins", KeyScope::Window,
     CommandEnabled::Never},
    {RowKind::Command, "naechstes", 0, nullptr, nullptr, nullptr, "F6", KeyScope::Window, CommandEnabled::Never},
    {RowKind::Command, "voriges", 0, nullptr, nullptr, nullptr, "Shift+F6", KeyScope::Window,
     CommandEnabled::Never},
};

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = [] {
    std::vector<Command> all;
    for (const CommandRow& row : kCommandTable) {
      if (row.kind != RowKind::Command) continue;
      for (int arg = row.args ? 1 : 0; arg <= row.args; ++arg) {
        Command c;
        c.name = row.args ? row.name + std::to_string(arg) : row.name;
        c.arg = arg;
        c.row = &row;
        c.text = Filled(row.text, arg);
        c.prompt = Filled(row.prompt, arg);
        c.defaultKeys = SplitKeyList(Filled(row.keys, arg));
        all.push_back(c);
      }
    }
    return all;
  }();
  return commands;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& c : AllCommands())
    if (c.name == name) return &c;
  return nullptr;
}

std::string PlainMenuText(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // "&&" is one "&" shown.
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
    else if (text[i] == '&') continue;
    plain += text[i];
  }
  return plain;
}

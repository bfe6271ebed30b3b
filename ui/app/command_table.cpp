#include "app/command_table.h"

#include <algorithm>

namespace {

constexpr char kFile[] = "&Datei";
constexpr char kLists[] = "&Bilderlisten";
constexpr char kRun[] = "&Ablauf";
constexpr char kSettings[] = "&Einstellungen";
constexpr char kGame[] = "&Spiel";
constexpr char kHelp[] = "&?";

std::vector<std::string> Split(const char* text) {
  std::vector<std::string> parts;
  if (!text) return parts;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p != ';' && *p != '\0') continue;
    if (p > start) parts.emplace_back(start, p);
    if (*p == '\0') break;
    start = p + 1;
  }
  return parts;
}

}  // namespace

// In menu order: a menu lists its rows from top to bottom, and the menus
// stand in the order they are first named.
const std::vector<CommandRow> kCommandRows = {
    {ID_PICTURES_LOAD, kFile, "Bilder &laden", nullptr, nullptr},
    {ID_FILE_EXPORT_VIDEO, kFile, "Als &Video exportieren ...", "Schreibt die laufende Bilderliste als Video", nullptr},
    {0, kFile, nullptr, nullptr, nullptr},
    {ID_FILE_MRU_FILE1, kFile, "Letzte Datei", nullptr, nullptr},
    {0, kFile, nullptr, nullptr, nullptr},
    {ID_APP_EXIT, kFile, "&Beenden", "Verläßt die Anwendung ", nullptr},
    {ID_LIST_MANAGE, kLists, "Bilderlisten &verwalten ...", nullptr, nullptr},
    {ID_LIST_START, "&Bilderlisten;&Ablauf", "Bilderliste &starten", "Bilderliste starten", nullptr},
    {ID_AUTO_START, kRun, "&Automatischen Ablauf starten", "Bilderliste automatisch starten und aufdecken", nullptr},
    {ID_REVEAL_ALL, kRun, "Bild &komplett aufdecken\tESC", "Bild komplett aufdecken", nullptr},
    {ID_REVEAL_NEXT, kRun, "&Nächstes Teilbild aufdecken\tSPACE", "Nächstes Teilbild aufdecken", nullptr},
    {0, kRun, nullptr, nullptr, nullptr},
    {ID_VIEW_FULLSCREEN, kRun, "&Vollbild\tF11",
     "Zeigt die Vorführung ohne Rahmen, Menü und Statusleiste auf dem ganzen Bildschirm", "F11"},
    {ID_AUDIENCE_SCREEN, kRun, "&Publikumsbildschirm",
     "Zeigt die Vorführung auf dem zweiten Bildschirm; dieses Fenster bleibt beim Vortragenden", nullptr},
    {ID_SEQUENCE_SETTINGS, kSettings, "&Ablauf ...", "Einstellungen für den Ablauf", nullptr},
    {ID_GAME_SETTINGS, kSettings, "&Spiel ...", "Einstellungen für das Spiel mit Teams", nullptr},
    // The game's keys work in the show's windows; the texts name them.
    {ID_GAME_TEAM1, kGame, "Team &1 bekommt das Bild\t1", "Team 1 hat das Bild erraten und bekommt die Punkte",
     nullptr},
    {ID_GAME_TEAM1 + 1, kGame, "Team &2 bekommt das Bild\t2", "Team 2 hat das Bild erraten und bekommt die Punkte",
     nullptr},
    {ID_GAME_TEAM1 + 2, kGame, "Team &3 bekommt das Bild\t3", "Team 3 hat das Bild erraten und bekommt die Punkte",
     nullptr},
    {ID_GAME_TEAM1 + 3, kGame, "Team &4 bekommt das Bild\t4", "Team 4 hat das Bild erraten und bekommt die Punkte",
     nullptr},
    {ID_GAME_TEAM1 + 4, kGame, "Team &5 bekommt das Bild\t5", "Team 5 hat das Bild erraten und bekommt die Punkte",
     nullptr},
    {ID_GAME_TEAM1 + 5, kGame, "Team &6 bekommt das Bild\t6", "Team 6 hat das Bild erraten und bekommt die Punkte",
     nullptr},
    {ID_GAME_NOBODY, kGame, "&Niemand hat es erraten\t0", "Zeigt das ganze Bild, niemand bekommt Punkte", nullptr},
    {ID_GAME_UNDO, kGame, "Letzte Vergabe &zurücknehmen\tRücktaste", "Nimmt die letzte Vergabe von Punkten zurück",
     nullptr},
    {ID_GAME_WRONG, kGame, "&Falsche Antwort\tF",
     "Das Team, das gedrückt hat, lag falsch und ist bei diesem Bild raus; der Ablauf geht weiter", nullptr},
    {ID_GAME_SCORES, kGame, "&Punktestand\tT", "Blendet den Punktestand ein oder aus", nullptr},
    {ID_HELP_TEXT, kHelp, "&Hilfe", "Hilfestellungen zum Programm", nullptr},
    {ID_APP_ABOUT, kHelp, "Inf&o über zorvik3...", "Zeigt Programm-Informationen, Versionsnummer und Copyright an.",
     nullptr},
    // Keys without a menu item, as the framework has them.
    {ID_FILE_NEW, nullptr, nullptr, nullptr, "Ctrl+N"},
    {ID_FILE_OPEN, nullptr, nullptr, nullptr, "Ctrl+O"},
    {ID_FILE_SAVE, nullptr, nullptr, nullptr, "Ctrl+S"},
    {ID_EDIT_UNDO, nullptr, nullptr, nullptr, "Ctrl+Z;Alt+Backspace"},
    {ID_EDIT_CUT, nullptr, nullptr, nullptr, "Ctrl+X;Shift+Del"},
    {ID_EDIT_COPY, nullptr, nullptr, nullptr, "Ctrl+C;Ctrl+Ins"},
    {ID_EDIT_PASTE, nullptr, nullptr, nullptr, "Ctrl+V;Shift+Ins"},
    {ID_NEXT_PANE, nullptr, nullptr, nullptr, "F6"},
    {ID_PREV_PANE, nullptr, nullptr, nullptr, "Shift+F6"},
};

std::vector<MenuPlace> MenuLayout() {
  std::vector<std::string> order;
  for (const CommandRow& row : kCommandRows)
    for (const std::string& menu : Split(row.menus))
      if (std::find(order.begin(), order.end(), menu) == order.end()) order.push_back(menu);
  std::vector<MenuPlace> items;
  for (const std::string& menu : order)
    for (const CommandRow& row : kCommandRows)
      for (const std::string& in : Split(row.menus))
        if (in == menu) items.push_back({menu, row.text, row.id});
  return items;
}

std::vector<Accelerator> Accelerators() {
  std::vector<Accelerator> keys;
  for (const CommandRow& row : kCommandRows)
    for (const std::string& key : Split(row.keys)) keys.push_back({key, row.id});
  return keys;
}

const char* CommandText(int id) {
  for (const CommandRow& row : kCommandRows)
    if (row.id == id && id != 0) return row.text;
  return nullptr;
}

const char* CommandPrompt(int id) {
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return "Öffnet dieses Dokument.";
  for (const CommandRow& row : kCommandRows)
    if (row.id == id && id != 0) return row.prompt;
  return nullptr;
}

bool CommandRouter::IsEnabled(int id) const {
  if (!HasHandler(id)) return false;
  auto when = m_enabledWhen.find(id);
  return when == m_enabledWhen.end() || when->second();
}

bool CommandRouter::IsChecked(int id) const {
  auto when = m_checkedWhen.find(id);
  return when != m_checkedWhen.end() && when->second();
}

bool CommandRouter::Run(int id) const {
  if (!IsEnabled(id)) return false;
  auto v = m_view.find(id);
  if (v != m_view.end()) {
    v->second();
    return true;
  }
  auto a = m_app.find(id);
  if (a != m_app.end()) {
    a->second();
    return true;
  }
  return false;
}

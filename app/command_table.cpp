/*
 * Holds the command data and decides which handler a command id reaches. Menu rows, accelerator
 * rows and prompts are tied together only by the id, so several rows may lead to one command, as
 * the two for ID_LIST_START do. In the router, Run asks IsEnabled first, which asks HasHandler,
 * and then looks in the view map before the application map.
 */
#include "app/command_table.h"

const std::vector<MenuRow> kMenuRows = {
    {"&Datei", "Bilder &laden", ID_PICTURES_LOAD},
    {"&Datei", nullptr, 0},
    {"&Datei", "Letzte Datei", ID_FILE_MRU_FILE1},
    {"&Datei", nullptr, 0},
    {"&Datei", "&Beenden", ID_APP_EXIT},
    {"&Bilderlisten", "Bilderlisten &verwalten ...", ID_LIST_MANAGE},
    {"&Bilderlisten", "Bilderliste &starten", ID_LIST_START},
    {"&Ablauf", "Bilderliste &starten", ID_LIST_START},
    {"&Ablauf", "&Automatischen Ablauf starten", ID_AUTO_START},
    {"&Ablauf", "Bild &komplett aufdecken\tESC", ID_REVEAL_ALL},
    {"&Ablauf", "&Nächstes Teilbild aufdecken\tSPACE", ID_REVEAL_NEXT},
    {"&Ablauf", nullptr, 0},
    {"&Ablauf", "&Vollbild\tF11", ID_VIEW_FULLSCREEN},
    {"&Ablauf", "&Publikumsbildschirm", ID_AUDIENCE_SCREEN},
    {"&Einstellungen", "&Ablauf ...", ID_SEQUENCE_SETTINGS},
    {"&?", "&Hilfe", ID_HELP_TEXT},
    {"&?", "Inf&o über zorvik3...", ID_APP_ABOUT},
};

const std::vector<AcceleratorRow> kAcceleratorRows = {
    {"Ctrl+N", ID_FILE_NEW},    {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+Z", ID_EDIT_UNDO},   {"Ctrl+X", ID_EDIT_CUT},         {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},  {"Alt+Backspace", ID_EDIT_UNDO}, {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE},    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE}, {"F11", ID_VIEW_FULLSCREEN},
};

const char* CommandPrompt(int id) {
  // The recent-file ids form a range, both ends included, so they are tested ahead of the switch
  // and share one prompt.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return "Öffnet dieses Dokument.";
  switch (id) {
    case ID_LIST_START:
      return "Bilderliste starten";
    case ID_AUTO_START:
      return "Bilderliste automatisch starten und aufdecken";
    case ID_REVEAL_ALL:
      return "Bild komplett aufdecken";
    case ID_REVEAL_NEXT:
      return "Nächstes Teilbild aufdecken";
    case ID_VIEW_FULLSCREEN:
      return "Zeigt die Vorführung ohne Rahmen, Menü und Statusleiste auf dem ganzen Bildschirm";
    case ID_AUDIENCE_SCREEN:
      return "Zeigt die Vorführung auf dem zweiten Bildschirm; dieses Fenster bleibt beim Vortragenden";
    case ID_SEQUENCE_SETTINGS:
      return "Einstellungen für den Ablauf";
    case ID_HELP_TEXT:
      return "Hilfestellungen zum Programm";
    case ID_APP_ABOUT:
      return "Zeigt Programm-Informationen, Versionsnummer und Copyright an.";
    case ID_APP_EXIT:
      return "Verläßt die Anwendung ";
    default:
      return nullptr;
  }
}

// A handler is required but a condition is optional: without one the command counts as enabled.
// The condition is called afresh on each query, and not at all when there is no handler.
bool CommandRouter::IsEnabled(int id) const {
  if (!HasHandler(id)) return false;
  auto when = m_enabledWhen.find(id);
  return when == m_enabledWhen.end() || when->second();
}

// The default is the opposite of IsEnabled: no condition means unchecked.
bool CommandRouter::IsChecked(int id) const {
  auto when = m_checkedWhen.find(id);
  return when != m_checkedWhen.end() && when->second();
}

bool CommandRouter::Run(int id) const {
  // Asked again here, so a command started while its menu state is out of date still obeys its
  // condition.
  if (!IsEnabled(id)) return false;
  auto v = m_view.find(id);
  // With handlers in both maps only this one runs. True means a handler was called, not that it
  // succeeded.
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

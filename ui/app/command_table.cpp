/*
 * Joins the command names of kCommandTable to the window's numbers through kIds, and builds the
 * menus and accelerators from both. These lists are computed afresh on each call from the table
 * and the keys passed in, so nothing here has to be refreshed when a binding differs.
 * CommandRouter works on numbers alone: it looks up the conditions and handlers registered for a
 * number, and Run goes through IsEnabled before it calls a handler.
 */
#include "app/command_table.h"

#include <algorithm>

#include "commands/key_bindings.h"
#include "texts/text_catalogue.h"

namespace {

struct NamedId {
  const char* name;
  int id;
};

// The numbered entries count up from the first id of their block: "team3" is ID_GAME_TEAM1 + 2.
// The key handling computes ID_GAME_BUZZ1 + team - 1 by the same rule, so each block must stay
// consecutive. A command whose name is missing here gets 0, which a menu item uses for a
// separator.
const NamedId kIds[] = {
    {"laden", ID_PICTURES_LOAD},
    {"video", ID_FILE_EXPORT_VIDEO},
    {"beenden", ID_APP_EXIT},
    {"verwalten", ID_LIST_MANAGE},
    {"starten", ID_LIST_START},
    {"automatik", ID_AUTO_START},
    {"ganz", ID_REVEAL_ALL},
    {"teil", ID_REVEAL_NEXT},
    {"vollbild", ID_VIEW_FULLSCREEN},
    {"publikum", ID_AUDIENCE_SCREEN},
    {"ablauf", ID_SEQUENCE_SETTINGS},
    {"spiel", ID_GAME_SETTINGS},
    {"team1", ID_GAME_TEAM1},
    {"team2", ID_GAME_TEAM1 + 1},
    {"team3", ID_GAME_TEAM1 + 2},
    {"team4", ID_GAME_TEAM1 + 3},
    {"team5", ID_GAME_TEAM1 + 4},
    {"team6", ID_GAME_TEAM1 + 5},
    {"korrektur1", ID_GAME_CORRECT1},
    {"korrektur2", ID_GAME_CORRECT1 + 1},
    {"korrektur3", ID_GAME_CORRECT1 + 2},
    {"korrektur4", ID_GAME_CORRECT1 + 3},
    {"korrektur5", ID_GAME_CORRECT1 + 4},
    {"korrektur6", ID_GAME_CORRECT1 + 5},
    {"niemand", ID_GAME_NOBODY},
    {"zuruecknehmen", ID_GAME_UNDO},
    {"falsch", ID_GAME_WRONG},
    {"punkte", ID_GAME_SCORES},
    {"handy", ID_GAME_PHONES},
    {"handycode", ID_GAME_JOIN_CODE},
    {"handyliste", ID_GAME_PHONE_LIST},
    {"hilfe", ID_HELP_TEXT},
    {"info", ID_APP_ABOUT},
    {"pause", ID_PAUSE},
    {"zurueck", ID_SHOW_BACK},
    {"vorfuehrung", ID_SLIDE_SHOW},
    {"schwarz", ID_BLANK},
    {"kommentar", ID_CAPTION},
    {"buzzer1", ID_GAME_BUZZ1},
    {"buzzer2", ID_GAME_BUZZ1 + 1},
    {"buzzer3", ID_GAME_BUZZ1 + 2},
    {"buzzer4", ID_GAME_BUZZ1 + 3},
    {"buzzer5", ID_GAME_BUZZ1 + 4},
    {"buzzer6", ID_GAME_BUZZ1 + 5},
    {"neu", ID_FILE_NEW},
    {"oeffnen", ID_FILE_OPEN},
    {"speichern", ID_FILE_SAVE},
    {"rueckgaengig", ID_EDIT_UNDO},
    {"ausschneiden", ID_EDIT_CUT},
    {"kopieren", ID_EDIT_COPY},
    {"einfuegen", ID_EDIT_PASTE},
    {"naechstes", ID_NEXT_PANE},
    {"voriges", ID_PREV_PANE},
};

// Cuts at semicolons and drops empty parts: "a;;b" gives "a" and "b", and null gives no parts.
std::vector<std::string> Split(const char* text) {
  std::vector<std::string> parts;
  if (!text) return parts;
  const char* start = text;
  for (const char* p = text;; ++p) {
    // The terminating zero counts as a separator too, so the last part is stored before the loop
    // ends.
    if (*p != ';' && *p != '\0') continue;
    if (p > start) parts.emplace_back(start, p);
    if (*p == '\0') break;
    start = p + 1;
  }
  return parts;
}

// The items one row puts into `menu`: one per instance of a command.
void AddItems(const CommandRow& row, const std::string& menu, const KeyBindings& keys,
              std::vector<MenuPlace>* items) {
  if (row.kind == RowKind::Separator) {
    items->push_back({menu, std::string(), 0});
    return;
  }
  if (row.kind == RowKind::RecentFiles) {
    items->push_back({menu, Tr(row.textId), ID_FILE_MRU_FILE1});
    return;
  }
  // Rows are matched by address, so `row` must be the element of kCommandTable itself and not a
  // copy of it.
  for (const Command& c : AllCommands())
    if (c.row == &row) items->push_back({menu, MenuTextWithKey(c, keys), CommandIdOf(c.name)});
}

}  // namespace

int CommandIdOf(const std::string& name) {
  for (const NamedId& n : kIds)
    if (name == n.name) return n.id;
  return 0;
}

const Command* CommandOfId(int id) {
  for (const NamedId& n : kIds)
    if (n.id == id) return FindCommand(n.name);
  return nullptr;
}

// Menus come in the order in which the table first mentions them, and items within a menu in row
// order. Titles are compared untranslated and go through Tr only for the output. A row naming two
// menus lands in both.
std::vector<MenuPlace> MenuLayout(const KeyBindings& keys) {
  std::vector<std::string> order;
  for (const CommandRow& row : kCommandTable)
    for (const std::string& menu : Split(row.menus))
      if (std::find(order.begin(), order.end(), menu) == order.end()) order.push_back(menu);
  std::vector<MenuPlace> items;
  for (const std::string& menu : order)
    for (const CommandRow& row : kCommandTable)
      for (const std::string& in : Split(row.menus))
        if (in == menu) AddItems(row, Tr(menu), keys, &items);
  return items;
}

// A command with two keys gives two entries with the same id; one without a key gives none.
std::vector<Accelerator> Accelerators(const KeyBindings& keys) {
  std::vector<Accelerator> accelerators;
  for (const Command& c : AllCommands())
    if (c.row->scope == KeyScope::Window)
      for (const std::string& key : keys.KeysOf(c.name)) accelerators.push_back({key, CommandIdOf(c.name)});
  return accelerators;
}

namespace {

// CommandText and CommandPrompt use the result unchecked, so the table must keep a row of this
// kind.
const CommandRow* RecentFilesRow() {
  for (const CommandRow& row : kCommandTable)
    if (row.kind == RowKind::RecentFiles) return &row;
  return nullptr;
}

}  // namespace

std::string CommandText(int id) {
  if (id == ID_FILE_MRU_FILE1) return Tr(RecentFilesRow()->textId);
  const Command* c = CommandOfId(id);
  return c ? c->Text() : std::string();
}

std::string CommandPrompt(int id) {
  // The whole block of recent-file numbers shares one prompt, whereas CommandText answers for the
  // first number only.
  if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return Tr(RecentFilesRow()->promptId);
  const Command* c = CommandOfId(id);
  return c ? c->Prompt() : std::string();
}

// The handler is looked for first, so a condition is not asked for a command nobody handles.
// Without a condition, a handler is enough.
bool CommandRouter::IsEnabled(int id) const {
  if (!HasHandler(id)) return false;
  auto when = m_enabledWhen.find(id);
  return when == m_enabledWhen.end() || when->second();
}

bool CommandRouter::IsChecked(int id) const {
  auto when = m_checkedWhen.find(id);
  return when != m_checkedWhen.end() && when->second();
}

bool CommandRouter::Run(int id, bool typed) {
  // The condition is asked again at this moment, so a menu or key state that is out of date cannot
  // start a disabled command.
  if (!IsEnabled(id)) return false;
  auto v = m_view.find(id);
  const Handler* handler = v != m_view.end() ? &v->second : nullptr;
  if (!handler) {
    auto a = m_app.find(id);
    if (a == m_app.end()) return false;
    handler = &a->second;
  }
  // A handler may run another command through this router. Saving the flag gives the outer handler
  // its own value back: typed outside, not typed inside, typed again afterwards.
  const bool outer = m_typed;
  m_typed = typed;
  (*handler)();
  m_typed = outer;
  return true;
}

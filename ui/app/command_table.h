// The commands as data: one row per command with where it stands in the
// menus, its text, its status-bar prompt and its window-wide keys. Adding a
// command is one row here and its handler in the application; whether it is
// enabled follows from whether a handler is registered (see CommandRouter).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/command_ids.h"

struct CommandRow {
  int id;              // 0: a separator in `menus`
  const char* menus;   // the top-level menus it stands in, ";" between two; nullptr: none
  const char* text;    // its menu text; ID_FILE_MRU_FILE1 is the recent-file block's place
  const char* prompt;  // the status-bar prompt; nullptr: none
  const char* keys;    // window-wide keys as QKeySequence reads them, ";" between two; nullptr: none
};

extern const std::vector<CommandRow> kCommandRows;

// A menu item as the menus show it, in order: menu, text, id (0: separator).
struct MenuPlace {
  std::string menu;
  const char* text;
  int id;
};
std::vector<MenuPlace> MenuLayout();

// Every window-wide key with its command.
struct Accelerator {
  std::string keys;
  int id;
};
std::vector<Accelerator> Accelerators();

// The menu text of a command's row, or nullptr when it has none.
const char* CommandText(int id);
// The status-bar prompt of a command, or nullptr when it has none.
const char* CommandPrompt(int id);

// View first, then the application: the first handler found runs. A command
// without one is disabled, and so is one whose condition does not hold.
class CommandRouter {
 public:
  using Handler = std::function<void()>;
  using Condition = std::function<bool()>;
  void SetViewHandler(int id, Handler h) { m_view[id] = std::move(h); }
  void SetAppHandler(int id, Handler h) { m_app[id] = std::move(h); }
  // Asked each time the menus are brought up to date.
  void SetEnabledWhen(int id, Condition c) { m_enabledWhen[id] = std::move(c); }
  // A command with this condition shows a check mark while it holds.
  void SetCheckedWhen(int id, Condition c) { m_checkedWhen[id] = std::move(c); }
  bool HasHandler(int id) const { return m_view.count(id) || m_app.count(id); }
  bool IsEnabled(int id) const;
  bool IsCheckable(int id) const { return m_checkedWhen.count(id) != 0; }
  bool IsChecked(int id) const;
  // Runs the command; false when it is disabled.
  bool Run(int id) const;

 private:
  std::map<int, Handler> m_view;
  std::map<int, Handler> m_app;
  std::map<int, Condition> m_enabledWhen;
  std::map<int, Condition> m_checkedWhen;
};

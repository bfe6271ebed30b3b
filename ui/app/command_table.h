// The named commands (core/commands/command_table.h) as the window uses
// them: their numbers, the menus with the keys in force, the accelerators,
// and the router that runs them. Adding a command is one row in the core's
// table, its number here and its handler in the application; whether it is
// enabled follows from the table's rule and whether a handler is registered.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "commands/command_table.h"

class KeyBindings;

// The number of a command, 0 for a name without one.
int CommandIdOf(const std::string& name);
// The command of a number, nullptr for none.
const Command* CommandOfId(int id);

// A menu item as the menus show it, in order: menu title, text with the label of
// its first key in force, id (0: separator; ID_FILE_MRU_FILE1: the
// recent-file block's place).
struct MenuPlace {
  std::string menu;
  std::string text;
  int id;
};
std::vector<MenuPlace> MenuLayout(const KeyBindings& keys);

// Every window-wide key in force with its command.
struct Accelerator {
  std::string keys;
  int id;
};
std::vector<Accelerator> Accelerators(const KeyBindings& keys);

// The menu text of a command (without its key label), or empty when it has
// none; in the language in force.
std::string CommandText(int id);
// The status-bar prompt of a command, or empty when it has none.
std::string CommandPrompt(int id);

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
  // Runs the command; false when it is disabled. `typed`: it came from a
  // key of the show's windows (a few commands mean a little less then, as
  // ESC without a list only uncovers).
  bool Run(int id, bool typed = false);
  // While a handler runs: whether its command was typed.
  bool Typed() const { return m_typed; }

 private:
  std::map<int, Handler> m_view;
  std::map<int, Handler> m_app;
  std::map<int, Condition> m_enabledWhen;
  std::map<int, Condition> m_checkedWhen;
  bool m_typed = false;
};

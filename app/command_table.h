// The menus, the accelerators and the status-bar prompts as data. Adding a
// command is one row; whether it is enabled follows from whether a handler
// is registered for it (see CommandRouter).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "app/command_ids.h"

struct MenuRow {
  const char* menu;  // top-level menu text
  const char* text;  // item text; nullptr for a separator
  int id;            // 0 for a separator; ID_FILE_MRU_FILE1 for the recent-file block
};

struct AcceleratorRow {
  const char* keys;  // as QKeySequence reads it
  int id;
};

extern const std::vector<MenuRow> kMenuRows;
extern const std::vector<AcceleratorRow> kAcceleratorRows;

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

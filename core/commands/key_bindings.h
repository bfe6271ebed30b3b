// The keys in force: the table's defaults, changed by the section [TASTEN]
// of Zorvik.cfg, one line per command whose keys the user changes,
// "name=key,key,..." (an empty value leaves it without a key). A name or key
// that is not understood, or a key given to two commands, is ignored and
// noted for one message at start; the defaults stay for what it touched.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_table.h"

extern const char* const kKeySection;  // "TASTEN"

class KeyBindings {
 public:
  // The table's default keys.
  KeyBindings();
  // The defaults with the section's lines applied, in file order.
  static KeyBindings FromLines(const std::vector<std::pair<std::string, std::string>>& lines);
  // The section [TASTEN] of the settings file `file` (a missing file or
  // section: the defaults).
  static KeyBindings FromFile(const std::string& file);

  // The keys of the command named so, in force; empty for none.
  const std::vector<std::string>& KeysOf(const std::string& name) const;
  // Sets keys that come from elsewhere (a team's buzzer from the game's
  // settings); they are not checked against the others.
  void SetKeys(const std::string& name, const std::vector<std::string>& keys) { m_keys[name] = keys; }
  // The command of the show's windows that `key` (one spelling, see
  // NormalizeKey) runs; a key with Shift alone falls back to the key without
  // it. nullptr: none.
  const Command* ShowCommandOf(const std::string& key) const;
  // What was not understood, one line each in the language in force, in file
  // order.
  const std::vector<std::string>& Problems() const { return m_problems; }

 private:
  std::map<std::string, std::vector<std::string>> m_keys;
  std::vector<std::string> m_problems;
};

// The one message about the section's problems; empty when there are none.
std::string KeyProblemsMessage(const KeyBindings& bindings);
// One line per command: name, tab, its keys ("," between two, "-" for none),
// tab, its menu text without "&" ("-" for none).
std::string CommandListing(const KeyBindings& bindings);
// The help text's list: one indented line per command, its name, its keys
// ("," between two, "-" for none) and its menu text without "&".
std::string HelpCommandList(const KeyBindings& bindings);
// The menu text of `command` with the label of its first key in force
// after a tab, as the menus show it.
std::string MenuTextWithKey(const Command& command, const KeyBindings& bindings);

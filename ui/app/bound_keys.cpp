/*
 * Clears the buzzer key of each playing team when a non-buzzer command already uses it, and
 * returns one message per cleared key.
 */
#include "app/bound_keys.h"

#include <algorithm>

#include "commands/command_table.h"
#include "commands/key_bindings.h"
#include "commands/key_names.h"
#include "texts/text_catalogue.h"

namespace {

bool IsBuzzer(const Command& c) { return c.name.compare(0, 6, "buzzer") == 0; }

}  // namespace

bool KeyBoundToCommand(const KeyBindings& keys, const std::string& key) {
  // A lone "+" has length 1 and passes the modifier test; a longer key containing "+" returns
  // false.
  std::string k;
  // A buzzer is one key without modifiers.
  if (!NormalizeKey(key, &k) || (k.size() > 1 && k.find('+') != std::string::npos)) return false;
  for (const Command& c : AllCommands()) {
    // A key bound only to buzzer commands is no clash.
    if (IsBuzzer(c)) continue;
    const std::vector<std::string>& bound = keys.KeysOf(c.name);
    if (std::find(bound.begin(), bound.end(), k) != bound.end()) return true;
  }
  return false;
}

std::vector<std::string> DropBoundBuzzers(const KeyBindings& keys, GameSettings* settings) {
  std::vector<std::string> messages;
  // Teams beyond the team count keep their keys.
  for (int slot = 0; slot < settings->teams && slot < kMaxTeams; ++slot) {
    TeamSetup& team = settings->team[slot];
    if (team.buzzer.empty() || !KeyBoundToCommand(keys, team.buzzer)) continue;
    // The text quotes the key, so it is built before the clear.
    messages.push_back(Tr("app.buzzer_key_bound", {team.buzzer, team.name}));
    team.buzzer.clear();
  }
  return messages;
}

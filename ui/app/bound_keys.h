// Which keys a command is bound to, as the keys are in force (the table's
// defaults with [TASTEN]). A buzzer on one of them would take that command
// away.
#pragma once

#include <string>
#include <vector>

#include "game/game_settings.h"

class KeyBindings;

// `key` as a Qt key sequence writes it ("K", "F11", "Return"), without
// modifiers; the buzzers' own keys do not count.
bool KeyBoundToCommand(const KeyBindings& keys, const std::string& key);

// Takes away every buzzer of a playing team that a command is bound to (a
// hand-edited Zorvik.cfg) and says so, one message per buzzer.
std::vector<std::string> DropBoundBuzzers(const KeyBindings& keys, GameSettings* settings);

// Which keys a command is bound to while a list runs: the show's own keys,
// the game's and the window-wide keys of the command table. A buzzer on one
// of them would take that command away.
#pragma once

#include <string>
#include <vector>

#include "game/game_settings.h"

// `key` as a Qt key sequence writes it ("K", "F11", "Return"), without
// modifiers.
bool KeyBoundToCommand(const std::string& key);

// Takes away every buzzer of a playing team that a command is bound to (a
// hand-edited Zorvik.cfg) and says so, one message per buzzer.
std::vector<std::string> DropBoundBuzzers(GameSettings* settings);

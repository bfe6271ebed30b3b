// Where the user's games are kept: $XDG_DATA_HOME/zorvik3, by default
// ~/.local/share/zorvik3, also for a program run from its own folder, as a
// game in progress belongs to the user and not to the program.
#pragma once

#include <string>

// The rule alone, for the environment's values (null: unset). Empty when
// neither names an absolute folder.
std::string ChooseDataFolder(const char* xdgDataHome, const char* home);
// The folder for the running program's environment; may be empty.
std::string GameDataFolder();
// Makes `folder` and the folders above it if needed, new ones private to the
// user; true when it is a folder afterwards.
bool MakeDataFolder(const std::string& folder);

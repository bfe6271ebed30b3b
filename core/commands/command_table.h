// Every action a user can take, by name: the one table that menus,
// accelerators, the show's and the game's keys, the help text's key list,
// `zorvik3 --commands` and a remote are made from. A name is a short, stable,
// lower-case ASCII word; a command with an argument (a team) is one row whose
// instances are named with the number after the word ("team3").
#pragma once

#include <string>
#include <vector>

// When a command can be run.
enum class CommandEnabled {
  Always,
  Playing,    // a quiz game runs (teams are set)
  TeamPlays,  // its team plays in the game
  Never,      // a key the desktop reserves, with nothing behind it
};

// Where its keys work: the whole main window (accelerators, also in the
// audience window), or the show's windows while they have the focus.
enum class KeyScope { Window, Show };

enum class RowKind { Command, Separator, RecentFiles };

struct CommandRow {
  RowKind kind;
  const char* name;    // nullptr for a separator or the recent-file block
  int args;            // 0, or the highest argument (1..args)
  // Texts are catalogue ids, worded when they are shown (core/texts); {1}
  // in a text stands for the argument.
  const char* menus;     // ids of the top-level menus it stands in, ";" between two; nullptr: none
  const char* textId;    // menu text without its key label; nullptr: none
  const char* promptId;  // status-bar prompt; nullptr: none
  const char* keys;    // default keys as a key sequence writes them, "," between two; "#": the argument
  KeyScope scope;
  CommandEnabled enabled;
};

extern const std::vector<CommandRow> kCommandTable;

// One command as it is run and bound: a row with its argument filled in.
struct Command {
  std::string name;  // with the argument: "team3"
  int arg = 0;
  const CommandRow* row = nullptr;
  std::vector<std::string> defaultKeys;
  // In the language in force. Empty: no menu item / no prompt.
  std::string Text() const;
  std::string Prompt() const;
};

// Every command in table order, the instances of a row with an argument in
// its order.
const std::vector<Command>& AllCommands();
// The command of this name (as "team3"), nullptr for none.
const Command* FindCommand(const std::string& name);
// The menu text without the "&" that marks its letter; empty for none.
std::string PlainMenuText(const std::string& text);

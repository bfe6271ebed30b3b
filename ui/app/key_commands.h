// The one place a key of the show's windows becomes a command: the key as a
// key sequence writes it, then a team's buzzer while a game runs, else the
// command the keys in force give it; the router runs it.
#pragma once

#include <string>

class CommandRouter;
class GameCommands;
class KeyBindings;
class QKeyEvent;

// The key of `event` in the one spelling of NormalizeKey ("Space",
// "Ctrl+S"); a keypad key counts as its main key. Empty for a modifier
// alone or a key that has no name.
std::string KeyText(const QKeyEvent& event);

class KeyCommands {
 public:
  KeyCommands(const KeyBindings* keys, CommandRouter* router, GameCommands* game)
      : m_keys(*keys), m_router(*router), m_game(game) {}
  // The command of `key`, 0 for none.
  int CommandOf(const std::string& key) const;
  // Runs the key's command; false when it has none or it is disabled, so
  // that the key goes on as if unknown.
  bool Run(const QKeyEvent& event);
  // Whether `event` is one of the keys in force of the command `name`.
  bool Means(const QKeyEvent& event, const std::string& name) const;

 private:
  const KeyBindings& m_keys;
  CommandRouter& m_router;
  GameCommands* m_game;
};

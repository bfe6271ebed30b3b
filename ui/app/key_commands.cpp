/*
 * Turns a key press into a command number and runs it through the router as typed. KeyText brings
 * the event into the normalized spelling, which CommandOf looks up among the buzzers of a running
 * game and then in the bindings. Means only compares a key with those of a named command and runs
 * nothing.
 */
#include "app/key_commands.h"

#include <QKeyEvent>
#include <algorithm>
#include <vector>
#include <QKeySequence>

#include "app/command_table.h"
#include "app/game_commands.h"
#include "commands/key_bindings.h"
#include "commands/key_names.h"

std::string KeyText(const QKeyEvent& event) {
  // A modifier pressed alone is no key yet; the empty text leads to no command.
  switch (event.key()) {
    case Qt::Key_unknown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return std::string();
    default:
      break;
  }
  // Other modifiers are masked out, so a digit from the keypad reads like the same digit above the
  // letters.
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
  const QKeySequence sequence(QKeyCombination(modifiers, Qt::Key(event.key())));
  std::string key;
  if (!NormalizeKey(sequence.toString(QKeySequence::PortableText).toStdString(), &key)) return std::string();
  return key;
}

int KeyCommands::CommandOf(const std::string& key) const {
  if (key.empty()) return 0;
  // A buzzer wins: the game dialog keeps it off the game's own keys.
  if (m_game && m_game->Playing())
    for (const std::string& k : {key, WithoutShift(key)})
      if (const int team = TeamOfBuzzer(m_game->Game().Settings(), k)) return ID_GAME_BUZZ1 + team - 1;
  // The bindings are asked for the key exactly as typed; only buzzers are also tried without
  // Shift.
  const Command* command = m_keys.ShowCommandOf(key);
  return command ? CommandIdOf(command->name) : 0;
}

bool KeyCommands::Run(const QKeyEvent& event) {
  const int id = CommandOf(KeyText(event));
  // A held PAUSE flips its toggle once.
  if (id == ID_PAUSE && event.isAutoRepeat()) return true;
  // False covers both a key without a command and a command that is disabled.
  return id != 0 && m_router.Run(id, true);
}

bool KeyCommands::Means(const QKeyEvent& event, const std::string& name) const {
  const std::vector<std::string>& keys = m_keys.KeysOf(name);
  const std::string key = KeyText(event);
  for (const std::string& k : {key, WithoutShift(key)})
    if (!k.empty() && std::find(keys.begin(), keys.end(), k) != keys.end()) return true;
  return false;
}

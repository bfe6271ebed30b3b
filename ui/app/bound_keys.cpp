#include "app/bound_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "app/command_table.h"
#include "view/presenter_keys.h"

namespace {

// What GameCommands::HandleKey answers besides the buzzers.
constexpr int kGameKeys[] = {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3,         Qt::Key_4,    Qt::Key_5,
                             Qt::Key_6, Qt::Key_F, Qt::Key_T, Qt::Key_Backspace, Qt::Key_Pause};

bool ShowTakes(int key) {
  // Printable keys come with their character, as SPACE does from a keyboard.
  const QString text = key >= 0x20 && key < 0x7F ? QString(QChar(key)) : QString();
  const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  return ClassifyShowKey(event) != ShowKey::Unknown;
}

bool AcceleratorTakes(int key) {
  for (const Accelerator& a : Accelerators()) {
    const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(a.keys), QKeySequence::PortableText);
    if (keys.count() == 1 && keys[0].toCombined() == key) return true;
  }
  return false;
}

}  // namespace

bool KeyBoundToCommand(const std::string& key) {
  const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(key), QKeySequence::PortableText);
  if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier) return false;
  const int code = sequence[0].key();
  for (int game : kGameKeys)
    if (game == code) return true;
  return ShowTakes(code) || AcceleratorTakes(code);
}

std::vector<std::string> DropBoundBuzzers(GameSettings* settings) {
  std::vector<std::string> messages;
  for (int slot = 0; slot < settings->teams && slot < kMaxTeams; ++slot) {
    TeamSetup& team = settings->team[slot];
    if (team.buzzer.empty() || !KeyBoundToCommand(team.buzzer)) continue;
    messages.push_back("Die Buzzer-Taste " + team.buzzer + " von " + team.name +
                       " in Zorvik.cfg gehört schon zu einem Befehl und wird nicht verwendet.");
    team.buzzer.clear();
  }
  return messages;
}

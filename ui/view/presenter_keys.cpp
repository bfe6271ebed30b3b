#include "view/presenter_keys.h"

#include <QKeyEvent>

namespace {

enum class When {
  Always,
  Typed,          // only when it types a character (SPACE as a character)
  NoCommandKeys,  // not with Ctrl, Alt or Meta: those belong to the menus and accelerators
};

struct KeyRow {
  int key;
  ShowKey meaning;
  When when;
};

constexpr KeyRow kKeyRows[] = {
    {Qt::Key_Escape, ShowKey::RevealAll, When::Always},
    {Qt::Key_Space, ShowKey::NextTile, When::Typed},
    // A clicker's forward buttons.
    {Qt::Key_PageDown, ShowKey::NextTile, When::Always},
    {Qt::Key_Right, ShowKey::NextTile, When::Always},
    {Qt::Key_Return, ShowKey::NextTile, When::Always},
    {Qt::Key_Enter, ShowKey::NextTile, When::Always},
    // Its back buttons: taken, so they never skip a picture.
    {Qt::Key_PageUp, ShowKey::Nothing, When::Always},
    {Qt::Key_Left, ShowKey::Nothing, When::Always},
    {Qt::Key_F5, ShowKey::FullScreen, When::Always},
    {Qt::Key_B, ShowKey::Blank, When::NoCommandKeys},
    {Qt::Key_Period, ShowKey::Blank, When::NoCommandKeys},
    {Qt::Key_K, ShowKey::Caption, When::NoCommandKeys},
};

}  // namespace

ShowKey ClassifyShowKey(const QKeyEvent& event) {
  const bool command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  for (const KeyRow& row : kKeyRows) {
    if (row.key != event.key()) continue;
    if (row.when == When::Typed && event.text().isEmpty()) return ShowKey::Unknown;
    if (row.when == When::NoCommandKeys && command) return ShowKey::Unknown;
    return row.meaning;
  }
  return ShowKey::Unknown;
}

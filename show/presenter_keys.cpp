#include "show/presenter_keys.h"

#include <QKeyEvent>

ShowKey ClassifyShowKey(const QKeyEvent& event) {
  // Letters with Ctrl or Alt belong to the menus and accelerators.
  const bool command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  switch (event.key()) {
    case Qt::Key_Escape:
      return ShowKey::RevealAll;
    case Qt::Key_Space:
      // Typed blanks only, as the character SPACE arrives.
      return event.text().isEmpty() ? ShowKey::Unknown : ShowKey::NextTile;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ShowKey::NextTile;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
      return ShowKey::Nothing;
    case Qt::Key_F5:
      return ShowKey::FullScreen;
    case Qt::Key_B:
    case Qt::Key_Period:
      return command ? ShowKey::Unknown : ShowKey::Blank;
    case Qt::Key_K:
      return command ? ShowKey::Unknown : ShowKey::Caption;
    default:
      return ShowKey::Unknown;
  }
}

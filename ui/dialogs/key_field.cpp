#include "dialogs/key_field.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

bool IsDialogKey(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape;
}

// Keys that only change others, or that Qt cannot name.
bool IsNoKeyOfItsOwn(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_unknown:
    case 0:
      return true;
    default:
      return false;
  }
}

}  // namespace

KeyField::KeyField(QWidget* parent) : QLineEdit(parent) {
  // Nothing can be typed, pasted or dropped: the text is always a key's name.
  setReadOnly(true);
}

bool KeyField::event(QEvent* event) {
  // A key the field takes must not work as a shortcut of the window behind.
  if (event->type() == QEvent::ShortcutOverride && !IsDialogKey(static_cast<QKeyEvent*>(event)->key())) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void KeyField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (IsDialogKey(key)) {
    event->ignore();
    return;
  }
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
    clear();
  else if (!IsNoKeyOfItsOwn(key))
    setText(QKeySequence(key).toString(QKeySequence::PortableText));
  event->accept();
}

#include "platform/key_state.h"

#include <QKeyEvent>

bool KeyStateTracker::EscapePressed() {
  const bool pressed = m_escDown || m_escPressedSince;
  m_escPressedSince = false;
  return pressed;
}

void KeyStateTracker::Observe(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return;
  const auto* key = static_cast<const QKeyEvent*>(event);
  const bool press = event->type() == QEvent::KeyPress;
  if (isEscape ? isEscape(*key) : key->key() == Qt::Key_Escape) {
    m_escDown = press;
    if (press) m_escPressedSince = true;
  }
}

bool KeyStateTracker::eventFilter(QObject* watched, QEvent* event) {
  // A key event travels from the focus widget up through its parents and
  // passes this filter at every step: count each event once.
  // Only keys from the keyboard count: input that was held back and handed
  // on later (see input_hold.h) was seen when it was typed.
  if (watched->isWidgetType() && event->spontaneous() &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    if (event != m_lastEvent || event->type() != m_lastType) {
      m_lastEvent = event;
      m_lastType = event->type();
      Observe(event);
    }
  }
  return QObject::eventFilter(watched, event);
}

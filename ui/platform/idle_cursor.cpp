/*
 * Blanks a widget's pointer when a single-shot timer runs out or on request, and restores it on a
 * mouse move caught by an event filter. Mouse tracking must be on while either state needs those
 * moves.
 */
#include "platform/idle_cursor.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

IdleCursor::IdleCursor(QWidget* widget, int idleMs) : QObject(widget), m_widget(widget) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(idleMs);
  connect(&m_timer, &QTimer::timeout, this, [this] { HideNow(); });
  widget->installEventFilter(this);
}

void IdleCursor::SetActive(bool active) {
  if (active == m_active) return;
  m_active = active;
  // Movements reach the widget only with tracking on.
  m_widget->setMouseTracking(active || m_hidden);
  // Reveal() switches tracking off only if this is set; becoming active clears it, so tracking
  // then outlasts the reveal.
  m_trackingForHide = !active && m_hidden;
  if (active) {
    m_timer.start();
  } else {
    m_timer.stop();
    Reveal();
  }
}

void IdleCursor::HideNow() {
  if (!m_active || m_hidden) return;
  m_hidden = true;
  m_widget->setCursor(Qt::BlankCursor);
}

void IdleCursor::HideUntilMoved() {
  m_last = QCursor::pos();
  // Tracking that is already on is not claimed, so Reveal() leaves it on.
  if (!m_active && !m_widget->hasMouseTracking()) {
    m_widget->setMouseTracking(true);
    m_trackingForHide = true;
  }
  if (m_hidden) return;
  m_hidden = true;
  m_widget->setCursor(Qt::BlankCursor);
}

void IdleCursor::Reveal() {
  if (!m_hidden) return;
  m_hidden = false;
  m_widget->unsetCursor();
  if (m_trackingForHide) {
    m_trackingForHide = false;
    m_widget->setMouseTracking(false);
  }
}

bool IdleCursor::eventFilter(QObject* watched, QEvent* event) {
  if ((m_active || m_hidden) && watched == m_widget && event->type() == QEvent::MouseMove) {
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    // A move to the position noted last, as after NoteWarp(), neither reveals the pointer nor
    // restarts the timer.
    if (global != m_last) {
      m_last = global;
      Reveal();
      if (m_active) m_timer.start();
    }
  }
  return QObject::eventFilter(watched, event);
}

// Hides the mouse pointer over a widget once it has rested for a while, as
// a presentation screen should; any movement brings it back. Movements the
// program makes itself (NoteWarp) do not count as the presenter's.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

class IdleCursor : public QObject {
 public:
  static constexpr int kIdleMs = 2500;

  explicit IdleCursor(QWidget* widget, int idleMs = kIdleMs);
  // Off: the pointer shows as usual.
  void SetActive(bool active);
  bool Active() const { return m_active; }
  bool Hidden() const { return m_hidden; }
  // The program is about to move the pointer to this global position.
  void NoteWarp(const QPoint& global) { m_last = global; }
  // What the idle timer does when it runs out.
  void HideNow();
  // Hidden now, active or not, until the presenter moves the mouse: where
  // the program may not park the pointer (Wayland) it keeps it off the
  // picture this way, and clicks still reach the widget.
  void HideUntilMoved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Reveal();

  QWidget* m_widget;
  QTimer m_timer;
  bool m_active = false;
  bool m_hidden = false;
  // Tracking was switched on by HideUntilMoved only.
  bool m_trackingForHide = false;
  QPoint m_last{-1, -1};
};

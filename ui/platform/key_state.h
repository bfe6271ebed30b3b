// The state of ESC and PAUSE as the show polls it. ESC is fed by an
// application-wide event filter, so it sees every key press whichever widget
// has the focus; it counts as pressed while down or when pressed since the
// last query. PAUSE is the command "pause", which flips a toggle.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

class QKeyEvent;

class KeyStateTracker : public QObject {
 public:
  explicit KeyStateTracker(QObject* parent = nullptr) : QObject(parent) {}

  bool EscapePressed();
  bool PauseActive() const { return m_pauseToggled; }
  void TogglePause() { m_pauseToggled = !m_pauseToggled; }
  // The toggle off, as if PAUSE had never been pressed.
  void ForgetPause() { m_pauseToggled = false; }
  // Which keys count as ESC (the keys of the command that shows the whole
  // picture); unset: Escape.
  std::function<bool(const QKeyEvent&)> isEscape;
  // Feeds one event; returns nothing, never eats it.
  void Observe(const QEvent* event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_escDown = false;
  bool m_escPressedSince = false;
  bool m_pauseToggled = false;
  const QEvent* m_lastEvent = nullptr;
  int m_lastType = 0;
};

// Holds back keyboard and mouse input while the intro plays: the key-state
// tracker still sees every key (so ESC can end the intro), but nothing else
// handles input until the hold ends; then the held events are delivered in
// their order, as a queue that was not read would deliver them.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class KeyStateTracker;

class InputHold : public QObject {
 public:
  explicit InputHold(KeyStateTracker* keys);
  ~InputHold() override;
  // Lets paints and timers run for `ms` milliseconds while input stays held.
  void Pause(int ms);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  KeyStateTracker* m_keys;
  std::vector<Held> m_held;
};

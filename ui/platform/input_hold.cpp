/*
 * An application-wide event filter swallows key, button and wheel events and queues a clone of
 * each when it arrives at a window, after showing it to the key tracker. Pause keeps the event
 * loop turning meanwhile, and the destructor removes the filter and posts the queue in order.
 */
#include "platform/input_hold.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "platform/key_state.h"

namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputHold::InputHold(KeyStateTracker* keys) : m_keys(keys) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
  QCoreApplication::instance()->removeEventFilter(this);
  // postEvent takes ownership, hence release(). A receiver destroyed meanwhile has a null
  // QPointer, and its event is dropped.
  for (Held& h : m_held)
    if (h.receiver) QCoreApplication::postEvent(h.receiver, h.event.release());
}

void InputHold::Pause(int ms) {
  QElapsedTimer clock;
  clock.start();
  // Events are processed at least once, even for zero milliseconds.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (clock.elapsed() < ms) QThread::msleep(1);
  } while (clock.elapsed() < ms);
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type())) return false;
  // Windows hand input on to their focus widget: keep it only once, at the
  // window, where the platform delivered it.
  if (watched->isWindowType()) {
    if (event->type() != QEvent::ShortcutOverride) {
      m_keys->Observe(event);
      m_held.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    }
  }
  return true;
}

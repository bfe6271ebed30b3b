#include "platform/lock_keys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

LockKeyState ReadLockKeys() {
  LockKeyState state;
  // Qt does not tell the lock keys; only X does, and only on X is it asked.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return state;
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return state;
  unsigned int indicators = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success) return state;
  // Indicator bits of the core keyboard: caps 0, num 1, scroll 2.
  state.caps = indicators & 1u;
  state.num = indicators & 2u;
  state.scroll = indicators & 4u;
  return state;
}

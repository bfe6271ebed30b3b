/*
 * Answers from Qt's platform name at each call; that name is empty until the QGuiApplication
 * exists, so ask only after that.
 */
#include "platform/window_system.h"

#include <QGuiApplication>

bool OnWayland() {
  // "wayland", "wayland-egl", "wayland-brcm", ...
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool ProgramPlacesWindows() {
  return !OnWayland();
}

bool DesktopDialogsWanted() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

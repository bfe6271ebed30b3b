#include "platform/window_system.h"

#include <QGuiApplication>

bool OnWayland() {
  // "wayland", "wayland-egl", "wayland-brcm", ...
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool ProgramPlacesWindows() {
  return !OnWayland();
}

/*
 * Translates between Qt's screens and windows and the plain monitor and placement records of the
 * settings. PlacementOf captures a window; ApplyPlacement fits a stored rectangle to the monitors
 * present now, picks one by index and finds its QScreen again by name.
 */
#include "app/window_placement_qt.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/window_system.h"

std::vector<MonitorInfo> CurrentMonitors() {
  std::vector<MonitorInfo> monitors;
  // The primary first: it is the one chosen when nothing else fits.
  QList<QScreen*> screens = QGuiApplication::screens();
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    screens.removeAll(primary);
    screens.prepend(primary);
  }
  for (QScreen* s : screens) {
    const QRect a = s->availableGeometry();
    monitors.push_back({s->name().toStdString(), {a.x(), a.y(), a.width(), a.height()}});
  }
  return monitors;
}

QScreen* ScreenNamed(const std::string& name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name().toStdString() == name) return s;
  return nullptr;
}

WindowPlacement PlacementOf(const QWidget* window) {
  WindowPlacement p;
  // Where Qt has no valid normal geometry for the window, its current geometry stands in.
  const QRect r = window->normalGeometry().isValid() ? window->normalGeometry() : window->geometry();
  p.valid = true;
  p.rect = {r.x(), r.y(), r.width(), r.height()};
  if (const QScreen* s = window->screen()) p.monitor = s->name().toStdString();
  return p;
}

void ApplyPlacement(QWidget* window, const WindowPlacement& placement) {
  const std::vector<MonitorInfo> monitors = CurrentMonitors();
  const ScreenRect r = FitToScreens(placement, monitors);
  // An empty rectangle leaves the window untouched, screen and size alike.
  if (r.w <= 0 || r.h <= 0) return;
  const int chosen = ChooseMonitor(placement, monitors);
  // The screen is assigned even where only the size follows.
  if (QScreen* s = ScreenNamed(monitors[static_cast<size_t>(chosen)].name)) window->setScreen(s);
  // A compositor that places windows itself gets the size alone.
  if (ProgramPlacesWindows())
    window->setGeometry(r.x, r.y, r.w, r.h);
  else
    window->resize(r.w, r.h);
}

// The desktop's monitors and the placement of Qt windows on them, for the
// placements kept in the settings file.
#pragma once

#include "settings/window_placement.h"

class QScreen;
class QWidget;

std::vector<MonitorInfo> CurrentMonitors();
QScreen* ScreenNamed(const std::string& name);
// The window's normal rectangle (the one it returns to from maximised or
// fullscreen) and its monitor.
WindowPlacement PlacementOf(const QWidget* window);
// Gives the window the stored rectangle, made to fit the monitors there are.
void ApplyPlacement(QWidget* window, const WindowPlacement& placement);

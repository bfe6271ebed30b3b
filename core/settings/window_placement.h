// Where a window stood when the program ended: its normal (not maximised)
// rectangle, the monitor it was on, and whether it was maximised or shown.
// Kept in the settings file so that the presenter's arrangement of main
// window and audience screen comes back after a restart. The values come from
// a file a person may edit: FitToScreens makes any of them safe to use.
#pragma once

#include <string>
#include <vector>

class CProcessSupport;

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct MonitorInfo {
  std::string name;
  ScreenRect area;  // the part free of panels, in desktop coordinates
};

struct WindowPlacement {
  bool valid = false;  // false: nothing stored (or unusable), place by default
  ScreenRect rect;
  std::string monitor;
  bool maximized = false;
  bool shown = false;  // the audience screen was open
};

// Section and key prefixes in the settings file.
extern const char* const kPlacementSection;
extern const char* const kMainWindowKey;
extern const char* const kAudienceKey;
extern const char* const kManagerKey;

// Reads "<prefix>_x", "_y", "_breite", "_hoehe", "_monitor", "_maximiert",
// "_aktiv". Valid only when the size is positive and all four numbers read.
WindowPlacement ReadWindowPlacement(CProcessSupport& store, const char* prefix);
// Writes only the keys whose value changed, so an unchanged arrangement costs
// no file write. PS_OK or the store's error code.
int WriteWindowPlacement(CProcessSupport& store, const char* prefix, const WindowPlacement& placement);

// The monitor a stored placement belongs to: the one of that name, else the
// one holding the rectangle's centre, else the first (the primary). -1 when
// there is no monitor.
int ChooseMonitor(const WindowPlacement& placement, const std::vector<MonitorInfo>& monitors);
// The smallest window a placement gives (unless the monitor is smaller).
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 240;

// The stored rectangle, resized and moved as little as needed to lie wholly
// on the monitor `ChooseMonitor` picks, and at least the smallest window.
// Empty when there is no monitor.
ScreenRect FitToScreens(const WindowPlacement& placement, const std::vector<MonitorInfo>& monitors);

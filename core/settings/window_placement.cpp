/*
 * Keeps a window's placement as one settings key per value and turns a stored one into a rectangle
 * that fits a monitor present now. Reader and writer build key names through the same helper, so
 * they stay in step. FitToScreens does not look at `valid`; that check is left to its caller.
 */
#include "settings/window_placement.h"

#include <algorithm>
#include <cstdint>

#include "settings/process_support.h"

const char* const kPlacementSection = "FENSTERLAGE";
const char* const kMainWindowKey = "haupt";
const char* const kAudienceKey = "publikum";
const char* const kManagerKey = "verwaltung";

namespace {

// A marker no number reads as: tells "missing" from any stored value.
constexpr int kMissing = INT32_MIN;

std::string Key(const char* prefix, const char* name) {
  return std::string(prefix) + "_" + name;
}

int ReadNumber(CProcessSupport& store, const char* prefix, const char* name) {
  int value = kMissing;
  store.ReadInt(kPlacementSection, Key(prefix, name).c_str(), &value, kMissing);
  return value;
}

int WriteIfChanged(CProcessSupport& store, const char* prefix, const char* name, const std::string& value) {
  char old[512] = "";
  const std::string key = Key(prefix, name);
  // The default \x01 differs from any number or flag and from an empty monitor name, so a missing
  // key is written even when its value is empty.
  store.ReadString(kPlacementSection, key.c_str(), old, sizeof old, "\x01");
  if (value == old) return PS_OK;
  return store.WriteString(kPlacementSection, key.c_str(), value.c_str());
}

// Right and bottom edges lie outside: an area 1920 wide at x 0 holds 1919, while 1920 belongs to a
// neighbour starting there.
bool Contains(const ScreenRect& r, int64_t x, int64_t y) {
  return x >= r.x && y >= r.y && x < static_cast<int64_t>(r.x) + r.w && y < static_cast<int64_t>(r.y) + r.h;
}

}  // namespace

WindowPlacement ReadWindowPlacement(CProcessSupport& store, const char* prefix) {
  WindowPlacement p;
  p.rect = {ReadNumber(store, prefix, "x"), ReadNumber(store, prefix, "y"), ReadNumber(store, prefix, "breite"),
            ReadNumber(store, prefix, "hoehe")};
  char monitor[256] = "";
  store.ReadString(kPlacementSection, Key(prefix, "monitor").c_str(), monitor, sizeof monitor, "");
  p.monitor = monitor;
  p.maximized = ReadNumber(store, prefix, "maximiert") == 1;
  p.shown = ReadNumber(store, prefix, "aktiv") == 1;
  // A missing size is negative and fails the > 0 test; x and y may rightly be negative, so they
  // are compared with the marker.
  p.valid = p.rect.x != kMissing && p.rect.y != kMissing && p.rect.w > 0 && p.rect.h > 0;
  return p;
}

int WriteWindowPlacement(CProcessSupport& store, const char* prefix, const WindowPlacement& p) {
  const std::pair<const char*, std::string> values[] = {
      {"x", std::to_string(p.rect.x)},     {"y", std::to_string(p.rect.y)}, {"breite", std::to_string(p.rect.w)},
      {"hoehe", std::to_string(p.rect.h)}, {"monitor", p.monitor},          {"maximiert", p.maximized ? "1" : "0"},
      {"aktiv", p.shown ? "1" : "0"},
  };
  for (const auto& [name, value] : values) {
    const int status = WriteIfChanged(store, prefix, name, value);
    // Stops at the first error; earlier keys have already gone to the store.
    if (status != PS_OK) return status;
  }
  return PS_OK;
}

int ChooseMonitor(const WindowPlacement& p, const std::vector<MonitorInfo>& monitors) {
  if (monitors.empty()) return -1;
  for (size_t i = 0; i < monitors.size(); ++i)
    if (!p.monitor.empty() && monitors[i].name == p.monitor) return static_cast<int>(i);
  // x 1900 and width 400 give a centre of 2100, on the second of two 1920 wide monitors side by
  // side.
  const int64_t cx = static_cast<int64_t>(p.rect.x) + p.rect.w / 2;
  const int64_t cy = static_cast<int64_t>(p.rect.y) + p.rect.h / 2;
  for (size_t i = 0; i < monitors.size(); ++i)
    if (Contains(monitors[i].area, cx, cy)) return static_cast<int>(i);
  return 0;
}

ScreenRect FitToScreens(const WindowPlacement& p, const std::vector<MonitorInfo>& monitors) {
  const int chosen = ChooseMonitor(p, monitors);
  if (chosen < 0) return ScreenRect();
  const ScreenRect& area = monitors[static_cast<size_t>(chosen)].area;
  ScreenRect r = p.rect;
  // A window too small to find again (a value edited by hand) gets a usable size.
  const int maxW = std::max(area.w, 1), maxH = std::max(area.h, 1);
  // The lower bound shrinks with the monitor, since clamp needs it no greater than the upper.
  r.w = std::clamp(r.w, std::min(kMinWindowWidth, maxW), maxW);
  r.h = std::clamp(r.h, std::min(kMinWindowHeight, maxH), maxH);
  // 64-bit sums: the stored numbers may be anything an int holds.
  auto place = [](int64_t pos, int size, int start, int length) {
    return static_cast<int>(std::clamp<int64_t>(pos, start, static_cast<int64_t>(start) + length - size));
  };
  // The size comes first because it limits the position: 800 wide at x 1800 on 1920 pixels moves
  // to 1120.
  r.x = place(r.x, r.w, area.x, area.w);
  r.y = place(r.y, r.h, area.y, area.h);
  return r;
}

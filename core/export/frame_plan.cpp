/*
 * Checks the timing and deals out whole frame counts, rounding the running total rather than each
 * hold so that rounding errors do not add up.
 */
#include "export/frame_plan.h"

#include <cmath>

bool TimingValid(const RevealTiming& t) {
  const auto hold = [](double s) { return std::isfinite(s) && s >= 0 && s <= kMaxHoldSeconds; };
  return t.fps >= kMinFps && t.fps <= kMaxFps && hold(t.stepSeconds) && hold(t.answerSeconds) &&
         (t.stepSeconds > 0 || t.answerSeconds > 0);
}

int FramePlan::Next(bool whole) {
  m_seconds += whole ? m_timing.answerSeconds : m_timing.stepSeconds;
  // A hair up, so that 22.4999... frames (0.9 s at 25 fps) round as 22.5 does.
  const int64_t end = std::llround(m_seconds * m_timing.fps + 1e-9);
  // From zero, two holds of 0.9 s at 25 fps end at 23 and 45, giving 23 frames, then 22.
  const int64_t count = end - m_frames;
  m_frames = end;
  return static_cast<int>(count);
}

// How long each frame of a reveal stands in a video: a step's picture
// `stepSeconds`, the whole picture `answerSeconds`, at `fps` frames a second.
// The frames are counted on the running time, so durations that are no
// whole number of frames do not add up to drift.
#pragma once

#include <cstdint>

struct RevealTiming {
  int fps = 25;
  double stepSeconds = 1.0;
  double answerSeconds = 3.0;
};

// What the command line and the menu accept.
constexpr int kMinFps = 1;
constexpr int kMaxFps = 120;
constexpr double kMaxHoldSeconds = 3600.0;
bool TimingValid(const RevealTiming& timing);

class FramePlan {
 public:
  explicit FramePlan(const RevealTiming& timing) : m_timing(timing) {}
  // Output frames for the next picture shown: the whole picture stands the
  // answer time, any other the step time. May be 0 for very short times.
  int Next(bool whole);
  // Output frames planned so far.
  int64_t Frames() const { return m_frames; }

 private:
  RevealTiming m_timing;
  double m_seconds = 0;
  int64_t m_frames = 0;
};

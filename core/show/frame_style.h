// The styles whose every step is one whole frame made from the placed
// picture (mosaic, blur, zoom): X x Y steps, step 0 shows nothing (the
// picture's rectangle black), each step a frame closer to the picture, the
// last one the picture itself. The next step's frame is made ahead on a
// worker thread once a step is drawn, so that a step draws one frame copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "show/ahead_frame.h"
#include "show/reveal_style.h"

class CoverComposer;
struct RunSettings;

class FrameStyle : public IRevealStyle {
 public:
  FrameStyle(CoverComposer* composer, const RunSettings* settings) : m_composer(*composer), m_settings(*settings) {}

  void CoverAll() override;
  StyleFailure PicturePlaced(const StyleInputs& in, bool refit) override;
  bool Step() override;
  void ShowWhole() override;
  int StepsDone() const override { return m_done; }
  int StepsTotal() const override;
  bool Draw() override;
  void SurfaceLost() override { m_drawn = -1; }
  RevealSave Save() const override;
  void Restore(const RevealSave& save) override;
  void FinishAhead() const override { m_ahead.Wait(); }
  void Release() override;

 protected:
  // Makes the frame of `step` (1..steps) of the w x h packed picture into
  // `dst` of the same size; false when it cannot. Runs on the worker thread,
  // so it holds copies of whatever of the style it needs.
  using FrameMaker = std::function<bool(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst)>;
  virtual FrameMaker Maker() const = 0;
  // A picture was placed (the zoom picks its detail) or fitted anew to
  // another size (`refit`: the zoom keeps its detail's place).
  virtual void NewPicture(const uint8_t*, int, int, bool) {}
  // What the style needs besides the step to go on the same way after a
  // resume: digits and blanks.
  virtual std::string SaveState() const { return {}; }
  virtual void RestoreState(const std::string&) {}

 private:
  // The placed picture, shared with the frame being made ahead.
  struct Source {
    std::vector<uint8_t> bits;
    int w = 0, h = 0;
  };
  static bool FrameFor(const Source& src, const FrameMaker& make, int step, int steps, std::vector<uint8_t>* frame);
  // A step's frame is known by the step and the steps in all.
  long long AheadKey(int step) const;
  void StartAhead(int step);

  CoverComposer& m_composer;
  const RunSettings& m_settings;
  int m_done = 0;
  int m_drawn = -1;
  std::shared_ptr<const Source> m_source;
  // The frame last drawn and the key of its step, and a buffer to reuse.
  std::vector<uint8_t> m_frame;
  long long m_frameStep = -1;
  std::vector<uint8_t> m_spare;
  // Last, so it is finished before anything it may read goes.
  AheadFrame m_ahead;
};

class MosaicStyle : public FrameStyle {
 public:
  using FrameStyle::FrameStyle;
  const char* Name() const override { return "mosaik"; }

 protected:
  FrameMaker Maker() const override;
};

class BlurStyle : public FrameStyle {
 public:
  using FrameStyle::FrameStyle;
  const char* Name() const override { return "unschaerfe"; }

 protected:
  FrameMaker Maker() const override;
};

class ZoomStyle : public FrameStyle {
 public:
  using FrameStyle::FrameStyle;
  const char* Name() const override { return "zoom"; }
  void CoverAll() override;

 protected:
  FrameMaker Maker() const override;
  void NewPicture(const uint8_t* src, int w, int h, bool refit) override;
  std::string SaveState() const override;
  void RestoreState(const std::string& state) override;

 private:
  static constexpr long kDetailUnit = 65536;
  // The detail as parts of the picture's sides, so a refit keeps it.
  double m_detailX = 0, m_detailY = 0, m_detailW = 1, m_detailH = 1;
  // A restored detail, kept when the picture is placed.
  bool m_keepDetail = false;
};

// The styles whose every step is one whole frame made from the placed
// picture (mosaic, blur, zoom): X x Y steps, step 0 shows nothing (the
// picture's rectangle black), each step a frame closer to the picture, the
// last one the picture itself. The next step's frame is made ahead once a
// step is drawn, so that a step draws one frame copy.
#pragma once

#include <cstdint>
#include <vector>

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

 protected:
  // Makes the frame of `step` (1..steps) of the w x h packed picture into
  // `dst` of the same size; false when it cannot.
  virtual bool MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) = 0;
  // A picture was placed (the zoom picks its detail) or fitted anew to
  // another size (`refit`: the zoom keeps its detail's place).
  virtual void NewPicture(const uint8_t*, int, int, bool) {}

 private:
  bool FrameFor(int step, std::vector<uint8_t>* frame);

  CoverComposer& m_composer;
  const RunSettings& m_settings;
  int m_done = 0;
  int m_drawn = -1;
  // The frame made ahead and the step it shows.
  std::vector<uint8_t> m_ahead;
  int m_aheadStep = -1;
  std::vector<uint8_t> m_frame;
};

class MosaicStyle : public FrameStyle {
 public:
  using FrameStyle::FrameStyle;
  const char* Name() const override { return "mosaik"; }

 protected:
  bool MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) override;
};

class BlurStyle : public FrameStyle {
 public:
  using FrameStyle::FrameStyle;
  const char* Name() const override { return "unschaerfe"; }

 protected:
  bool MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) override;
};

class ZoomStyle : public FrameStyle {
 public:
  using FrameStyle::FrameStyle;
  const char* Name() const override { return "zoom"; }

 protected:
  bool MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) override;
  void NewPicture(const uint8_t* src, int w, int h, bool refit) override;

 private:
  // The detail as parts of the picture's sides, so a refit keeps it.
  double m_detailX = 0, m_detailY = 0, m_detailW = 1, m_detailH = 1;
};

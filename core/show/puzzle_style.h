// The tile style: the picture under a cover template cut into X x Y tiles,
// one random tile uncovered at each step (see TileGrid::UncoverRandom and
// CoverComposer).
#pragma once

#include "show/reveal_state.h"
#include "show/reveal_style.h"

class CoverComposer;
struct RunSettings;

class PuzzleStyle : public IRevealStyle {
 public:
  // Draws through `composer`; reads the grid's counts from `settings` as
  // they stand at each call.
  PuzzleStyle(CoverComposer* composer, const RunSettings* settings) : m_composer(*composer), m_settings(*settings) {}

  const char* Name() const override { return "puzzle"; }
  void CoverAll() override { m_reveal.CoverAll(); }
  StyleFailure PicturePlaced(const StyleInputs& in, bool refit) override;
  bool Step() override;
  void ShowWhole() override { m_reveal.UncoverAll(); }
  int StepsDone() const override;
  int StepsTotal() const override;
  bool Draw() override;
  void SurfaceLost() override { m_reveal.SurfaceLost(); }
  RevealSave Save() const override;
  void Restore(const RevealSave& save) override;

  // The tiles themselves (tests and benchmarks set up a grid this way).
  const TileGrid& Grid() const { return m_reveal.Grid(); }
  void SetGrid(const TileGrid& grid) { m_reveal.SetGrid(grid); }

 private:
  int TilesX() const;
  int TilesY() const;
  void ComposeAll();

  CoverComposer& m_composer;
  const RunSettings& m_settings;
  RevealState m_reveal;
};

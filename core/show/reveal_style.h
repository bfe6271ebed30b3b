// One way of revealing the current picture step by step. The show, the game,
// the export and the window speak only this interface; each style keeps its
// own state for the picture on show and draws it onto the show's surface,
// marking there the area that changed.
//
// Where to add a style: one file pair per style beside puzzle_style.h, and
// one row in docs/ARCHITECTURE.md's table of styles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CRgbImage;
struct RunSettings;

// A style's state for the saved game: the grid's counts it was made for and
// one flag per drawn cell, cell (c, r) at r * (tilesX + 1) + c, 0 covered.
struct RevealSave {
  int tilesX = 0, tilesY = 0;
  std::vector<uint8_t> uncovered;
  // The style's name, then after a blank what else it needs to go on the
  // same way (the zoom's detail); empty when the state holds no style.
  std::string style;
};

// Why a style could not make the placed picture ready.
enum class StyleFailure { None, TemplateUnreadable, TemplateNotScaled };

// What a style may use to make a placed picture ready.
struct StyleInputs {
  const RunSettings* settings = nullptr;
  // The cover template as decoded, or null when it does not load.
  const CRgbImage* coverTemplate = nullptr;
  // The grid lies over the picture itself (the run setting, or a game).
  bool overPicture = false;
};

class IRevealStyle {
 public:
  virtual ~IRevealStyle() = default;
  // The style's name in Zorvik.cfg and on the command line.
  virtual const char* Name() const = 0;

  // A new picture: nothing of it revealed.
  virtual void CoverAll() = 0;
  // The picture was placed (a new preparation) or fitted anew to another
  // size (`refit`, which keeps what was revealed).
  virtual StyleFailure PicturePlaced(const StyleInputs& in, bool refit) = 0;
  // One step (SPACE, a right click, a tick); false when none was left.
  virtual bool Step() = 0;
  // The whole picture (ESC).
  virtual void ShowWhole() = 0;
  virtual int StepsDone() const = 0;
  virtual int StepsTotal() const = 0;

  // Draws the state onto the surface: all of it when the surface lost what
  // it showed, else only what changed since the last draw. False when there
  // was no picture to draw.
  virtual bool Draw() = 0;
  // The surface shows nothing of this picture any more (a new picture, a
  // new size): the next Draw draws all.
  virtual void SurfaceLost() = 0;

  // Waits until what the style makes ahead on another thread is ready;
  // benchmarks time a step apart from its preparation.
  virtual void FinishAhead() const {}
  // The style is no longer the one in use: it lets go of what it holds for
  // its picture.
  virtual void Release() {}

  virtual RevealSave Save() const = 0;
  // Puts a saved state in place; one made for other counts starts covered.
  virtual void Restore(const RevealSave& save) = 0;
};

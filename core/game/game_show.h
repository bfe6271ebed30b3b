// What the quiz game needs of the show it runs on. The show implements it;
// the game's tests use a scripted one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The tiles of the picture on show: the run settings' counts and one flag per
// drawn cell, cell (c, r) at r * (tilesX + 1) + c, 0 covered.
struct GameGrid {
  int tilesX = 0, tilesY = 0;
  std::vector<uint8_t> uncovered;
  // The reveal style and its state, as RevealSave holds them.
  std::string style;
};

class IGameShow {
 public:
  virtual ~IGameShow() = default;
  // The picture the audience is guessing: on show and not yet shown whole.
  // False before the first picture, after ESC and at the end of the list.
  virtual bool PictureOnShow(int* index, std::string* file) const = 0;
  // The picture the audience sees shown whole, also once the show has moved
  // on to the next one that is not drawn yet; false while none stands whole.
  virtual bool PictureStandingWhole(int* index, std::string* file) const = 0;
  // The drawn tiles over the picture on show that are still covered.
  virtual int CoveredTiles() const = 0;
  // Shows the whole picture as ESC does; the next key brings the next one.
  virtual void ShowWhole() = 0;
  // The automatic run waits while held.
  virtual void HoldRun(bool hold) = 0;
  // Where the show goes on: the index of the picture on show, or of the
  // next one once it was shown whole; and that picture's tiles.
  virtual int Position() const = 0;
  virtual GameGrid Grid() const = 0;
  // Goes on at picture `index` with these tiles uncovered (a resumed game).
  virtual bool ContinueAt(int index, const GameGrid& grid) = 0;
};

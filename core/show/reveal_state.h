// What is uncovered of the current picture: the tile grid the presenter
// works on, the cells uncovered only because they lie beyond the picture,
// and the grid the surface shows, so a reveal step recomposes only the
// tiles that changed.
#pragma once

#include "show/tile_grid.h"

class CoverComposer;

class RevealState {
 public:
  const TileGrid& Grid() const { return m_grid; }
  // Puts a whole grid in place as it is (tests and benchmarks set one up).
  void SetGrid(const TileGrid& grid) { m_grid = grid; }
  void CoverAll() { m_grid.CoverAll(); }
  void UncoverAll() { m_grid.UncoverAll(); }
  // One random covered cell of columns 0..tilesX, rows 0..tilesY uncovered
  // (see TileGrid::UncoverRandom).
  GridCell UncoverRandom(uint32_t tilesX, uint32_t tilesY) { return m_grid.UncoverRandom(tilesX, tilesY); }

  // After a new preparation: uncovers every cell whose tile starts beyond the
  // prepared picture and remembers it as such.
  void UncoverBeyond(const CoverComposer& picture, int tilesX, int tilesY);
  // After a refit: cells that only lay beyond the old picture cover the new
  // one again, the ones the presenter uncovered stay so, and a picture the
  // audience saw whole stays whole.
  void UncoverBeyondAgain(const CoverComposer& picture, int tilesX, int tilesY);

  // The cell was uncovered only because it lies beyond the picture.
  bool Beyond(int c, int r) const { return !m_beyond.Covered(c, r); }

  // The grid the surface shows, valid while SurfaceKnown().
  const TileGrid& Shown() const { return m_shown; }
  bool SurfaceKnown() const { return m_surfaceKnown; }
  // The surface now shows the composite of the grid.
  void SurfaceComposed() {
    m_shown = m_grid;
    m_surfaceKnown = true;
  }
  // The surface shows no composite of this picture any more (a new picture,
  // a new size): the next draw builds the whole composite.
  void SurfaceLost() { m_surfaceKnown = false; }

 private:
  void MarkBeyond(const CoverComposer& picture, int tilesX, int tilesY);

  TileGrid m_grid;
  TileGrid m_beyond;
  TileGrid m_shown;
  bool m_surfaceKnown = false;
};

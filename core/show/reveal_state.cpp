/*
 * Marks the cells beyond the picture in two grids at once, so that a refit knows which ones to
 * cover again; 0 is covered, 1 uncovered.
 */
#include "show/reveal_state.h"

#include "show/cover_composer.h"

void RevealState::UncoverBeyond(const CoverComposer& picture, int tilesX, int tilesY) {
  m_beyond.CoverAll();
  MarkBeyond(picture, tilesX, tilesY);
}

void RevealState::UncoverBeyondAgain(const CoverComposer& picture, int tilesX, int tilesY) {
  bool anyCovered = false;
  // Looked at before the beyond cells are covered again, since afterwards a picture seen whole
  // could pass for a partly covered one.
  for (int c = 0; c <= tilesX && !anyCovered; ++c)
    for (int r = 0; r <= tilesY && !anyCovered; ++r) anyCovered = m_grid.Covered(c, r);
  for (int c = 0; c < kGridSide; ++c)
    for (int r = 0; r < kGridSide; ++r)
      if (!m_beyond.Covered(c, r)) m_grid.At(c, r) = 0;
  UncoverBeyond(picture, tilesX, tilesY);
  if (!anyCovered) m_grid.UncoverAll();
}

// Preparation also marks column X + 1 and rows up to Y + 3, which are never
// drawn.
void RevealState::MarkBeyond(const CoverComposer& picture, int tilesX, int tilesY) {
  for (int r = 0; r <= tilesY + 3; ++r)
    for (int c = 0; c <= tilesX + 1; ++c)
      if (picture.TileLiesBeyond(c, r)) m_grid.At(c, r) = m_beyond.At(c, r) = 1;
}

/*
 * Reveals the picture by clearing cells of a tile grid held in the reveal state. PicturePlaced
 * scales the template and uncovers the cells beyond the picture, Step uncovers one more cell, and
 * Draw brings the surface up to the grid. The counts are the highest column and row, so loops run
 * to them inclusively and a grid has (X + 1) * (Y + 1) cells.
 */
#include "show/puzzle_style.h"

#include <vector>

#include "show/cover_composer.h"
#include "show/run_settings.h"

int PuzzleStyle::TilesX() const {
  return static_cast<int>(m_settings.m_tilesX);
}

int PuzzleStyle::TilesY() const {
  return static_cast<int>(m_settings.m_tilesY);
}

StyleFailure PuzzleStyle::PicturePlaced(const StyleInputs& in, bool refit) {
  // Only a first placement may come without a template; a refit must bring one, as it is
  // dereferenced below unchecked.
  if (!refit && !in.coverTemplate) return StyleFailure::TemplateUnreadable;
  if (!m_composer.ScaleTemplate(*in.coverTemplate, m_settings.m_tilesX, m_settings.m_tilesY, in.overPicture))
    return StyleFailure::TemplateNotScaled;
  if (refit) {
    m_reveal.UncoverBeyondAgain(m_composer, TilesX(), TilesY());
    return StyleFailure::None;
  }
  m_composer.SetTransparency(m_settings.m_transparency);
  m_reveal.UncoverBeyond(m_composer, TilesX(), TilesY());
  return StyleFailure::None;
}

bool PuzzleStyle::Step() {
  // A negative column means that no covered cell was left.
  return m_reveal.UncoverRandom(m_settings.m_tilesX, m_settings.m_tilesY).c >= 0;
}

// Cells beyond the picture take no step: counts 3 and 2 give 12 cells, and with 3 of them beyond,
// 9 steps.
int PuzzleStyle::StepsTotal() const {
  int total = 0;
  for (int c = 0; c <= TilesX(); ++c)
    for (int r = 0; r <= TilesY(); ++r) total += m_reveal.Beyond(c, r) ? 0 : 1;
  return total;
}

// Beyond cells are already uncovered, so they are missing from both numbers: 9 steps with 4 cells
// still covered make 5 done.
int PuzzleStyle::StepsDone() const {
  int covered = 0;
  for (int c = 0; c <= TilesX(); ++c)
    for (int r = 0; r <= TilesY(); ++r) covered += m_reveal.Grid().Covered(c, r);
  return StepsTotal() - covered;
}

bool PuzzleStyle::Draw() {
  // A picture fitted to nothing (a client area of no size) has nothing to draw.
  if (!m_composer.HasPicture()) return true;
  const uint32_t X = m_settings.m_tilesX, Y = m_settings.m_tilesY;
  std::vector<PictureArea> areas;
  // A resized surface lost what it showed: the whole picture is drawn again.
  if (!m_reveal.SurfaceKnown() || !m_composer.ChangedAreas(m_reveal.Grid(), m_reveal.Shown(), X, Y, &areas)) {
    ComposeAll();
    return true;
  }
  for (const PictureArea& a : areas) m_composer.ComposeArea(a, m_reveal.Grid(), X, Y);
  m_reveal.SurfaceComposed();
  return true;
}

void PuzzleStyle::ComposeAll() {
  // Recorded only on success, so a failed composition is never taken for what the surface shows.
  if (m_composer.ComposeAll(m_reveal.Grid(), m_settings.m_tilesX, m_settings.m_tilesY)) m_reveal.SurfaceComposed();
}

RevealSave PuzzleStyle::Save() const {
  RevealSave save;
  save.style = Name();
  save.tilesX = TilesX();
  save.tilesY = TilesY();
  // Beyond cells are saved as uncovered too, with nothing to tell them apart.
  save.uncovered.assign(static_cast<size_t>(save.tilesX + 1) * (save.tilesY + 1), 0);
  for (int r = 0; r <= save.tilesY; ++r)
    for (int c = 0; c <= save.tilesX; ++c)
      save.uncovered[static_cast<size_t>(r) * (save.tilesX + 1) + c] = m_reveal.Grid().Covered(c, r) ? 0 : 1;
  return save;
}

void PuzzleStyle::Restore(const RevealSave& save) {
  TileGrid tiles;
  // Tiles saved under other counts than the running ones would land
  // elsewhere: the picture then starts covered.
  const bool sameCounts = save.tilesX == TilesX() && save.tilesY == TilesY() &&
                          save.uncovered.size() == static_cast<size_t>(save.tilesX + 1) * (save.tilesY + 1);
  // The size was compared as well, so the index below stays inside the vector.
  if (sameCounts)
    for (int r = 0; r <= save.tilesY; ++r)
      for (int c = 0; c <= save.tilesX; ++c)
        tiles.At(c, r) = save.uncovered[static_cast<size_t>(r) * (save.tilesX + 1) + c];
  m_reveal.SetGrid(tiles);
}

#include "game/show_core_game.h"

#include <algorithm>

#include "show/show_core.h"

bool ShowCoreGame::PictureOnShow(int* index, std::string* file) const {
  // After ESC the show is at the next entry, not yet prepared: nothing to guess.
  const PictureSequence& s = m_show.Sequence();
  if (!m_show.Prepared() || s.Index() < 0 || s.CurrentFile().empty() || m_show.ShownWhole()) return false;
  *index = s.Index();
  // The results name the picture as the list does.
  *file = s.CurrentListedPath();
  return true;
}

bool ShowCoreGame::PictureStandingWhole(int* index, std::string* file) const {
  const PictureSequence& s = m_show.Sequence();
  const int standing = m_show.StandingIndex();
  if (standing < 0) return false;
  const bool whole = standing == s.Index() ? m_show.Prepared() && m_show.ShownWhole()
                                           : standing == s.Index() - 1 && !m_show.Prepared();
  if (!whole) return false;
  *index = standing;
  *file = s.ListedPath(standing);
  return true;
}

int ShowCoreGame::CoveredTiles() const {
  return m_show.CoveredTiles();
}

void ShowCoreGame::ShowWhole() {
  m_show.RevealWhole();
}

void ShowCoreGame::HoldRun(bool hold) {
  m_show.HoldRun(hold);
}

int ShowCoreGame::Position() const {
  const int index = std::max(0, m_show.Sequence().Index());
  return m_show.ShownWhole() && !LastStandsWhole() ? index + 1 : index;
}

bool ShowCoreGame::LastStandsWhole() const {
  const PictureSequence& s = m_show.Sequence();
  return m_show.ShownWhole() && s.Index() >= 0 && !s.HasNext();
}

GameGrid ShowCoreGame::Grid() const {
  GameGrid grid;
  grid.tilesX = static_cast<int>(m_show.Settings().m_tilesX);
  grid.tilesY = static_cast<int>(m_show.Settings().m_tilesY);
  grid.uncovered.assign(static_cast<size_t>(grid.tilesX + 1) * (grid.tilesY + 1), 0);
  // The last picture shown whole goes on whole: its end is still to come.
  if (LastStandsWhole()) std::fill(grid.uncovered.begin(), grid.uncovered.end(), 1);
  // A picture shown whole, or one not prepared yet, goes on covered.
  if (!m_show.Prepared() || m_show.ShownWhole()) return grid;
  const RevealSave save = m_show.Style().Save();
  grid.uncovered = save.uncovered;
  grid.style = save.style;
  return grid;
}

bool ShowCoreGame::ContinueAt(int index, const GameGrid& grid) {
  RevealSave save;
  save.tilesX = grid.tilesX;
  save.tilesY = grid.tilesY;
  save.uncovered = grid.uncovered;
  save.style = grid.style;
  return m_show.ContinueAt(index, save);
}

// The tile grid of the current picture: 101 x 101 byte flags, cell (c, r) at
// c * 101 + r, 0 covered and anything else uncovered. Columns 0..X and rows
// 0..Y are drawn and searched; preparation also writes column X + 1 and rows
// up to Y + 3, which are never drawn.
#pragma once

#include <cstdint>
#include <cstring>

constexpr int kGridSide = 101;

struct GridCell {
  int c = -1, r = -1;
};

class TileGrid {
 public:
  TileGrid() { CoverAll(); }

  uint8_t& At(int c, int r) { return m_cells[c * kGridSide + r]; }
  uint8_t At(int c, int r) const { return m_cells[c * kGridSide + r]; }
  bool Covered(int c, int r) const { return At(c, r) == 0; }
  void CoverAll() { std::memset(m_cells, 0, sizeof m_cells); }
  void UncoverAll() { std::memset(m_cells, 1, sizeof m_cells); }
  const uint8_t* Bytes() const { return m_cells; }

  // The random reveal search over columns 0..X, rows 0..Y + 1 with the show's
  // generator: start row, then rows above, then rows below; within a row the
  // first covered cell at or right of a random start column, else the nearest
  // to its left. Marks and returns the cell found when it lies in the drawn
  // area; returns {-1, -1} (grid unchanged) otherwise.
  GridCell UncoverRandom(uint32_t tilesX, uint32_t tilesY);

 private:
  int ScanRow(int row, uint32_t tilesX) const;

  uint8_t m_cells[kGridSide * kGridSide];
};

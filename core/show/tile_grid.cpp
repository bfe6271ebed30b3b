#include "show/tile_grid.h"

#include "show/random_generator.h"

int TileGrid::ScanRow(int row, uint32_t tilesX) const {
  const int x = static_cast<int>(tilesX);
  const int c0 = static_cast<int>(static_cast<uint32_t>(ShowRandom()) % tilesX);
  for (int c = c0; c <= x; ++c)
    if (Covered(c, row)) return c;
  // Columns from c0 rightward were just seen uncovered: this finds the
  // nearest covered cell left of c0.
  for (int c = x; c >= 0; --c)
    if (Covered(c, row)) return c;
  return -1;
}

GridCell TileGrid::UncoverRandom(uint32_t tilesX, uint32_t tilesY) {
  // Zero tiles leave nothing to take a random number modulo; the settings
  // reader keeps them out, this keeps the search safe anyway.
  if (tilesX == 0 || tilesY == 0 || tilesX >= kGridSide - 1 || tilesY >= kGridSide - 1) return {};
  const int y = static_cast<int>(tilesY);
  const int r0 = static_cast<int>(static_cast<uint32_t>(ShowRandom()) % tilesY);
  int row = r0;
  bool upward = true;
  for (;;) {
    const int c = ScanRow(row, tilesX);
    if (c >= 0) {
      // Row Y + 1 is scanned but never uncovered.
      if (row > y) return {};
      At(c, row) = 1;
      return {c, row};
    }
    if (upward) {
      if (row > 0) {
        --row;
      } else {
        upward = false;
        row = r0 + 1;
      }
    } else {
      if (row > y) return {};
      ++row;
    }
  }
}

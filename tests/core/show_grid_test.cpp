// The tile grid and its random reveal search.
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "show/random_generator.h"
#include "show/tile_grid.h"
#include "tests/core/fake_show_host.h"

namespace {

using show_test::ModelRandom;
using show_test::ModelUncover;

// Checks the reveal search at two levels: directly on a TileGrid, and through a ShowHarness that
// also counts repaints. SeedShowRandom sets the state that later searches draw from, and tests
// that predict a result step a ModelRandom from the same state. A GridSize holds the highest
// column and row of the drawn area, not counts, so 8 x 5 means 9 columns by 6 rows.
struct GridSize {
  uint32_t x, y;
};
const GridSize kSizes[] = {{2, 2}, {8, 5}, {3, 7}, {9, 2}, {40, 40}};

// Goes over the whole storage, not just the drawn area, so a cell marked outside that area also
// changes the count.
int CountUncovered(const TileGrid& g) {
  int n = 0;
  for (int i = 0; i < kGridSide * kGridSide; ++i) n += g.Bytes()[i] != 0;
  return n;
}

TEST(ShowGridSearch, LoneCoveredCellIsFoundWhateverTheRandomNumbers) {
  TileGrid grid;
  for (const GridSize s : kSizes) {
    const int X = static_cast<int>(s.x), Y = static_cast<int>(s.y);
    // Column X and row Y are never start positions, because the draws are taken mod X and mod Y;
    // the corners there are reached only by scanning on. Column 0 needs the leftward pass whenever
    // the start column is not 0.
    const GridCell cells[] = {{0, 0}, {X, Y}, {X, 0}, {0, Y}, {X / 2, Y / 2}};
    for (const GridCell cell : cells) {
      for (uint32_t seed = 1; seed <= 60; ++seed) {
        grid.UncoverAll();
        grid.At(cell.c, cell.r) = 0;
        SeedShowRandom(seed);
        const GridCell got = grid.UncoverRandom(s.x, s.y);
        ASSERT_EQ(got.c, cell.c) << X << "x" << Y << " seed " << seed;
        ASSERT_EQ(got.r, cell.r) << X << "x" << Y << " seed " << seed;
        ASSERT_EQ(grid.At(cell.c, cell.r), 1);
      }
    }
  }
}

TEST(ShowGridSearch, CellsOutsideTheDrawnAreaAreNeverUncovered) {
  TileGrid grid;
  for (const GridSize s : kSizes) {
    const int X = static_cast<int>(s.x), Y = static_cast<int>(s.y);
    grid.UncoverAll();
    // Row Y + 1 is scanned, column X + 1 and rows Y + 2, Y + 3 are not.
    for (int c = 0; c <= X + 1; ++c)
      for (int r = Y + 1; r <= Y + 3; ++r) grid.At(c, r) = 0;
    for (int r = 0; r <= Y + 3; ++r) grid.At(X + 1, r) = 0;
    // Bytes() points into the grid itself, so the comparison needs a copy. One copy serves all 40
    // seeds because no search may change a byte.
    std::vector<uint8_t> before(grid.Bytes(), grid.Bytes() + kGridSide * kGridSide);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SeedShowRandom(seed);
      const GridCell got = grid.UncoverRandom(s.x, s.y);
      EXPECT_EQ(got.c, -1);
      EXPECT_EQ(got.r, -1);
      ASSERT_EQ(std::memcmp(before.data(), grid.Bytes(), before.size()), 0) << X << "x" << Y << " seed " << seed;
    }
  }
}

// Random grids, searched until nothing is left, against the rules read
// straight from their description (start row, rows above, rows below; start
// column rightward, then leftward from column X).
TEST(ShowGridSearch, FollowsTheSearchRulesStepByStep) {
  std::mt19937 patterns(7);
  for (const GridSize s : kSizes) {
    const int X = static_cast<int>(s.x), Y = static_cast<int>(s.y);
    for (int round = 0; round < 8; ++round) {
      TileGrid grid;
      std::vector<uint8_t> model(kGridSide * kGridSide, 0);
      // Runs from 0 to 84 percent, so the searches start on a fully covered grid and end on sparse
      // ones.
      const int percentUncovered = round * 12;
      // The random marks reach one column and three rows past the drawn area, so a search that
      // strays there disagrees with the model. Both grids get the same marks.
      for (int c = 0; c <= X + 1; ++c)
        for (int r = 0; r <= Y + 3; ++r)
          if (static_cast<int>(patterns() % 100) < percentUncovered) grid.At(c, r) = model[c * 101 + r] = 1;
      const uint32_t seed = 1 + round * 977;
      SeedShowRandom(seed);
      ModelRandom rnd;
      rnd.s = seed;
      for (int step = 0;; ++step) {
        int mc = -1, mr = -1;
        // Both generators run on from step to step without reseeding. If the search drew one
        // number too many or too few, the later steps would drift apart even if this cell matched.
        const bool modelFound = ModelUncover(model.data(), X, Y, &rnd, &mc, &mr);
        const GridCell got = grid.UncoverRandom(s.x, s.y);
        ASSERT_EQ(got.c >= 0, modelFound) << X << "x" << Y << " round " << round << " step " << step;
        if (!modelFound) break;
        ASSERT_EQ(got.c, mc) << X << "x" << Y << " round " << round << " step " << step;
        ASSERT_EQ(got.r, mr) << X << "x" << Y << " round " << round << " step " << step;
      }
      ASSERT_EQ(std::memcmp(model.data(), grid.Bytes(), model.size()), 0);
    }
  }
}

TEST(ShowGridSearch, UncoversEveryDrawnCellOnceWhateverTheShape) {
  for (const GridSize s : {GridSize{2, 7}, GridSize{9, 2}, GridSize{8, 5}}) {
    TileGrid grid;
    SeedShowRandom(3);
    int found = 0;
    while (grid.UncoverRandom(s.x, s.y).c >= 0) ++found;
    // Both limits are inclusive: 2 x 7 gives 3 * 8 = 24 cells. The second check below shows that
    // nothing outside them was marked.
    const int drawn = static_cast<int>((s.x + 1) * (s.y + 1));
    EXPECT_EQ(found, drawn);
    EXPECT_EQ(CountUncovered(grid), drawn);
    for (int c = 0; c <= static_cast<int>(s.x); ++c)
      for (int r = 0; r <= static_cast<int>(s.y); ++r) EXPECT_FALSE(grid.Covered(c, r));
  }
}

TEST(ShowGridCore, FullyUncoveredGridGivesFalseAndStillRepaints) {
  ShowHarness h;
  TileGrid grid = UncoveredGrid();
  // The scan does reach this covered cell, but it must end the search with false and leave the
  // cell as it is.
  grid.At(3, h.show.Settings().m_tilesY + 1) = 0;  // row Y + 1 does not count
  h.show.SetGrid(grid);
  std::vector<uint8_t> before(h.show.Grid().Bytes(), h.show.Grid().Bytes() + kGridSide * kGridSide);
  EXPECT_FALSE(h.show.UncoverRandomTile());
  EXPECT_EQ(h.host.repaints, 1);
  EXPECT_EQ(std::memcmp(before.data(), h.show.Grid().Bytes(), before.size()), 0);
}

TEST(ShowGridCore, UncoverAllMarksEverythingAndDrawsLikeAFailedSearch) {
  for (const GridSize s : {GridSize{8, 5}, GridSize{3, 7}}) {
    ShowHarness h;
    ChangeSettings(h.show, [&](RunSettings& r) {
      r.m_tilesX = s.x;
      r.m_tilesY = s.y;
    });
    EXPECT_TRUE(h.show.UncoverAll());
    EXPECT_EQ(CountUncovered(h.show.Grid()), kGridSide * kGridSide);
    EXPECT_EQ(h.host.repaints, 1);
    // One number for the start row and one for each of the Y + 2 rows scanned.
    ModelRandom rnd;
    // For 8 x 5 that is 8 numbers: one start row, then a start column for each of rows 0 to 6. The
    // model begins at state 1 and nothing is seeded here, so the show's generator must also stand
    // at 1 when UncoverAll runs, for the second size too.
    for (uint32_t i = 0; i < s.y + 3; ++i) rnd.Next();
    EXPECT_EQ(ShowRandom(), rnd.Next());
    EXPECT_FALSE(h.show.UncoverRandomTile());
    EXPECT_EQ(h.host.repaints, 2);
  }
}

// A grid that no preparation has marked: the search takes its start cell,
// r0 = first number mod Y, c0 = second number mod X.
TEST(ShowGridCore, FirstSearchOnAnUnmarkedGridUncoversTheStartCell) {
  for (const GridSize s : kSizes) {
    for (uint32_t seed : {1u, 12345u}) {
      ShowHarness h;
      ChangeSettings(h.show, [&](RunSettings& r) {
        r.m_tilesX = s.x;
        r.m_tilesY = s.y;
      });
      SeedShowRandom(seed);
      ModelRandom rnd;
      rnd.s = seed;
      // The row is drawn before the column, and swapping these lines would predict another cell.
      // Seed 1 draws 41 and then 18467, so 8 x 5 starts at row 41 % 5 = 1 and column 18467 % 8 =
      // 3.
      const int r0 = rnd.Next() % static_cast<int>(s.y);
      const int c0 = rnd.Next() % static_cast<int>(s.x);
      EXPECT_TRUE(h.show.UncoverRandomTile());
      EXPECT_EQ(CountUncovered(h.show.Grid()), 1);
      EXPECT_FALSE(h.show.Grid().Covered(c0, r0)) << s.x << "x" << s.y << " seed " << seed;
    }
  }
}

}  // namespace

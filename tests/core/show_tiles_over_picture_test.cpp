// The grid over the picture itself ([TEILE] ambild=1, and every game):
// exactly X x Y tiles of one size over the picture's rectangle whatever its
// shape, none beyond it, and which tiles are uncovered and how many are left
// do not change with the window's size.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "show/show_core.h"
#include "tests/core/fake_show_host.h"

namespace {

using show_test::PatternPicture;

struct OverPicture : ShowHarness {
  OverPicture(int pictureW, int pictureH, uint32_t X, uint32_t Y, int windowW = 64, int windowH = 48)
      : ShowHarness(windowW, windowH) {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(100, 100, 5));
    show_test::WriteTga(dir.File("bild.tga"), PatternPicture(pictureW, pictureH, 1));
    RunSettings s = show.Settings();
    s.m_tilesX = X;
    s.m_tilesY = Y;
    s.m_tilesOverPicture = 1;
    show.SetSettings(s);
    ShowPicture(dir.File("bild.tga"), "");
  }
  std::vector<uint8_t> GridBytes() const {
    return std::vector<uint8_t>(show.Grid().Bytes(), show.Grid().Bytes() + kGridSide * kGridSide);
  }
};

TEST(TilesOverPicture, ExactlyXByYEqualTilesOverEveryShape) {
  const struct {
    const char* row;
    int w, h;
    uint32_t X, Y;
    int windowW, windowH;
  } cases[] = {
      {"landscape", 120, 40, 8, 5, 64, 48},
      {"portrait", 30, 90, 8, 5, 64, 48},
      {"square", 50, 50, 8, 5, 64, 48},
      {"fills the window", 64, 48, 3, 3, 64, 48},
      {"many tiles", 200, 150, 40, 40, 1920, 1080},
      {"two by two", 7, 5, 2, 2, 64, 48},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    OverPicture s(c.w, c.h, c.X, c.Y, c.windowW, c.windowH);
    ASSERT_TRUE(s.show.DrawCovered());
    const CoverComposer& k = s.show.Composer();
    const int X = static_cast<int>(c.X), Y = static_cast<int>(c.Y);
    EXPECT_EQ(s.show.CoveredTiles(), X * Y);
    // Every tile steps by the same amount; X of them reach across the
    // picture, X - 1 do not, so the last is cut by less than a tile.
    const int stepX = k.TileRect(1, 0).x0 - k.TileRect(0, 0).x0;
    const int stepY = k.TileRect(0, 1).y0 - k.TileRect(0, 0).y0;
    ASSERT_GT(stepX, 0);
    ASSERT_GT(stepY, 0);
    EXPECT_GE(stepX * X, k.PictureWidth());
    EXPECT_LT(stepX * (X - 1), k.PictureWidth());
    EXPECT_GE(stepY * Y, k.PictureHeight());
    EXPECT_LT(stepY * (Y - 1), k.PictureHeight());
    // Equal to within a pixel per tile: no sliver counts as a tile.
    EXPECT_LE(stepX * X - k.PictureWidth(), X);
    EXPECT_LE(stepY * Y - k.PictureHeight(), Y);
    for (int r = 0; r <= Y; ++r)
      for (int col = 0; col <= X; ++col) EXPECT_EQ(k.TileLiesBeyond(col, r), col == X || r == Y) << col << "," << r;
    // Uncovered whole, nothing of the cover is left on the picture.
    s.show.UncoverAll();
    EXPECT_EQ(s.show.CoveredTiles(), 0);
  }
}

// Three tiles uncovered, then the window to 500 x 800 and back, and to a
// thin strip: the same tiles stay uncovered and the same count is left.
TEST(TilesOverPicture, ResizeRoundTripsKeepTilesAndPoints) {
  const struct {
    const char* row;
    int w, h;
  } pictures[] = {{"landscape", 120, 40}, {"portrait", 30, 90}, {"square", 50, 50}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.row);
    OverPicture s(p.w, p.h, 8, 5);
    ASSERT_TRUE(s.show.DrawCovered());
    for (int key = 0; key < 3; ++key) s.show.OnNextTile();
    const int left = s.show.CoveredTiles();
    ASSERT_EQ(left, 8 * 5 - 3);
    const std::vector<uint8_t> grid = s.GridBytes();
    for (const auto& size : std::vector<std::pair<int, int>>{{500, 800}, {64, 48}, {900, 60}, {64, 48}}) {
      s.show.ResizeClient(size.first, size.second);
      ASSERT_TRUE(s.show.DrawCovered());
      EXPECT_EQ(s.show.CoveredTiles(), left) << size.first << "x" << size.second;
      EXPECT_EQ(s.GridBytes(), grid) << size.first << "x" << size.second;
    }
  }
}

}  // namespace

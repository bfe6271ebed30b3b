// A new client size fits the current picture again: the grid keeps what the
// presenter uncovered, tiles that only lay beyond the old picture cover the
// new one again, and the file is not read again at every step of a drag.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/core/fake_show_host.h"

namespace {

using show_test::PatternPicture;

struct ResizeShow : ShowHarness {
  explicit ResizeShow(int w, int h, int pictureW = 40, int pictureH = 20) : ShowHarness(w, h) {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(50, 50, 4));
    show_test::WriteTga(dir.File("bild.tga"), PatternPicture(pictureW, pictureH, 7));
    show_test::WriteList(dir.File("l.zvl"), {{show_test::kNoRegion, dir.File("bild.tga")}});
    ChangeSettings(show, [](RunSettings& r) {
      r.m_tilesX = 5;
      r.m_tilesY = 4;
    });
  }
  int X() const { return static_cast<int>(show.Settings().m_tilesX); }
  int Y() const { return static_cast<int>(show.Settings().m_tilesY); }
  std::vector<uint8_t> SurfaceBytes() const {
    const DrawSurface& f = show.Surface();
    return std::vector<uint8_t>(f.Bits(), f.Bits() + static_cast<size_t>(f.Stride()) * f.Height());
  }
};

// The same picture prepared afresh at a size, with nothing uncovered: its
// grid holds exactly the tiles beyond the picture.
struct Fresh : ResizeShow {
  Fresh(int w, int h, int pictureW, int pictureH) : ResizeShow(w, h, pictureW, pictureH) {
    ShowPicture(dir.File("bild.tga"), std::string(show_test::kNoRegion) + "\n");
    show.OnDraw();
  }
};

struct ResizeCase {
  const char* what;
  int fromW, fromH, toW, toH;
  int pictureW, pictureH;
};

TEST(ShowResize, FitsAgainKeepsUncoveredTilesAndCoversWhatNowLiesOnThePicture) {
  const ResizeCase cases[] = {
      {"shrink", 200, 150, 100, 75, 40, 20},
      {"grow", 100, 75, 400, 300, 40, 20},
      {"tiny, then large", 8, 6, 640, 480, 40, 20},
      {"wide window to a square one", 400, 100, 200, 200, 40, 20},
      {"square window to a wide one", 200, 200, 400, 100, 40, 20},
      {"portrait picture, narrower", 300, 200, 120, 200, 20, 40},
  };
  for (const ResizeCase& c : cases) {
    ResizeShow s(c.fromW, c.fromH, c.pictureW, c.pictureH);
    ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("l.zvl"))) << c.what;
    for (int press = 0; press < 4; ++press) s.show.OnNextTile();
    const Fresh before(c.fromW, c.fromH, c.pictureW, c.pictureH);
    const TileGrid old = s.show.Grid();

    s.show.ResizeClient(c.toW, c.toH);
    s.show.OnDraw();
    EXPECT_TRUE(s.host.boxes.empty()) << c.what;

    // Laid out as a fresh preparation at the new size lays it out.
    const Fresh after(c.toW, c.toH, c.pictureW, c.pictureH);
    EXPECT_EQ(s.show.Composer().PictureWidth(), after.show.Composer().PictureWidth()) << c.what;
    EXPECT_EQ(s.show.Composer().PictureHeight(), after.show.Composer().PictureHeight()) << c.what;
    EXPECT_EQ(s.show.Composer().OffsetX(), after.show.Composer().OffsetX()) << c.what;
    EXPECT_EQ(s.show.Composer().OffsetY(), after.show.Composer().OffsetY()) << c.what;

    for (int col = 0; col < kGridSide; ++col) {
      for (int row = 0; row < kGridSide; ++row) {
        const bool uncoveredByHand = !old.Covered(col, row) && before.show.Grid().Covered(col, row);
        const bool beyondNow = !after.show.Grid().Covered(col, row);
        EXPECT_EQ(s.show.Grid().Covered(col, row), !(uncoveredByHand || beyondNow))
            << c.what << " cell " << col << "," << row;
      }
    }
    // And drawn as a whole composite of that grid at the new size.
    Fresh reference(c.toW, c.toH, c.pictureW, c.pictureH);
    reference.show.SetGrid(s.show.Grid());
    reference.show.ComposeAll();
    EXPECT_TRUE(s.SurfaceBytes() == reference.SurfaceBytes()) << c.what;
  }
}

TEST(ShowResize, PictureSeenWholeStaysWhole) {
  ResizeShow s(400, 100);
  ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("l.zvl")));
  while (s.show.Sequence().Index() == 0 && s.show.UncoverRandomTile()) {
  }
  s.show.ResizeClient(200, 200);
  s.show.OnDraw();
  for (int col = 0; col <= s.X(); ++col)
    for (int row = 0; row <= s.Y(); ++row) EXPECT_FALSE(s.show.Grid().Covered(col, row)) << col << "," << row;
}

TEST(ShowResize, StepsOfADragDoNotReadTheFileAgain) {
  ResizeShow s(200, 150);
  ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("l.zvl")));
  s.show.ResizeClient(210, 150);
  s.show.OnDraw();
  // From here on the file is not needed any more.
  ASSERT_EQ(std::remove(s.dir.File("bild.tga").c_str()), 0);
  for (int step = 1; step <= 20; ++step) {
    s.show.ResizeClient(210 + step * 10, 150 + step * 5);
    s.show.OnDraw();
  }
  EXPECT_TRUE(s.host.boxes.empty());
  EXPECT_EQ(s.show.Composer().PictureWidth(), 410);
  EXPECT_EQ(s.show.Composer().PictureHeight(), 205);
  EXPECT_EQ(s.show.Sequence().Index(), 0);
}

}  // namespace

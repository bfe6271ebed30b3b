// The reveal styles beyond tiles, each as the show plays it: X x Y steps,
// each frame closer to the picture than the one before, the last one the
// picture as the tiles show it whole, the same frames for the same seed, a
// saved state taken up in the middle, and the points of the steps to go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/show_core_game.h"
#include "show/random_generator.h"
#include "tests/core/fake_show_host.h"

namespace {

using show_test::PatternPicture;

// A picture with large smooth parts and some detail, so every style has
// something to take away and give back.
show_test::Rgb24 Scene(int w, int h) {
  show_test::Rgb24 p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = p.At(x, y);
      d[0] = static_cast<uint8_t>(x * 255 / w);
      d[1] = static_cast<uint8_t>(y * 255 / h);
      d[2] = static_cast<uint8_t>(((x / 8 + y / 8) % 2) * 200);
    }
  return p;
}

struct StyleShow : ShowHarness {
  explicit StyleShow(const char* style) : ShowHarness(160, 120) {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(50, 50, 4));
    show_test::WriteTga(dir.File("bild.tga"), Scene(120, 90));
    ChangeSettings(show, [style](RunSettings& r) {
      r.m_tilesX = 3;
      r.m_tilesY = 2;
      r.m_revealStyle = style;
    });
    ShowPicture(dir.File("bild.tga"), std::string(show_test::kNoRegion) + "\n");
    show.OnDraw();
  }
  std::vector<uint8_t> Frame() const {
    const DrawSurface& f = show.Surface();
    return std::vector<uint8_t>(f.Bits(), f.Bits() + static_cast<size_t>(f.Stride()) * f.Height());
  }
  std::vector<uint8_t> StepAndDraw() {
    show.UncoverRandomTile();
    return Frame();
  }
};

long Distance(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  long d = 0;
  for (size_t i = 0; i < a.size(); ++i) d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return d;
}

std::vector<uint8_t> WholeAsTilesShowIt() {
  StyleShow tiles("puzzle");
  tiles.show.UncoverAll();
  return tiles.Frame();
}

class RevealStyles : public ::testing::TestWithParam<const char*> {};

TEST_P(RevealStyles, StepsComeCloserToThePictureAndEndOnItWhole) {
  StyleShow s(GetParam());
  ASSERT_STREQ(s.show.Style().Name(), GetParam());
  EXPECT_EQ(s.show.Style().StepsTotal(), 6);
  EXPECT_EQ(s.show.CoveredTiles(), 6);
  const std::vector<uint8_t> whole = WholeAsTilesShowIt();
  long before = Distance(s.Frame(), whole);
  for (int step = 1; step <= 6; ++step) {
    const long now = Distance(s.StepAndDraw(), whole);
    EXPECT_LT(now, before) << "step " << step;
    EXPECT_EQ(s.show.CoveredTiles(), 6 - step);
    before = now;
  }
  EXPECT_TRUE(s.show.ShownWhole());
  EXPECT_EQ(s.Frame(), whole);
  // No step is left: the next one is none.
  EXPECT_FALSE(s.show.UncoverRandomTile());
}

TEST_P(RevealStyles, TheSameSeedGivesTheSameFrames) {
  std::vector<std::vector<uint8_t>> runs[2];
  for (auto& run : runs) {
    StyleShow s(GetParam());
    SeedShowRandom(7);
    s.ShowPicture(s.dir.File("bild.tga"), std::string(show_test::kNoRegion) + "\n");
    s.show.OnDraw();
    for (int step = 0; step < 6; ++step) run.push_back(s.StepAndDraw());
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_P(RevealStyles, ASavedStateGoesOnInTheMiddle) {
  StyleShow s(GetParam());
  s.StepAndDraw();
  const std::vector<uint8_t> atTwo = s.StepAndDraw();
  const RevealSave save = s.show.Style().Save();
  StyleShow resumed(GetParam());
  resumed.show.SetEntries({{std::string(show_test::kNoRegion) + "\n", resumed.dir.File("bild.tga")}});
  ASSERT_TRUE(resumed.show.ContinueAt(0, save));
  EXPECT_EQ(resumed.show.Style().StepsDone(), 2);
  EXPECT_EQ(resumed.show.CoveredTiles(), 4);
  // The zoom goes on with the detail the room saw, not one chosen anew.
  EXPECT_EQ(resumed.Frame(), atTwo);
  EXPECT_EQ(resumed.StepAndDraw(), s.StepAndDraw());
}

// A frame made ahead for one step is never shown for another: the frame of
// every step equals the one a show that only draws that step makes, after
// jumps back and forth through saves and a change of the grid.
TEST_P(RevealStyles, AFrameMadeAheadIsShownOnlyForItsStep) {
  StyleShow s(GetParam());
  s.StepAndDraw();
  const RevealSave atOne = s.show.Style().Save();
  for (int step = 0; step < 3; ++step) s.StepAndDraw();
  const std::vector<uint8_t> atFour = s.Frame();
  ASSERT_TRUE(s.show.ContinueAt(0, atOne));
  StyleShow fresh(GetParam());
  s.show.Style().FinishAhead();
  EXPECT_EQ(s.Frame(), fresh.StepAndDraw());
  s.StepAndDraw();
  s.StepAndDraw();
  EXPECT_EQ(s.StepAndDraw(), atFour);
  // Another grid: the step made ahead for the old one counts for nothing.
  ChangeSettings(s.show, [](RunSettings& r) { r.m_tilesX = 4; });
  s.show.OnDraw();
  EXPECT_EQ(s.show.Style().StepsTotal(), 8);
}

TEST_P(RevealStyles, APictureThatFailsToLoadIsSkipped) {
  StyleShow s(GetParam());
  WriteBytes(s.dir.File("kaputt.tga"), "no picture");
  s.show.SetEntries({{std::string(show_test::kNoRegion) + "\n", s.dir.File("kaputt.tga")},
                     {std::string(show_test::kNoRegion) + "\n", s.dir.File("bild.tga")}});
  s.show.NextPicture();
  s.show.OnDraw();
  EXPECT_EQ(s.show.Sequence().Index(), 1);
  EXPECT_TRUE(s.show.Prepared());
  EXPECT_EQ(s.show.CoveredTiles(), 6);
}

// The game counts the steps still to go and takes its saved picture up in
// the middle, as it does with tiles.
TEST_P(RevealStyles, TheGameCountsTheStepsToGoAndResumesInTheMiddle) {
  StyleShow s(GetParam());
  ShowCoreGame game(&s.show);
  EXPECT_EQ(game.CoveredTiles(), 6);
  for (int step = 0; step < 3; ++step) s.StepAndDraw();
  EXPECT_EQ(game.CoveredTiles(), 3);
  const GameGrid saved = game.Grid();
  StyleShow later(GetParam());
  later.show.SetEntries({{std::string(show_test::kNoRegion) + "\n", later.dir.File("bild.tga")}});
  ShowCoreGame resumed(&later.show);
  ASSERT_TRUE(resumed.ContinueAt(0, saved));
  EXPECT_EQ(resumed.CoveredTiles(), 3);
}

INSTANTIATE_TEST_SUITE_P(Styles, RevealStyles, ::testing::Values("mosaik", "unschaerfe", "zoom"));

// With a random style per picture, a resumed picture goes on in the style it
// was saved in.
TEST(RevealStyleResume, ARandomChoiceResumesInTheSavedStyle) {
  for (const char* saved : {"puzzle", "mosaik", "unschaerfe", "zoom"}) {
    StyleShow s(saved);
    s.StepAndDraw();
    const std::vector<uint8_t> atOne = s.Frame();
    RevealSave save = s.show.Style().Save();
    for (int seed = 1; seed <= 8; ++seed) {
      StyleShow later("zufall");
      SeedShowRandom(static_cast<uint32_t>(seed));
      later.show.SetEntries({{std::string(show_test::kNoRegion) + "\n", later.dir.File("bild.tga")}});
      ASSERT_TRUE(later.show.ContinueAt(0, save));
      EXPECT_STREQ(later.show.Style().Name(), saved) << seed;
      EXPECT_EQ(later.Frame(), atOne) << saved << " " << seed;
    }
  }
}

TEST(RevealStyleSetting, TheTilesStayTheDefaultAndAnUnknownNameKeepsThem) {
  StyleShow s("keine");
  EXPECT_STREQ(s.show.Style().Name(), "puzzle");
  EXPECT_STREQ(RunSettings().m_revealStyle.c_str(), "puzzle");
}

}  // namespace

// A reveal step rebuilds only the changed tiles' area; the surface must be
// byte for byte what a full rebuild of the composite gives, for any grid,
// window size, template margin and opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fake_show_host.h"
#include "show_fixtures.h"

using namespace show_test;

namespace {

// The surface's picture rectangle as packed bytes.
std::vector<uint8_t> SurfaceBytes(const ShowCore& show) {
  const DrawSurface& s = show.Surface();
  std::vector<uint8_t> out;
  for (int y = 0; y < s.Height(); ++y) out.insert(out.end(), s.Pixel(0, y), s.Pixel(0, y) + s.Width() * 3);
  return out;
}

// A template with white outside a wobbly shape, so keyed and blended pixels mix.
Rgb24 WobblyTemplate(int w, int h, uint32_t seed) {
  Rgb24 t(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = t.At(x, y);
      const bool inside = (x * 7 + y * 3 + static_cast<int>(rng() % 5)) % 11 != 0;
      d[0] = inside ? static_cast<uint8_t>(rng() % 255) : 255;
      d[1] = inside ? static_cast<uint8_t>(x * 3) : 255;
      d[2] = inside ? static_cast<uint8_t>(y * 5) : 255;
    }
  return t;
}

}  // namespace

TEST(ShowIncremental, EveryStepMatchesAFullRebuild) {
  std::mt19937 rng(20261216);
  for (int round = 0; round < 24; ++round) {
    const int W = 20 + static_cast<int>(rng() % 140), H = 16 + static_cast<int>(rng() % 110);
    ShowHarness h(W, H);
    const int pw = 8 + static_cast<int>(rng() % 90), ph = 8 + static_cast<int>(rng() % 90);
    const int tw = 20 + static_cast<int>(rng() % 200), th = 20 + static_cast<int>(rng() % 200);
    ASSERT_TRUE(WriteTga(h.dir.File("p.tga"), PatternPicture(pw, ph, round)));
    ASSERT_TRUE(WritePng(h.dir.File("t.png"), WobblyTemplate(tw, th, rng())));
    ASSERT_TRUE(WriteList(h.dir.File("l.zvl"), {{kNoRegion, h.dir.File("p.tga")}}));
    ChangeSettings(h.show, [&](RunSettings& r) {
      r.m_tilesX = 2 + rng() % 12;
      r.m_tilesY = 2 + rng() % 12;
      r.m_transparency = rng() % 101;
      r.m_templateFile = "t.png";
    });
    SCOPED_TRACE(testing::Message() << "round " << round << " " << W << "x" << H << " tiles "
                                    << h.show.Settings().m_tilesX << "x" << h.show.Settings().m_tilesY);
    ASSERT_TRUE(h.show.LoadPictureList(h.dir.File("l.zvl")));
    for (int step = 0; step < 40 && h.show.Sequence().ListLoaded(); ++step) {
      h.show.OnNextTile();
      const std::vector<uint8_t> incremental = SurfaceBytes(h.show);
      h.show.ComposeAll();
      ASSERT_EQ(incremental, SurfaceBytes(h.show)) << "step " << step;
    }
  }
}

TEST(ShowIncremental, ResizedClientGetsTheWholeCompositeAgain) {
  ShowHarness h(60, 40);
  ASSERT_TRUE(WriteTga(h.dir.File("p.tga"), PatternPicture(30, 20)));
  ASSERT_TRUE(WritePng(h.dir.File("t.png"), WobblyTemplate(60, 60, 7)));
  ASSERT_TRUE(WriteList(h.dir.File("l.zvl"), {{kNoRegion, h.dir.File("p.tga")}}));
  ChangeSettings(h.show, [](RunSettings& r) { r.m_templateFile = "t.png"; });
  ASSERT_TRUE(h.show.LoadPictureList(h.dir.File("l.zvl")));
  // Growing the window fits the picture to it; the paint puts the whole
  // composite there, byte for byte as a full rebuild.
  h.show.ResizeClient(90, 50);
  h.show.Surface().FillSolidRect(0, 0, 90, 50, 0);
  h.show.OnDraw();
  EXPECT_EQ(h.show.Composer().PictureWidth(), 75);
  EXPECT_EQ(h.show.Composer().PictureHeight(), 50);
  const std::vector<uint8_t> drawn = SurfaceBytes(h.show);
  h.show.ComposeAll();
  EXPECT_TRUE(drawn == SurfaceBytes(h.show));
}

TEST(ShowIncremental, AStepPresentsTheChangedPartOnly) {
  ShowHarness h(60, 40);
  ASSERT_TRUE(WriteTga(h.dir.File("p.tga"), PatternPicture(30, 20)));
  ASSERT_TRUE(WritePng(h.dir.File("t.png"), WobblyTemplate(60, 60, 7)));
  ASSERT_TRUE(WriteList(h.dir.File("l.zvl"), {{kNoRegion, h.dir.File("p.tga")}}));
  ChangeSettings(h.show, [](RunSettings& r) {
    r.m_templateFile = "t.png";
    r.m_tilesX = r.m_tilesY = 6;
  });
  ASSERT_TRUE(h.show.LoadPictureList(h.dir.File("l.zvl")));
  const std::vector<uint8_t> before = SurfaceBytes(h.show);
  const int repaints = h.host.repaints;
  h.show.OnNextTile();
  ASSERT_EQ(h.host.repaints, repaints + 1);
  const DrawSurface::Rect r = h.host.presented;
  ASSERT_GT(r.w, 0);
  ASSERT_GT(r.h, 0);
  EXPECT_LT(r.w * r.h, 60 * 40);
  // The window repaints only that rectangle: every changed pixel lies in it.
  const std::vector<uint8_t> after = SurfaceBytes(h.show);
  ASSERT_NE(before, after);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const size_t i = (static_cast<size_t>(y) * 60 + x) * 3;
      if (std::equal(&before[i], &before[i] + 3, &after[i])) continue;
      EXPECT_TRUE(x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) << x << "," << y;
    }
  // What was presented is not presented again.
  const DrawSurface::Rect left = h.show.Surface().TakeDirty();
  EXPECT_TRUE(left.w <= 0 || left.h <= 0);
}

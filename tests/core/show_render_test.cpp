// Drawing the covered picture: the composite of the prepared picture and one
// cover template per covered tile, shown at the picture's offsets.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/fake_show_host.h"

namespace {

using show_test::PatternPicture;
using show_test::Rgb24;

// A template with white bands (see-through) across coloured pixels.
Rgb24 BandedTemplate(int w, int h) {
  Rgb24 t = PatternPicture(w, h, 77);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x / 4 + y / 5) % 3 == 0) std::memset(t.At(x, y), 255, 3);
  return t;
}

struct RenderShow : ShowHarness {
  RenderShow(int W, int H, int pw, int ph, uint32_t X, uint32_t Y, int tw, int th) : ShowHarness(W, H) {
    show_test::WritePng(dir.File("defmaske.png"), BandedTemplate(tw, th));
    show_test::WriteTga(dir.File("bild.tga"), PatternPicture(pw, ph));
    ShowPicture(dir.File("bild.tga"), show_test::kNoRegion);
    ChangeSettings(show, [&](RunSettings& r) {
      r.m_tilesX = X;
      r.m_tilesY = Y;
    });
  }
};

// The surface as it must look with opacity 1: the background, and at the
// picture's offsets the prepared picture with every covered cell of columns
// 0..X and rows 0..Y painted over, in drawing order, by the template's
// non-white pixels. With `tiles` false the picture alone.
Rgb24 ExpectedSurface(const ShowCore& s, bool tiles) {
  const CoverComposer& p = s.Composer();
  const int pw = p.PictureWidth(), ph = p.PictureHeight();
  Rgb24 pic(pw, ph);
  std::memcpy(pic.px.data(), p.PictureBits(), pic.px.size());
  const int tw = p.TemplateWidth(), th = p.TemplateHeight();
  for (int c = 0; tiles && c <= static_cast<int>(s.Settings().m_tilesX); ++c) {
    for (int r = 0; r <= static_cast<int>(s.Settings().m_tilesY); ++r) {
      if (!s.Grid().Covered(c, r)) continue;
      const int x0 = c * (tw - p.MarginX()) - p.MarginX(), y0 = r * (th - p.MarginY()) - p.MarginY();
      for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
          const int x = x0 + tx, y = y0 + ty;
          const uint8_t* t = p.TemplateBits() + (ty * tw + tx) * 3;
          if (x < 0 || y < 0 || x >= pw || y >= ph || (t[0] == 255 && t[1] == 255 && t[2] == 255)) continue;
          std::memcpy(pic.At(x, y), t, 3);
        }
    }
  }
  const DrawSurface& surface = s.Surface();
  Rgb24 out(surface.Width(), surface.Height());
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const int px = x - p.OffsetX(), py = y - p.OffsetY();
      const uint8_t bg[3] = {RedOf(kDesktopColour), GreenOf(kDesktopColour), BlueOf(kDesktopColour)};
      std::memcpy(out.At(x, y), px >= 0 && py >= 0 && px < pw && py < ph ? pic.At(px, py) : bg, 3);
    }
  return out;
}

// Pixels of the surface that differ from `expected`.
int Differences(const ShowCore& s, const Rgb24& expected) {
  int n = 0;
  for (int y = 0; y < expected.h; ++y)
    for (int x = 0; x < expected.w; ++x) n += std::memcmp(s.Surface().Pixel(x, y), expected.At(x, y), 3) != 0;
  return n;
}

// The shows below put a 64 x 48 picture 1:1 at (8, 0) of an 80 x 48 window.
TEST(ShowRender, FullyUncoveredGridDrawsThePictureUnchanged) {
  RenderShow r(80, 48, 64, 48, 8, 5, 100, 100);
  r.show.SetGrid(UncoveredGrid());
  EXPECT_TRUE(r.show.DrawCovered());
  EXPECT_TRUE(r.show.Prepared());
  ASSERT_EQ(r.show.Composer().OffsetX(), 8);
  EXPECT_EQ(Differences(r.show, ExpectedSurface(r.show, false)), 0);
  // Later paints reuse the preparation: a template gone missing is not noticed.
  ChangeSettings(r.show, [](RunSettings& s) { s.m_templateFile = "weg.png"; });
  EXPECT_TRUE(r.show.DrawCovered());
  EXPECT_TRUE(r.host.boxes.empty());
}

TEST(ShowRender, FullyCoveredGridAtFullOpacityShowsTheTemplateExceptItsWhite) {
  RenderShow r(80, 48, 64, 48, 8, 5, 100, 100);
  // White all round a coloured middle, so that the picture shows between tiles.
  Rgb24 framed = BandedTemplate(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (x < 60 || x >= 140 || y < 60 || y >= 140) std::memset(framed.At(x, y), 255, 3);
  show_test::WritePng(r.dir.File("defmaske.png"), framed);
  ASSERT_TRUE(r.show.DrawCovered());
  ASSERT_EQ(r.show.Composer().Opacity(), 1.0f);
  const uint8_t* bits = r.show.Composer().PictureBits();
  const std::vector<uint8_t> prepared(bits, bits + 64 * 48 * 3);
  const Rgb24 expected = ExpectedSurface(r.show, true);
  EXPECT_EQ(Differences(r.show, expected), 0);
  // Both the template and the picture show somewhere.
  const Rgb24 bare = ExpectedSurface(r.show, false);
  const int changed = Differences(r.show, bare);
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 64 * 48);
  // The prepared picture itself stays clean.
  EXPECT_EQ(std::memcmp(prepared.data(), r.show.Composer().PictureBits(), prepared.size()), 0);
}

TEST(ShowRender, FullTransparencyLeavesThePictureAlthoughTilesAreCovered) {
  RenderShow r(80, 48, 64, 48, 8, 5, 100, 100);
  ChangeSettings(r.show, [](RunSettings& s) { s.m_transparency = 100; });
  ASSERT_TRUE(r.show.DrawCovered());
  EXPECT_EQ(r.show.Composer().Opacity(), 0.0f);
  EXPECT_EQ(Differences(r.show, ExpectedSurface(r.show, false)), 0);
}

// The first column and row start the margin's width before the picture's
// edge; only what lies inside the composite is drawn.
TEST(ShowRender, TilesAtNegativePositionsAreClipped) {
  for (const GridCell cell : {GridCell{0, 0}, GridCell{0, 3}, GridCell{5, 0}, GridCell{7, 5}}) {
    RenderShow r(80, 48, 64, 48, 8, 5, 100, 100);
    TileGrid grid = UncoveredGrid();
    grid.At(cell.c, cell.r) = 0;
    r.show.SetGrid(grid);
    ASSERT_TRUE(r.show.DrawCovered());
    ASSERT_GT(r.show.Composer().MarginX(), 0);
    const Rgb24 expected = ExpectedSurface(r.show, true);
    EXPECT_EQ(Differences(r.show, expected), 0) << cell.c << "," << cell.r;
    EXPECT_GT(Differences(r.show, ExpectedSurface(r.show, false)), 0) << cell.c << "," << cell.r;
  }
}

struct SilentCase {
  const char* what;
  int W, H, pw, ph;
  uint32_t X, Y;
  int tw, th;
  std::vector<GridCell> cells;
};

// Covered cells that are never drawn: column X + 1 and rows Y + 1 to Y + 3
// (here lying well inside the picture), and cells placed beyond it.
TEST(ShowRender, CellsOutsideTheDrawnAreaOrBeyondThePictureDrawNothing) {
  std::vector<GridCell> outside;
  for (int r = 0; r <= 8; ++r) outside.push_back({9, r});
  for (int c = 0; c <= 9; ++c)
    for (int r = 6; r <= 8; ++r) outside.push_back({c, r});
  const SilentCase cases[] = {
      {"column X + 1, rows Y + 1 to Y + 3", 80, 48, 64, 48, 8, 5, 60, 60, outside},
      {"beyond a portrait picture", 120, 60, 30, 60, 4, 4, 100, 100, {{3, 0}, {4, 2}, {2, 6}}},
  };
  for (const SilentCase& c : cases) {
    RenderShow r(c.W, c.H, c.pw, c.ph, c.X, c.Y, c.tw, c.th);
    ASSERT_TRUE(r.show.DrawCovered()) << c.what;
    TileGrid grid = UncoveredGrid();
    for (const GridCell cell : c.cells) grid.At(cell.c, cell.r) = 0;
    r.show.SetGrid(grid);
    r.show.OnDraw();
    EXPECT_EQ(Differences(r.show, ExpectedSurface(r.show, false)), 0) << c.what;
  }
  // The first case is no empty test: its extra cells lie on the picture.
  RenderShow r(80, 48, 64, 48, 8, 5, 60, 60);
  ASSERT_TRUE(r.show.DrawCovered());
  const CoverComposer& p = r.show.Composer();
  const int stepX = p.TemplateWidth() - p.MarginX(), stepY = p.TemplateHeight() - p.MarginY();
  EXPECT_LT(9 * stepX - p.MarginX(), p.PictureWidth() / 2);
  EXPECT_LT(8 * stepY - p.MarginY(), p.PictureHeight() / 2);
}

TEST(ShowRender, FailedPreparationDrawsOnlyTheBackground) {
  RenderShow r(80, 48, 64, 48, 8, 5, 100, 100);
  ChangeSettings(r.show, [](RunSettings& s) { s.m_templateFile = "weg.png"; });
  EXPECT_FALSE(r.show.DrawCovered());
  EXPECT_FALSE(r.show.Prepared());
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 80; ++x) {
      const uint8_t* px = r.show.Surface().Pixel(x, y);
      ASSERT_EQ(MakeColorRef(px[0], px[1], px[2]), kDesktopColour);
    }
  ChangeSettings(r.show, [](RunSettings& s) { s.m_templateFile = "defmaske.png"; });
  r.show.SettingsChanged();
  EXPECT_TRUE(r.show.DrawCovered());
  EXPECT_TRUE(r.show.Prepared());
}

}  // namespace

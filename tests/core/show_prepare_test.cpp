// Preparing the current picture: fit and centring, the cover template's scale
// and margins, the region crop, the opacity, the tiles beyond the picture and
// the two load failures.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/fake_show_host.h"
#include "texts/text_catalogue.h"

namespace {

using show_test::kNoRegion;
using show_test::PatternPicture;
using show_test::Rgb24;

const char kTemplateFailure[] = ">\nPuzzlevorlage kann nicht geladen werden!\nVielleicht falsches Format?!";

// A show whose current picture is `picture` (written as a TGA) with the
// given info line, and whose template "defmaske.png" is tw x th.
struct PreparedShow : ShowHarness {
  PreparedShow(int W, int H, const Rgb24& picture, const std::string& info = kNoRegion, int tw = 100, int th = 100)
      : ShowHarness(W, H) {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(tw, th, 9));
    show_test::WriteTga(dir.File("bild.tga"), picture);
    ShowPicture(dir.File("bild.tga"), info + "\n");
  }
};

struct FitCase {
  const char* what;
  int W, H, pw, ph;
  int fitW, fitH, offX, offY;
};

TEST(ShowPrepareLayout, FitsAndCentresThePicture) {
  const FitCase cases[] = {
      {"landscape, same aspect", 200, 150, 40, 30, 200, 150, 0, 0},
      {"landscape, height left over", 100, 55, 40, 20, 100, 50, 0, 2},
      {"landscape in a wider window", 200, 100, 40, 30, 133, 100, 33, 0},
      {"square in a landscape window", 200, 100, 30, 30, 100, 100, 50, 0},
      {"full width one pixel too high", 80, 41, 40, 21, 80, 42, 0, 0},
      {"portrait in a higher portrait window", 50, 150, 20, 40, 50, 100, 0, 25},
      {"portrait in a landscape window", 100, 60, 20, 40, 30, 60, 35, 0},
      {"full height one pixel too wide", 41, 80, 21, 40, 42, 80, 0, 0},
      {"square in a portrait window", 60, 100, 30, 30, 60, 60, 0, 20},
  };
  for (const FitCase& c : cases) {
    PreparedShow p(c.W, c.H, PatternPicture(c.pw, c.ph));
    ASSERT_TRUE(p.show.PreparePicture()) << c.what;
    EXPECT_EQ(p.show.Composer().PictureWidth(), c.fitW) << c.what;
    EXPECT_EQ(p.show.Composer().PictureHeight(), c.fitH) << c.what;
    EXPECT_EQ(p.show.Composer().OffsetX(), c.offX) << c.what;
    EXPECT_EQ(p.show.Composer().OffsetY(), c.offY) << c.what;
    EXPECT_NE(p.show.Composer().PictureBits(), nullptr) << c.what;
    EXPECT_TRUE(p.host.boxes.empty()) << c.what;
  }
}

struct TemplateCase {
  int W, H;
  uint32_t X, Y;
  int tw, th;
  int scaledW, scaledH, marginX, marginY;
};

// Tile size W / (X - 1) by H / (Y - 1), the template grown by 50 of its own
// pixels per tile side, the margins those 50 pixels after scaling.
TEST(ShowPrepareLayout, ScalesTheTemplateToTheTileSizeWithItsMargins) {
  const TemplateCase cases[] = {
      {70, 40, 8, 5, 100, 100, 15, 15, 7, 7},
      {64, 48, 3, 5, 60, 40, 58, 27, 48, 33},
      {1000, 10, 8, 2, 100, 100, 214, 15, 107, 7},  // tileW = 1000 / 7
      {90, 60, 4, 3, 200, 80, 37, 48, 9, 30},
  };
  for (const TemplateCase& c : cases) {
    PreparedShow p(c.W, c.H, PatternPicture(8, 4), kNoRegion, c.tw, c.th);
    ChangeSettings(p.show, [&](RunSettings& r) {
      r.m_tilesX = c.X;
      r.m_tilesY = c.Y;
    });
    ASSERT_TRUE(p.show.PreparePicture());
    EXPECT_EQ(p.show.Composer().TemplateWidth(), c.scaledW) << c.W << "x" << c.H;
    EXPECT_EQ(p.show.Composer().TemplateHeight(), c.scaledH) << c.W << "x" << c.H;
    EXPECT_EQ(p.show.Composer().MarginX(), c.marginX) << c.W << "x" << c.H;
    EXPECT_EQ(p.show.Composer().MarginY(), c.marginY) << c.W << "x" << c.H;
    EXPECT_NE(p.show.Composer().TemplateBits(), nullptr);
  }
}

TEST(ShowPrepareLayout, OpacityFollowsTheTransparency) {
  const struct {
    uint32_t transparency;
    float opacity;
  } cases[] = {{0, 1.0f}, {50, 0.5f}, {100, 0.0f}, {150, 1.0f}};
  for (const auto& c : cases) {
    PreparedShow p(40, 20, PatternPicture(8, 4));
    ChangeSettings(p.show, [&](RunSettings& r) { r.m_transparency = c.transparency; });
    ASSERT_TRUE(p.show.PreparePicture());
    EXPECT_EQ(p.show.Composer().Opacity(), c.opacity) << c.transparency;
  }
}

struct RegionCase {
  const char* info;
  int cropX, cropY, cropW, cropH;  // the window is made the crop's size, so the fit keeps it 1:1
};

TEST(ShowPrepareRegion, CutsThePictureToItsRegionRecord) {
  const Rgb24 src = PatternPicture(40, 20);
  const RegionCase cases[] = {
      {kNoRegion, 0, 0, 40, 20},
      {"#EXTINF: ohne Klammern", 0, 0, 40, 20},
      {"#EXTINF: [4,2,14,7, 0,0,40,20] Kommentar", 4, 2, 10, 5},
      {"#EXTINF: [2,1,12,6, 0,0,20,10]", 4, 2, 20, 10},
      {"#EXTINF: [7,3,17,8, 5,2,20,10]", 4, 2, 20, 10},
      {"#EXTINF: [2,1,12,6,0,0,20,10]", 4, 2, 20, 10},
      {"#EXTINF: [ 2, 1, 12, 6,   0, 0, 20, 10]", 4, 2, 20, 10},
      {"#EXTINF: [2,1,12,6, 0,0,20,10] a]b", 4, 2, 20, 10},
      {"#EXTINF: [4,4,19,13, 0,0,30,15]", 5, 5, 20, 12},
      {"#EXTINF: ]x[2,1,12,6, 0,0,20,10]", 0, 0, 40, 20},
      {"#EXTINF: [-1,1,12,6, 0,0,20,10]", 0, 0, 40, 20},
      {"#EXTINF: [2,1,12,6, 0,0,0,10]", 0, 0, 40, 20},
      {"#EXTINF: [2,1,12,6, 0,0,20]", 0, 0, 40, 20},
      {"#EXTINF: [5,1,5,6, 0,0,20,10]", 0, 0, 40, 20},    // a click without a drag
      {"#EXTINF: [2,4,12,4, 0,0,20,10]", 0, 0, 40, 20},   // no height either
      {"#EXTINF: [0,0,10,5, 2,0,20,10]", 0, 0, 40, 20},   // starts left of the picture
      {"#EXTINF: [12,0,22,5, 0,0,20,10]", 0, 0, 40, 20},  // ends right of it
  };
  for (const RegionCase& c : cases) {
    PreparedShow p(c.cropW, c.cropH, src, c.info);
    ASSERT_TRUE(p.show.PreparePicture()) << c.info;
    ASSERT_EQ(p.show.Composer().PictureWidth(), c.cropW) << c.info;
    ASSERT_EQ(p.show.Composer().PictureHeight(), c.cropH) << c.info;
    int differing = 0;
    for (int y = 0; y < c.cropH; ++y)
      for (int x = 0; x < c.cropW; ++x)
        for (int k = 0; k < 3; ++k)
          differing +=
              p.show.Composer().PictureBits()[(y * c.cropW + x) * 3 + k] != src.At(c.cropX + x, c.cropY + y)[k];
    EXPECT_EQ(differing, 0) << c.info;
  }
}

// 100 x 50 preview pixels of a preview fitted to 200 x 100 pixels of a
// 2000 x 1000 picture are 1000 x 500 picture pixels.
TEST(ShowPrepareRegion, PreviewSelectionScalesToThePicture) {
  const Rgb24 src = PatternPicture(2000, 1000);
  PreparedShow p(1000, 500, src, "#EXTINF: [50,20,150,70, 0,0,200,100] Ausschnitt");
  ASSERT_TRUE(p.show.PreparePicture());
  ASSERT_EQ(p.show.Composer().PictureWidth(), 1000);
  ASSERT_EQ(p.show.Composer().PictureHeight(), 500);
  int differing = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 1000; ++x)
      for (int k = 0; k < 3; ++k)
        differing += p.show.Composer().PictureBits()[(y * 1000 + x) * 3 + k] != src.At(500 + x, 200 + y)[k];
  EXPECT_EQ(differing, 0);
}

// A portrait picture in a landscape window: template 60 x 30 with margins
// 30 x 15, so tile (c, r) starts at (30c - 30, 15r - 15) on a 30 x 60
// picture. Tiles starting beyond it are uncovered; one starting exactly on
// the edge is not.
TEST(ShowPrepareLayout, UncoversTheTilesBeyondThePicture) {
  PreparedShow p(120, 60, PatternPicture(30, 60));
  ChangeSettings(p.show, [](RunSettings& r) { r.m_tilesX = r.m_tilesY = 4; });
  TileGrid grid;
  grid.At(0, 0) = 1;  // uncovered before: stays so
  p.show.SetGrid(grid);
  ASSERT_TRUE(p.show.PreparePicture());
  ASSERT_EQ(p.show.Composer().PictureWidth(), 30);
  ASSERT_EQ(p.show.Composer().PictureHeight(), 60);
  ASSERT_EQ(p.show.Composer().TemplateWidth() - p.show.Composer().MarginX(), 30);
  ASSERT_EQ(p.show.Composer().TemplateHeight() - p.show.Composer().MarginY(), 15);
  for (int c = 0; c <= 6; ++c) {
    for (int r = 0; r <= 8; ++r) {
      bool covered = c <= 2 && r <= 5;
      if (c == 6 || r == 8) covered = true;  // beyond column X + 1 or row Y + 3: not touched
      if (c == 0 && r == 0) covered = false;
      EXPECT_EQ(p.show.Grid().Covered(c, r), covered) << "cell " << c << "," << r;
    }
  }
}

// A picture that does not load is named, and the show goes straight on in
// the same paint: the next picture comes fully covered, or the end of the
// list is said.
TEST(ShowPrepareFailure, PictureThatDoesNotLoadIsSkippedAtOnce) {
  const struct {
    const char* what;
    const char* name;
    std::string bytes;  // written unless "missing"
    const char* why;
  } cases[] = {
      {"missing", "fehlt.tga", "", "Datei nicht gefunden!"},
      {"empty", "leer.png", "", "Vielleicht falsches Format?!"},
      {"text named .jpg", "text.jpg", "Das ist kein Bild.\n", "Vielleicht falsches Format?!"},
      {"truncated", "kurz.tga", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x10\0", 14), "Vielleicht falsches Format?!"},
      {"a folder", "ordner.png", "", "Vielleicht falsches Format?!"},
      {"unknown format", "bild.psd", "8BPS", "Vielleicht falsches Format?!"},
      {"GIF without a frame", "bild.gif", std::string("GIF89a\1\0\1\0\0\0\0;", 14), "Vielleicht falsches Format?!"},
      {"WebP header alone", "bild.webp", "RIFF\x1A\0\0\0WEBPVP8L", "Vielleicht falsches Format?!"},
      {"bitmap header alone", "bild.bmp", "BM", "Vielleicht falsches Format?!"},
      {"phone picture cut short", "foto.heic",
       std::string("\0\0\0\x18"
                   "ftypheic",
                   12),
       "Vielleicht falsches Format?!"},
      {"AVIF of text", "foto.avif", "Das ist kein Bild.\n", "Vielleicht falsches Format?!"},
  };
  for (const auto& c : cases) {
    PreparedShow p(64, 48, PatternPicture(8, 4));
    const std::string bad = p.dir.File(c.name);
    if (std::string(c.what) == "a folder")
      ASSERT_EQ(mkdir(bad.c_str(), 0755), 0);
    else if (std::string(c.what) != "missing")
      show_test::WriteBytes(bad, c.bytes);
    const std::string good = p.dir.File("bild.tga");
    show_test::WriteList(p.dir.File("l.zvl"), {{kNoRegion, bad}, {kNoRegion, good}, {kNoRegion, bad}});
    ASSERT_TRUE(p.show.LoadPictureList(p.dir.File("l.zvl")));

    ASSERT_EQ(p.host.boxes.size(), 1u) << c.what;
    EXPECT_EQ(p.host.boxes[0].text, "<" + bad + ">\nBild kann nicht geladen werden!\n" + c.why) << c.what;
    EXPECT_EQ(p.host.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(p.host.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(p.show.Sequence().Index(), 1) << c.what;
    EXPECT_EQ(p.show.Sequence().CurrentFile(), good);
    EXPECT_TRUE(p.show.Prepared());
    // Fully covered: the first tile of the new picture comes with the next
    // SPACE. Only tiles beyond the picture are uncovered.
    const auto covered = [&p] {
      int n = 0;
      for (int col = 0; col <= 8; ++col)
        for (int row = 0; row <= 5; ++row) n += p.show.Grid().Covered(col, row);
      return n;
    };
    const int before = covered();
    EXPECT_GT(before, 0);
    PreparedShow fresh(64, 48, PatternPicture(8, 4));
    ASSERT_TRUE(fresh.show.PreparePicture());
    EXPECT_TRUE(std::memcmp(p.show.Grid().Bytes(), fresh.show.Grid().Bytes(), kGridSide * kGridSide) == 0) << c.what;
    p.show.OnNextTile();
    EXPECT_EQ(covered(), before - 1) << c.what;
    EXPECT_EQ(p.host.boxes.size(), 1u);

    // The last entry fails too: its message, then the end of the list.
    p.show.OnRevealAll();
    p.show.OnNextTile();
    ASSERT_EQ(p.host.boxes.size(), 3u) << c.what;
    EXPECT_EQ(p.host.boxes[1].text, p.host.boxes[0].text);
    EXPECT_EQ(p.host.boxes[2].text, "Alle Bilder wurden angezeigt!");
    EXPECT_FALSE(p.show.Sequence().ListLoaded());
    EXPECT_EQ(p.show.EndOfListReports(), 1);
  }
}

TEST(ShowPrepareFailure, TemplateThatDoesNotLoadIsReportedOncePerPicture) {
  PreparedShow p(64, 48, PatternPicture(8, 4));
  const std::string picture = p.show.Sequence().CurrentFile();
  p.show.SetEntries({{kNoRegion, picture}, {kNoRegion, picture}});
  ChangeSettings(p.show, [](RunSettings& r) { r.m_templateFile = "vorlagen/fehlt.png"; });
  ASSERT_TRUE(p.show.NextPicture());
  const std::string text = std::string("<vorlagen/fehlt.png") + kTemplateFailure;
  p.show.OnDraw();
  p.show.OnDraw();
  ASSERT_EQ(p.host.boxes.size(), 1u);
  EXPECT_EQ(p.host.boxes[0].text, text);  // the name as set, not the resolved path
  EXPECT_EQ(p.host.boxes[0].icon, MsgIcon::Error);
  EXPECT_FALSE(p.show.Prepared());
  EXPECT_FALSE(p.show.Sequence().CurrentFile().empty());

  ASSERT_TRUE(p.show.NextPicture());
  p.show.OnDraw();
  p.show.OnDraw();
  EXPECT_EQ(p.host.boxes.size(), 2u);

  p.show.SettingsChanged();
  p.show.OnDraw();
  EXPECT_EQ(p.host.boxes.size(), 3u);

  // Once the template is there the picture is prepared and drawn.
  show_test::WritePng(p.dir.File("gut.png"), PatternPicture(20, 20));
  ChangeSettings(p.show, [](RunSettings& r) { r.m_templateFile = "gut.png"; });
  p.show.SettingsChanged();
  p.show.OnDraw();
  EXPECT_TRUE(p.show.Prepared());
  EXPECT_EQ(p.host.boxes.size(), 3u);
}

// The show words its title and messages in the language in force.
TEST(ShowPrepareFailure, TitleAndMessagesInEnglish) {
  UseLanguage("en");
  PreparedShow p(64, 48, PatternPicture(8, 4));
  const std::string missing = p.dir.File("fehlt.tga"), empty = p.dir.File("leer.png");
  show_test::WriteBytes(empty, "");
  show_test::WriteList(p.dir.File("l.zvl"),
                       {{kNoRegion, missing}, {kNoRegion, empty}, {kNoRegion, p.dir.File("bild.tga")}});
  ChangeSettings(p.show, [](RunSettings& r) { r.m_templateFile = "fehlt.png"; });
  const bool loaded = p.show.LoadPictureList(p.dir.File("l.zvl"));
  p.show.OnDraw();
  p.show.OnRevealAll();
  p.show.OnNextTile();
  UseLanguage("de");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(p.host.titles.back(),
            "Zorvik3 Version 3.1 \xC2\xB7 Reveal pictures, piece by piece - " + p.dir.File("l.zvl"));
  const std::vector<std::string> expected = {
      "<" + missing + ">\nThe picture cannot be loaded!\nFile not found!",
      "<" + empty + ">\nThe picture cannot be loaded!\nPerhaps the format is wrong?!",
      "<fehlt.png>\nThe puzzle template cannot be loaded!\nPerhaps the format is wrong?!",
      "All pictures have been shown!",
  };
  std::vector<std::string> told;
  for (const auto& box : p.host.boxes) told.push_back(box.text);
  EXPECT_EQ(told, expected);
}

TEST(ShowPrepareFailure, NoCurrentPictureFillsTheBackgroundOnly) {
  ShowHarness h(20, 10);
  h.show.Surface().FillSolidRect(0, 0, 20, 10, MakeColorRef(1, 2, 3));
  EXPECT_FALSE(h.show.PreparePicture());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const uint8_t* px = h.show.Surface().Pixel(x, y);
      ASSERT_EQ(MakeColorRef(px[0], px[1], px[2]), kDesktopColour);
    }
  EXPECT_TRUE(h.host.boxes.empty());
}

}  // namespace

// What the presentation features need of the core: dropped files sorted by
// what they start, the window placement kept in the settings file, and the
// show's comment, background and refitting.
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "settings/process_support.h"
#include "settings/window_placement.h"
#include "show/dropped_files.h"
#include "tests/core/fake_show_host.h"

namespace {

using show_test::PatternPicture;

// Dropped paths go through SortDroppedFiles, which yields one list file or the pictures and leaves
// the rest out. Window placements are fitted to a fixed pair of monitors, then written to a
// settings file and read back, also from values typed by hand. The last tests load a two-entry
// list into a show and follow its comment, picture serial, background and offset as it advances
// and changes size. The show is drawn before its surface or offset is checked.
TEST(DroppedFiles, ListsWinPicturesFollowTheirExtensions) {
  struct Case {
    const char* what;
    std::vector<std::string> dropped;
    std::string list;
    std::vector<std::string> pictures;
  } cases[] = {
      {"pictures of every kind",
       {"/a/x.JPG", "/a/y.jpeg", "/a/z.tif", "/b/p.Png", "/c.tga", "/d.PCX", "/e.jpe"},
       "",
       {"/a/x.JPG", "/a/y.jpeg", "/a/z.tif", "/b/p.Png", "/c.tga", "/d.PCX", "/e.jpe"}},
      {"phone and web pictures",
       {"/p/a.webp", "/p/b.GIF", "/p/c.bmp", "/p/d.HEIC", "/p/e.heif", "/p/f.Avif"},
       "",
       {"/p/a.webp", "/p/b.GIF", "/p/c.bmp", "/p/d.HEIC", "/p/e.heif", "/p/f.Avif"}},
      {"a list alone", {"/q/quiz.ZVL"}, "/q/quiz.ZVL", {}},
      {"first list of several", {"/q/a.zvl", "/q/b.zvl"}, "/q/a.zvl", {}},
      {"foreign files left out", {"/x/notes.txt", "/x/film.mp4", "/x/bild.png", "/x/noext"}, "", {"/x/bild.png"}},
      {"dot in a folder, none in the name", {"/x.jpg/bild", "/y.zvl/liste"}, "", {}},
      {"a bare extension is no list", {"/x/.zvl"}, "", {}},
      {"nothing usable", {"/x/a.doc"}, "", {}},
  };
  for (const Case& c : cases) {
    const DroppedFiles d = SortDroppedFiles(c.dropped);
    EXPECT_EQ(d.list, c.list) << c.what;
    EXPECT_EQ(d.pictures, c.pictures) << c.what;
    EXPECT_EQ(d.Empty(), c.list.empty() && c.pictures.empty()) << c.what;
  }
}

// The rectangles are x, y, width, height. The monitors stand side by side and span 0 to 3200, but
// differ in height, so the lowest allowed position depends on which one is chosen.
const std::vector<MonitorInfo> kTwoMonitors = {{"DP-1", {0, 0, 1920, 1040}}, {"HDMI-1", {1920, 0, 1280, 1024}}};

// The monitor is chosen by name first, then by the window's centre, then the primary. Size is
// limited before position, because the furthest allowed x and y depend on the final size.
TEST(WindowPlacementFit, KeepsWhatFitsAndMovesWhatDoesNot) {
  struct Case {
    const char* what;
    ScreenRect stored;
    std::string monitor;
    // Traces: at 3000 a window 640 wide would pass the right edge, so x becomes 1920 + 1280 - 640
    // = 2560, and y becomes 1024 - 480 = 544. A centre at (2300, 450) picks the second monitor. In
    // the extreme case x + width does not fit 32 bits, yet the result must be x 0 and width 1920,
    // with height 10 raised to the minimum of 240.
    ScreenRect expected;
  } cases[] = {
      {"fits as it is", {100, 50, 800, 600}, "DP-1", {100, 50, 800, 600}},
      {"on the second monitor", {2000, 100, 640, 480}, "HDMI-1", {2000, 100, 640, 480}},
      {"named monitor wins over position", {100, 50, 800, 600}, "HDMI-1", {1920, 50, 800, 600}},
      {"unknown name: the monitor under the centre", {2100, 300, 400, 300}, "VGA-9", {2100, 300, 400, 300}},
      {"unknown name, centre nowhere: the primary", {9000, 9000, 400, 300}, "", {1520, 740, 400, 300}},
      {"too large: cut to the monitor", {-50, -50, 5000, 3000}, "DP-1", {0, 0, 1920, 1040}},
      {"partly off the right edge", {3000, 900, 640, 480}, "HDMI-1", {2560, 544, 640, 480}},
      {"extreme numbers", {INT32_MAX, INT32_MIN, INT32_MAX, 10}, "DP-1", {0, 0, 1920, 240}},
      {"too small to find again", {500, 500, 1, 1}, "DP-1", {500, 500, 320, 240}},
  };
  for (const Case& c : cases) {
    WindowPlacement p;
    p.valid = true;
    p.rect = c.stored;
    p.monitor = c.monitor;
    const ScreenRect r = FitToScreens(p, kTwoMonitors);
    EXPECT_EQ(r, c.expected) << c.what << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  // A monitor smaller than the smallest window takes the window whole.
  WindowPlacement tiny;
  tiny.rect = {0, 0, 50, 50};
  // The minimum of 320 x 240 does not fit into 200 x 100, so the monitor's size wins over the
  // minimum.
  EXPECT_EQ(FitToScreens(tiny, {{"tiny", {0, 0, 200, 100}}}), (ScreenRect{0, 0, 200, 100}));
  // With no monitors there is nothing to fit to: the result is an empty rectangle, and the index
  // is -1.
  EXPECT_EQ(FitToScreens(WindowPlacement(), {}), ScreenRect());
  EXPECT_EQ(ChooseMonitor(WindowPlacement(), {}), -1);
}

TEST(WindowPlacementStore, RoundTripsAndWritesOnlyChanges) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  WriteBytes(file, "[FENSTER]\nshowfile=1\n");
  CProcessSupport store(nullptr, file.c_str());
  // Nothing stored: placed by default.
  EXPECT_FALSE(ReadWindowPlacement(store, kMainWindowKey).valid);

  WindowPlacement main;
  main.valid = true;
  // A negative x is legitimate for a monitor left of the primary. It must come back as stored,
  // since fitting is a separate step.
  main.rect = {-1280, 20, 1024, 700};
  main.monitor = "HDMI-1";
  main.maximized = true;
  ASSERT_EQ(WriteWindowPlacement(store, kMainWindowKey, main), PS_OK);
  WindowPlacement audience;
  audience.valid = true;
  audience.rect = {1920, 0, 1280, 1024};
  audience.monitor = "DP-2";
  audience.shown = true;
  ASSERT_EQ(WriteWindowPlacement(store, kAudienceKey, audience), PS_OK);

  const WindowPlacement m = ReadWindowPlacement(store, kMainWindowKey);
  EXPECT_TRUE(m.valid);
  EXPECT_EQ(m.rect, main.rect);
  EXPECT_EQ(m.monitor, "HDMI-1");
  EXPECT_TRUE(m.maximized);
  // The audience window was stored with shown set, so this also proves that the two keys do not
  // mix.
  EXPECT_FALSE(m.shown);
  const WindowPlacement a = ReadWindowPlacement(store, kAudienceKey);
  EXPECT_EQ(a.rect, audience.rect);
  EXPECT_EQ(a.monitor, "DP-2");
  EXPECT_TRUE(a.shown);
  // The settings of the show stay beside the new section.
  const std::string text = ReadBytes(file);
  EXPECT_NE(text.find("showfile=1"), std::string::npos);
  EXPECT_NE(text.find("[FENSTERLAGE]"), std::string::npos);

  // The same placement again changes nothing on disk: the file is not even
  // written (a read-only file would refuse it).
  TestSeamsGuard fault(FailingAtLastStep());
  EXPECT_EQ(WriteWindowPlacement(store, kMainWindowKey, main), PS_OK);
  // The counter-check: one changed coordinate forces a write, and its failure must reach the
  // caller.
  main.rect.x = 0;
  EXPECT_NE(WriteWindowPlacement(store, kMainWindowKey, main), PS_OK);
  fault.Restore();
  // The text was read before the fault was set, so equality shows that the failed write left the
  // old file whole.
  EXPECT_EQ(ReadBytes(file), text);
}

TEST(WindowPlacementStore, HandEditedValuesAreSafe) {
  struct Case {
    const char* what;
    const char* section;
    // A placement counts as valid when its position is present and its size positive. Text or
    // oversized numbers do not make it invalid, which is why the values still have to pass through
    // FitToScreens.
    bool valid;
  } cases[] = {
      {"size zero", "haupt_x=10\nhaupt_y=10\nhaupt_breite=0\nhaupt_hoehe=300\n", false},
      {"negative size", "haupt_x=10\nhaupt_y=10\nhaupt_breite=-5\nhaupt_hoehe=300\n", false},
      {"position missing", "haupt_y=10\nhaupt_breite=400\nhaupt_hoehe=300\n", false},
      {"text for numbers", "haupt_x=links\nhaupt_y=oben\nhaupt_breite=400\nhaupt_hoehe=300\n", true},
      {"beyond 32 bits", "haupt_x=99999999999\nhaupt_y=0\nhaupt_breite=99999999999\nhaupt_hoehe=300\n", true},
  };
  for (const Case& c : cases) {
    TestDir dir;
    const std::string file = dir.File("Zorvik.cfg");
    WriteBytes(file, std::string("[FENSTERLAGE]\n") + c.section);
    CProcessSupport store(nullptr, file.c_str());
    const WindowPlacement p = ReadWindowPlacement(store, kMainWindowKey);
    EXPECT_EQ(p.valid, c.valid) << c.what;
    // Whatever was read lands wholly on a monitor.
    if (p.valid) {
      const ScreenRect r = FitToScreens(p, kTwoMonitors);
      EXPECT_GT(r.w, 0) << c.what;
      // 1920 is the width of the wider monitor, and 3200 below is the right edge of the second
      // one, 1920 + 1280.
      EXPECT_LE(r.w, 1920) << c.what;
      EXPECT_GE(r.x, 0) << c.what;
      EXPECT_LE(r.x + r.w, 3200) << c.what;
    }
  }
}

// A list of two pictures with comments, loaded into a show of 90 x 60.
struct CommentShow : ShowHarness {
  // The base is built first, so its folder and show exist when the body runs. Only the files and
  // settings are prepared here; each test loads the list itself, which allows checks on an empty
  // show.
  CommentShow() : ShowHarness(90, 60) {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(40, 40, 9));
    show_test::WriteTga(dir.File("a.tga"), PatternPicture(30, 30));
    show_test::WriteTga(dir.File("b.tga"), PatternPicture(30, 30, 3));
    show_test::WriteList(dir.File("l.zvl"),
                         {{"#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] Der Eiffelturm [Paris]", dir.File("a.tga")},
                          {show_test::kNoRegion, dir.File("b.tga")}});
    // One assignment sets both directions, giving a grid of 2 x 2 tiles.
    ChangeSettings(show, [](RunSettings& r) { r.m_tilesX = r.m_tilesY = 2; });
  }
};

TEST(ShowComment, IsTheManagersCommentOfTheEntryOnShow) {
  CommentShow s;
  EXPECT_EQ(s.show.CurrentComment(), "");  // nothing loaded
  ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("l.zvl")));
  const uint64_t first = s.show.PictureSerial();
  // The comment is what follows the first bracket of eight numbers. Later brackets belong to the
  // text, so [Paris] stays.
  EXPECT_EQ(s.show.CurrentComment(), "Der Eiffelturm [Paris]");
  // This also takes the show on to the second entry, hence the empty comment and the higher
  // serial.
  s.show.OnRevealAll();
  EXPECT_EQ(s.show.CurrentComment(), "");  // the quick import's line has none
  EXPECT_GT(s.show.PictureSerial(), first);
  // The same list again starts at the same place, yet as another picture.
  const uint64_t second = s.show.PictureSerial();
  ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("l.zvl")));
  // The index is back at 0 while the serial has risen again, so only the serial can tell a
  // reloaded picture from the earlier one.
  EXPECT_EQ(s.show.Sequence().Index(), 0);
  EXPECT_GT(s.show.PictureSerial(), second);
}

TEST(ShowLook, BackgroundAndRefitFollowThePresentation) {
  CommentShow s;
  ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("l.zvl")));
  s.show.OnDraw();
  // The top left pixel lies in the margin beside the picture, so it shows the background colour.
  const uint8_t* corner = s.show.Surface().Pixel(0, 0);
  EXPECT_EQ(MakeColorRef(corner[0], corner[1], corner[2]), kDesktopColour);
  // A square picture in 90 x 60 is scaled to 60 x 60, leaving (90 - 60) / 2 = 15 on each side. At
  // 120 x 60 the same sum gives 30.
  EXPECT_EQ(s.show.Composer().OffsetX(), 15);

  // Fullscreen look: black beside the picture, refitted at every new size.
  s.show.SetBackground(MakeColorRef(0, 0, 0));
  s.show.ResizeClient(120, 60);
  s.show.OnDraw();
  // Fetched again after the resize, so the test does not rely on a pointer into the surface of the
  // old size.
  corner = s.show.Surface().Pixel(0, 0);
  EXPECT_EQ(MakeColorRef(corner[0], corner[1], corner[2]), MakeColorRef(0, 0, 0));
  EXPECT_EQ(s.show.Composer().OffsetX(), 30);
  // The sum over two diagonal tiles serves as a fingerprint of the grid, to be compared after the
  // next resize.
  const int covered = s.show.Grid().Covered(0, 0) + s.show.Grid().Covered(1, 1);

  // Back in a window: the desktop colour, and still refitted at each size.
  s.show.SetBackground(kDesktopColour);
  s.show.ResizeClient(60, 60);
  s.show.OnDraw();
  // At 60 x 60 the picture fills the client area, so there is no margin whose colour could be
  // checked here.
  EXPECT_EQ(s.show.Composer().OffsetX(), 0);
  EXPECT_EQ(s.show.Grid().Covered(0, 0) + s.show.Grid().Covered(1, 1), covered);  // the grid stays
  // Moves past the first picture, so that the last resize also proves refitting for the next one,
  // which is square too and again gets an offset of 15.
  s.show.OnRevealAll();
  s.show.OnNextTile();
  s.show.ResizeClient(90, 60);
  s.show.OnDraw();
  EXPECT_EQ(s.show.Composer().OffsetX(), 15);
  corner = s.show.Surface().Pixel(0, 0);
  EXPECT_EQ(MakeColorRef(corner[0], corner[1], corner[2]), kDesktopColour);
}

}  // namespace

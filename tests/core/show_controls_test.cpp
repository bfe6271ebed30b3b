// Loading a list and stepping through it; the keys, mouse buttons, commands
// and timer ticks that drive the show, with the automatic run and the intro.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/directory_listing.h"
#include "settings/process_support.h"
#include "texts/text_catalogue.h"
#include "tests/core/fake_show_host.h"

namespace {

using show_test::kNoRegion;
using show_test::ListLine;
using show_test::PatternPicture;

// Scripts the show through a fake host that records message boxes, titles, timers, repaints and
// status texts, then checks those records against the sequence and the tile grid. Lists and
// pictures are real files in a temporary program directory. Key states, dialog choices and box
// answers are queued on the host before the call that uses them up, so the order of queueing and
// calling matters. Two tests swap in a host that sends a timer tick from inside a message box, to
// check that a nested tick takes no step.
const char kEndOfList[] = "Alle Bilder wurden angezeigt!";
// This text and the next follow a first line holding the file path in angle brackets, so they are
// compared as part of a longer string.
const char kNotAList[] = "Datei ist keine Bilderliste!";
// The literal is split after the escape because a hex escape takes in every hex digit that
// follows; the "ff" of the next piece would otherwise become part of \xB6.
const char kCannotOpen[] =
    "Datei kann nicht ge\xC3\xB6"
    "ffnet werden!";
const char kAskStop[] = "Automatischen Ablauf unterbrechen?";
const char kStatusAuto[] = "Automatischen Ablauf abbrechen mit 'ESC'-Taste!";
// The newline at the end belongs to the expected text, since status texts are compared exactly.
const char kStatusPause[] = "Automatischer Ablauf in Pausemodus. Weiter mit 'PAUSE'-Taste!\n";
// Split for the same reason as above: the "c" that follows is a hex digit.
const char kStatusHand[] =
    "Mit 'SPACE'-Taste n\xC3\xA4"
    "chstes Teilbild aufdecken. Ganz aufdecken mit 'ESC'-Taste.";

// A 64 x 48 show with a 100 x 100 template "defmaske.png" in its program
// directory, and lists of 16 x 12 TGA pictures made on demand. With this
// geometry no cell of the drawn area lies beyond a picture.
struct ListShow : ShowHarness {
  ListShow() { show_test::WritePng(dir.File("defmaske.png"), PatternPicture(100, 100, 5)); }

  // Returns the full path of the list. MakeList("zwei.zvl", 2) writes zwei.zvl-0.tga and
  // zwei.zvl-1.tga beside it, and the index goes in as salt so that the pictures differ from each
  // other.
  std::string MakeList(const std::string& name, int pictures) {
    std::vector<ListLine> lines;
    for (int i = 0; i < pictures; ++i) {
      const std::string pic = dir.File(name + "-" + std::to_string(i) + ".tga");
      show_test::WriteTga(pic, PatternPicture(16, 12, i));
      lines.push_back({kNoRegion, pic});
    }
    show_test::WriteList(dir.File(name), lines);
    return dir.File(name);
  }

  // Counts only boxes whose whole text matches; a message that carries a file path in front is not
  // counted.
  size_t BoxesSaying(const std::string& text) const {
    return static_cast<size_t>(std::count_if(host.boxes.begin(), host.boxes.end(),
                                             [&](const FakeShowHost::Box& b) { return b.text == text; }));
  }
};

// ---- Loading a list and stepping through it ----

TEST(ShowControlsList, HeaderDecidesWhetherAFileIsAList) {
  // The header may be in any case and end in LF or CR LF, but the line end must be there and
  // nothing may stand before it, not even a space.
  const struct {
    const char* text;
    bool isList;
  } cases[] = {
      {"#EXTZVL\n", true},
      {"#extzvl\r\n", true},
      {"#ExtZvl\n", true},
      {"#EXTZVL", false},
      {"#EXTZVL \n", false},
      {"", false},
      {"#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\n", false},
  };
  for (const auto& c : cases) {
    ListShow s;
    // A list is loaded first so that a rejected candidate has something to leave in place.
    const std::string previous = s.MakeList("vorher.zvl", 2);
    s.show.LoadPictureList(previous);
    const std::string pic = s.dir.File("neu.tga");
    show_test::WriteTga(pic, PatternPicture(16, 12));
    const std::string file = s.dir.File("kandidat.zvl");
    // Only an accepted header gets an entry after it; a rejected file holds nothing but the text
    // of its case.
    show_test::WriteBytes(file, std::string(c.text) + (c.isList ? std::string(kNoRegion) + "\n" + pic + "\n" : ""));
    const int repaints = s.host.repaints;
    s.host.boxes.clear();
    s.show.LoadPictureList(file);
    ASSERT_EQ(s.host.recent.size(), 2u) << c.text;
    EXPECT_EQ(s.host.recent.back(), file) << c.text;  // entered before the header test
    if (c.isList) {
      EXPECT_TRUE(s.host.boxes.empty()) << c.text;
      EXPECT_EQ(s.show.Sequence().Paths(), std::vector<std::string>{pic});
      EXPECT_EQ(s.show.Sequence().ListPath(), file);
      EXPECT_EQ(s.show.Sequence().Index(), 0);
      EXPECT_TRUE(s.show.Sequence().ListLoaded());
    } else {
      ASSERT_EQ(s.host.boxes.size(), 1u) << c.text;
      EXPECT_EQ(s.host.boxes[0].text, "<" + file + ">\n" + kNotAList);
      EXPECT_EQ(s.host.boxes[0].icon, MsgIcon::Error);
      // A rejected file leaves the old paths and list path as they were, yet the index has already
      // gone back to -1, so no picture is current, and nothing is repainted.
      EXPECT_EQ(s.show.Sequence().Paths().size(), 2u) << c.text;
      EXPECT_EQ(s.show.Sequence().ListPath(), previous);
      EXPECT_EQ(s.show.Sequence().Index(), -1);
      EXPECT_EQ(s.host.repaints, repaints);
    }
  }
}

// Unlike a file with a wrong header, a file that cannot be opened never reaches the recent list.
TEST(ShowControlsList, MissingFileIsReportedAndNotEntered) {
  ListShow s;
  s.show.LoadPictureList(s.dir.File("fehlt.zvl"));
  ASSERT_EQ(s.host.boxes.size(), 1u);
  EXPECT_EQ(s.host.boxes[0].text, "<" + s.dir.File("fehlt.zvl") + ">\n" + kCannotOpen);
  EXPECT_EQ(s.host.boxes[0].icon, MsgIcon::Error);
  EXPECT_TRUE(s.host.recent.empty());
  EXPECT_EQ(s.show.Sequence().Index(), -1);
  EXPECT_FALSE(s.show.Sequence().ListLoaded());
}

TEST(ShowControlsList, TemporaryListIsNotEnteredUnderItsBareName) {
  ListShow s;
  const std::string file = s.MakeList("~temp.zvl", 1);
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // The bare name can only be opened from inside the program directory, so the working directory
  // of the whole process is moved there for the one call.
  ASSERT_EQ(chdir(s.dir.Path().c_str()), 0);
  s.show.LoadPictureList("~temp.zvl");
  // The result is kept and checked after the directory is restored; a fatal check here would leave
  // the test early with the process still in the temporary directory.
  const bool loaded = s.show.Sequence().ListLoaded();
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(s.host.recent.empty());
  // The same file given with its full path is entered, so the exception is tied to the bare name
  // and not to the last part of a path.
  s.show.LoadPictureList(file);
  EXPECT_EQ(s.host.recent, std::vector<std::string>{file});
}

// An empty list reports its end at once; the next-tile step that follows
// works on the grid as it was.
TEST(ShowControlsList, EmptyListEndsAtOnceAndStillTakesTheNextTileStep) {
  // With a covered grid the step uncovers one tile and the end is reported once. With an uncovered
  // grid it finds no tile, moves on to the next picture and meets the end a second time.
  for (bool gridAlreadyUncovered : {false, true}) {
    ListShow s;
    if (gridAlreadyUncovered) s.show.SetGrid(UncoveredGrid());
    const std::string file = s.dir.File("leer.zvl");
    show_test::WriteList(file, {});
    s.show.LoadPictureList(file);
    EXPECT_FALSE(s.show.Sequence().ListLoaded());
    EXPECT_FALSE(s.show.AutoRunning());
    ASSERT_FALSE(s.host.boxes.empty());
    EXPECT_EQ(s.host.boxes[0].text, kEndOfList);
    EXPECT_EQ(s.host.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(s.host.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(s.BoxesSaying(kEndOfList), gridAlreadyUncovered ? 2u : 1u);
    // Both counts being equal shows that no box with another text came up.
    EXPECT_EQ(s.host.boxes.size(), s.BoxesSaying(kEndOfList));
    if (!gridAlreadyUncovered) {
      EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells() - 1);
    }
  }
}

TEST(ShowControlsList, TitleEndsInTheListOrThePicturePath) {
  for (int showFileNames : {0, 1}) {
    ListShow s;
    ChangeSettings(s.show, [&](RunSettings& r) { r.m_showFileNames = showFileNames; });
    const std::string file = s.MakeList("titel.zvl", 2);
    s.show.LoadPictureList(file);
    s.show.NextPicture();
    // One title comes from the load, for picture 0, and one from NextPicture, for picture 1.
    // Without file names both end in the list path.
    ASSERT_EQ(s.host.titles.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const std::string expected = showFileNames ? s.show.Sequence().Paths()[i] : file;
      EXPECT_EQ(s.host.titles[i], std::string(kTitleBanner) + expected);
    }
  }
  const std::string banner = kTitleBanner;
  EXPECT_EQ(banner.substr(banner.size() - 3), " - ");
}

// Each new picture seeds the generator with the tick count and takes name
// number (next random number mod count) of the program directory's PNGs.
TEST(ShowControlsList, RandomTemplateIsPickedForEveryPicture) {
  ListShow s;
  // The upper-case extension counts as a match, while d.pngx in the next line must not be taken
  // for a PNG.
  for (const char* name : {"b.png", "c.PNG"}) show_test::WritePng(s.dir.File(name), PatternPicture(60, 60));
  for (const char* name : {"x.txt", "d.pngx"}) show_test::WriteBytes(s.dir.File(name), "x");
  std::vector<std::string> names = FindFiles(s.dir.File("*.png"));
  // Only the copy is sorted, to compare the set of names. The pick indexes the list in the order
  // FindFiles returned it, so sorting names itself would make the expected file wrong.
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted, (std::vector<std::string>{"b.png", "c.PNG", "defmaske.png"}));

  ChangeSettings(s.show, [](RunSettings& r) { r.m_randomTemplate = 1; });
  // None of these pictures exists on disk; NextPicture still succeeds, since the test only makes
  // them current and never draws them.
  s.show.SetEntries({{kNoRegion, "p0.tga"}, {kNoRegion, "p1.tga"}, {kNoRegion, "p2.tga"}, {kNoRegion, "p3.tga"}});
  s.host.clock = 5000;
  s.host.tickStep = 777;
  for (int i = 0; i < 4; ++i) {
    show_test::ModelRandom rnd;
    // The clock is read before the call because its value at that moment is the seed. For 5000 the
    // state becomes 5000 * 214013 + 2531011 = 1072596011, the draw is 16366, and 16366 mod 3 picks
    // names[1].
    rnd.s = static_cast<uint32_t>(s.host.clock);
    const std::string expected = names[static_cast<size_t>(rnd.Next()) % names.size()];
    ASSERT_TRUE(s.show.NextPicture());
    EXPECT_EQ(s.show.Settings().m_templateFile, expected) << "picture " << i;
  }
}

TEST(ShowControlsList, RandomTemplateWithoutPngFilesKeepsTheSetting) {
  // The plain harness is used because ListShow would put defmaske.png into the directory, and then
  // there would be a template to pick.
  ShowHarness h;
  ChangeSettings(h.show, [](RunSettings& r) {
    r.m_randomTemplate = 1;
    r.m_templateFile = "mein.png";
  });
  h.show.SetEntries({{kNoRegion, "p0.tga"}});
  ASSERT_TRUE(h.show.NextPicture());
  EXPECT_EQ(h.show.Settings().m_templateFile, "mein.png");
}

// ---- Settings at start ----

struct SettingsCase {
  // The text also labels the failure messages of its row.
  const char* cfg;  // nullptr: no settings file
  uint32_t transparency;
  const char* file;
  int random;
  uint32_t x, y;
  int showFile;
  uint32_t delay;
};

TEST(ShowControls, InitialUpdateReadsTheSettingsAndStartsTheTimer) {
  // Tile counts are held to 2..40 and the delay to 0..10000 seconds: x=41 gives 40, y=-3 gives 2,
  // delay=-5 gives 0. A key with an empty value reads as 0 and so gives 2 tiles, not the default
  // 8. Section and key names match in any case, and "12abc" reads as 12.
  const SettingsCase cases[] = {
      {nullptr, 0, "defmaske.png", 0, 8, 5, 0, 3},
      {"[PUZZLE]\ntransparenz=37\nfile=maske2.png\nzufall=1\n[TEILE]\nx=12\ny=7\n[FENSTER]\nshowfile=1\n"
       "[AUTO]\ndelay=9\n",
       37, "maske2.png", 1, 12, 7, 1, 9},
      {"[TEILE]\nx=1\ny=500\n[AUTO]\ndelay=-5\n", 0, "defmaske.png", 0, 2, 40, 0, 0},
      {"[TEILE]\nx=41\ny=-3\n[AUTO]\ndelay=20000\n", 0, "defmaske.png", 0, 40, 2, 0, 10000},
      {"[teile]\nX=\ny=6\n[auto]\ndelay=12abc\n", 0, "defmaske.png", 0, 2, 6, 0, 12},
  };
  for (const SettingsCase& c : cases) {
    ShowHarness h;
    if (c.cfg) show_test::WriteBytes(h.dir.File("Zorvik.cfg"), c.cfg);
    // The harness's own show is left aside here; a second one is built on the same host with a
    // settings store, after the file has been written.
    CProcessSupport store(nullptr, "Zorvik.cfg");
    ShowCore show(&h.host, &store);
    // The host hands back 77 although the show asks for timer 1, which tells the requested id from
    // the one the show must remember.
    h.host.timerResult = 77;
    show.OnInitialUpdate();
    const std::string what = c.cfg ? c.cfg : "(no file)";
    EXPECT_EQ(show.Settings().m_transparency, c.transparency) << what;
    EXPECT_EQ(show.Settings().m_templateFile, c.file) << what;
    EXPECT_EQ(show.Settings().m_randomTemplate, c.random) << what;
    EXPECT_EQ(show.Settings().m_tilesX, c.x) << what;
    EXPECT_EQ(show.Settings().m_tilesY, c.y) << what;
    EXPECT_EQ(show.Settings().m_showFileNames, c.showFile) << what;
    EXPECT_EQ(show.Settings().m_delay, c.delay) << what;
    ASSERT_EQ(h.host.timers.size(), 1u);
    EXPECT_TRUE(h.host.timers[0].set);
    EXPECT_EQ(h.host.timers[0].id, 1u);
    // The delay is in seconds and the timer in milliseconds, so 9 gives 9000. A delay of 0 still
    // sets a timer, with period 0.
    EXPECT_EQ(h.host.timers[0].periodMs, c.delay * 1000);
    EXPECT_EQ(show.TimerId(), 77u);
  }
}

// ---- Commands, keys and buttons ----

TEST(ShowControls, StartListLoadsTheChosenFileAndRepaintsEitherWay) {
  ListShow s;
  const std::string file = s.MakeList("start.zvl", 1);
  // An empty name stands for a dialog left without a choice: nothing is loaded, but the view is
  // repainted all the same.
  s.host.listChoices = {""};
  s.show.OnStartList();
  EXPECT_FALSE(s.show.Sequence().ListLoaded());
  EXPECT_EQ(s.host.repaints, 1);
  s.host.listChoices = {file};
  s.show.OnStartList();
  EXPECT_TRUE(s.show.Sequence().ListLoaded());
  EXPECT_EQ(s.show.Sequence().ListPath(), file);
  EXPECT_EQ(s.host.recent, std::vector<std::string>{file});
}

TEST(ShowControls, EscWithoutAListUncoversEverything) {
  for (bool mouse : {false, true}) {
    ListShow s;
    if (mouse)
      s.show.OnLButtonDown();
    else
      s.show.RevealWhole();
    EXPECT_EQ(s.CoveredDrawnCells(), 0);
    EXPECT_EQ(s.host.repaints, 1);
    // Without a list there is no end to report, so revealing the whole picture brings up no
    // message.
    EXPECT_TRUE(s.host.boxes.empty());
  }
}

TEST(ShowControls, EscShowsThePictureWholeAndMakesTheNextOneCurrentWithoutRepaint) {
  ListShow s;
  s.show.LoadPictureList(s.MakeList("zwei.zvl", 2));
  const int repaints = s.host.repaints;
  s.show.RevealWhole();
  EXPECT_EQ(s.host.repaints, repaints + 1);  // the reveal only
  // Picture 1 is already current and the grid is covered again, but without a second repaint the
  // view still shows picture 0 whole. Preparing the new picture is left to the next step.
  EXPECT_EQ(s.show.Sequence().Index(), 1);
  EXPECT_FALSE(s.show.Prepared());
  EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells());
  s.show.OnNextTile();
  EXPECT_TRUE(s.show.Prepared());
  EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells() - 1);
}

// ESC or the left button on the last picture shows it whole and leaves the
// answer standing; the next forward key, whichever, ends the list.
TEST(ShowControls, EscOnTheLastPictureLeavesItStandingTheNextKeyEnds) {
  // Each row pairs a way to show the whole picture with the forward key that follows; member
  // pointers let one loop body run them all.
  const struct {
    const char* row;
    void (ShowCore::*whole)();
    void (ShowCore::*next)();
  } cases[] = {
      {"ESC, SPACE", &ShowCore::RevealWhole, &ShowCore::OnNextTile},
      {"left button, right button", &ShowCore::OnLButtonDown, &ShowCore::OnRButtonDown},
      {"ESC, ESC", &ShowCore::RevealWhole, &ShowCore::RevealWhole},
      {"left button, whole picture", &ShowCore::OnLButtonDown, &ShowCore::OnRevealAll},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    ListShow s;
    s.show.LoadPictureList(s.MakeList("eins.zvl", 1));
    // The run is started so that the check further down can show that the end of the list also
    // stops it.
    s.show.OnAutoRun();
    (s.show.*c.whole)();
    EXPECT_TRUE(s.host.boxes.empty()) << "no message over the answer";
    EXPECT_TRUE(s.show.Sequence().ListLoaded());
    EXPECT_EQ(s.CoveredDrawnCells(), 0);
    // At this point the sequence has no further picture, but the end must not count as reported
    // until the next forward key.
    EXPECT_EQ(s.show.EndOfListReports(), 0);
    (s.show.*c.next)();
    EXPECT_EQ(s.host.boxes.size(), 1u);
    EXPECT_EQ(s.BoxesSaying(kEndOfList), 1u);
    EXPECT_FALSE(s.show.Sequence().ListLoaded());
    EXPECT_FALSE(s.show.AutoRunning());
    EXPECT_EQ(s.show.Sequence().Index(), 0);  // the last picture stays
    EXPECT_FALSE(s.show.Sequence().CurrentFile().empty());
    // With the list gone the same call falls back to plain uncovering and must not report the end
    // again.
    s.show.RevealWhole();  // now only uncovers
    EXPECT_EQ(s.host.boxes.size(), 1u);
    EXPECT_EQ(s.CoveredDrawnCells(), 0);
  }
}

TEST(ShowControls, SpaceAndRightButtonUncoverOneTileThenMoveOn) {
  ListShow s;
  s.show.LoadPictureList(s.MakeList("zwei.zvl", 2));
  const int left = s.CoveredDrawnCells();
  // Loading has already uncovered one tile, which is why the count starts one below the full
  // number.
  ASSERT_EQ(left, s.AllDrawnCells() - 1);
  for (int press = 0; press < left; ++press) {
    // The two inputs alternate, so both are shown to uncover exactly one tile and to stay on
    // picture 0.
    if (press % 2)
      s.show.OnRButtonDown();
    else
      s.show.OnNextTile();
    ASSERT_EQ(s.CoveredDrawnCells(), left - press - 1);
    ASSERT_EQ(s.show.Sequence().Index(), 0);
  }
  const int repaints = s.host.repaints;
  s.show.OnRButtonDown();  // nothing left: the next picture, fully covered
  EXPECT_EQ(s.show.Sequence().Index(), 1);
  EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells());
  EXPECT_TRUE(s.show.Prepared());
  // Moving on repaints twice where a reveal repaints once. Unlike after a load, no tile of the new
  // picture is uncovered in the same step.
  EXPECT_EQ(s.host.repaints, repaints + 2);
  EXPECT_TRUE(s.host.boxes.empty());
}

TEST(ShowControls, NextTileParksThePointerOnTheViewsLastPixelWhenFocused) {
  ListShow s;
  s.show.LoadPictureList(s.MakeList("zeiger.zvl", 2));
  s.show.OnNextTile();
  EXPECT_TRUE(s.host.cursorMoves.empty());
  s.host.focus = true;
  s.show.OnNextTile();
  s.show.OnRButtonDown();
  s.show.OnAutoRun();
  s.show.OnTimer(1);
  // The position is (64 - 1, 48 - 1), the last pixel of the client area. Four calls follow the
  // gain of focus but only three moves are expected, because starting the run uncovers no tile.
  EXPECT_EQ(s.host.cursorMoves, (std::vector<std::pair<int, int>>(3, {63, 47})));
}

// ---- Automatic run ----

TEST(ShowControls, AutoRunCommandSetsTheTimerAnew) {
  ListShow s;
  s.host.timerResult = 77;
  s.show.OnInitialUpdate();
  s.show.LoadPictureList(s.MakeList("auto.zvl", 1));
  // Changing the settings alone leaves the timer as it is; the new delay takes effect when the run
  // starts.
  ChangeSettings(s.show, [](RunSettings& r) { r.m_delay = 4; });
  s.show.OnAutoRun();
  EXPECT_TRUE(s.show.AutoRunning());
  // Entry 0 is the timer set at start, entry 1 stops it by the returned id 77, and entry 2 sets it
  // again under the requested id 1 with 4 * 1000 ms.
  ASSERT_EQ(s.host.timers.size(), 3u);
  EXPECT_FALSE(s.host.timers[1].set);
  EXPECT_EQ(s.host.timers[1].id, 77u);
  EXPECT_TRUE(s.host.timers[2].set);
  EXPECT_EQ(s.host.timers[2].id, 1u);
  EXPECT_EQ(s.host.timers[2].periodMs, 4000u);
  EXPECT_EQ(s.host.listDialogs, 0);
}

TEST(ShowControls, AutoRunWithoutAListAsksForOne) {
  ListShow s;
  // With no file chosen the run does not start and the timer is not touched.
  s.host.listChoices = {""};
  s.show.OnAutoRun();
  EXPECT_EQ(s.host.listDialogs, 1);
  EXPECT_FALSE(s.show.AutoRunning());
  EXPECT_TRUE(s.host.timers.empty());
  s.host.listChoices = {s.MakeList("auto.zvl", 1)};
  s.show.OnAutoRun();
  EXPECT_EQ(s.host.listDialogs, 2);
  EXPECT_TRUE(s.show.Sequence().ListLoaded());
  EXPECT_TRUE(s.show.AutoRunning());
}

// The first fields describe what the host reports during one tick, the last three what the show
// must have done by its end.
struct TickCase {
  const char* what;
  bool escape;
  MsgResult answer;
  bool pause;
  // uncovers means exactly one tile; pauseText means that the pause text follows the run's text in
  // the same tick.
  bool runAfter, uncovers, pauseText;
};

TEST(ShowControls, AutoRunTickUncoversAsksAfterEscAndHoldsOnPause) {
  // Yes stops at once: the tick uncovers nothing more, so the picture ESC
  // showed stays standing.
  const TickCase cases[] = {
      {"plain tick", false, MsgResult::No, false, true, true, false},
      {"ESC, answered No", true, MsgResult::No, false, true, true, false},
      {"ESC, answered Yes", true, MsgResult::Yes, false, false, false, false},
      {"PAUSE", false, MsgResult::No, true, true, false, true},
      {"ESC answered Yes during PAUSE", true, MsgResult::Yes, true, false, false, false},
      {"ESC answered No during PAUSE", true, MsgResult::No, true, true, false, true},
  };
  for (const TickCase& c : cases) {
    ListShow s;
    s.show.LoadPictureList(s.MakeList("auto.zvl", 1));
    s.show.OnAutoRun();
    // The scripts are filled after the run has started, because the start itself queries the ESC
    // state and would use up the entry.
    s.host.escapeScript = {c.escape};
    s.host.pauseScript = {c.pause};
    s.host.answers = {c.answer};
    const int covered = s.CoveredDrawnCells();
    s.show.OnTimer(1);
    EXPECT_EQ(s.show.AutoRunning(), c.runAfter) << c.what;
    EXPECT_EQ(s.CoveredDrawnCells(), covered - (c.uncovers ? 1 : 0)) << c.what;
    ASSERT_EQ(s.host.boxes.size(), c.escape ? 1u : 0u) << c.what;
    if (c.escape) {
      EXPECT_EQ(s.host.boxes[0].text, kAskStop);
      EXPECT_EQ(s.host.boxes[0].icon, MsgIcon::Question);
      EXPECT_EQ(s.host.boxes[0].buttons, MsgButtons::YesNo);
    }
    // The run's text is expected in every row, even where the answer Yes ends the run within the
    // same tick.
    std::vector<std::string> status = {kStatusAuto};
    if (c.pauseText) status.push_back(kStatusPause);
    EXPECT_EQ(s.host.statusTexts, status) << c.what;
    // Every way out of the tick lets the next one run: held by PAUSE it puts
    // up the pause text, without the run the manual one.
    s.host.pauseScript = {true};
    s.show.OnTimer(1);
    ASSERT_GT(s.host.statusTexts.size(), status.size()) << c.what;
    EXPECT_EQ(s.host.statusTexts.back(), c.runAfter ? kStatusPause : kStatusHand) << c.what;
  }
}

// The key state says "pressed since the last query": the show asks once
// more right after the box, so the ESC that answered it is used up.
TEST(ShowControls, EscapeAnsweringTheQuestionOrBeforeTheRunIsNoStopRequest) {
  ListShow s;
  s.host.listChoices = {s.MakeList("auto.zvl", 2)};
  // The start of the run has to query the key once and drop the result, otherwise the first tick
  // would take this old press for a stop request.
  s.host.escapeScript = {true};  // ESC pressed before the run starts
  s.show.OnAutoRun();
  s.show.OnTimer(1);
  EXPECT_TRUE(s.host.boxes.empty());
  EXPECT_TRUE(s.show.AutoRunning());

  // The first entry raises the question and the second is taken by the query after the box. Were
  // it left in place, the second tick would ask again and two boxes would be counted.
  s.host.escapeScript = {true, true};  // a stop request, then the ESC that answers No
  s.show.OnTimer(1);
  s.show.OnTimer(1);
  s.show.OnTimer(1);
  EXPECT_EQ(s.host.boxes.size(), 1u);
  EXPECT_TRUE(s.show.AutoRunning());
  EXPECT_TRUE(s.host.escapeScript.empty());
}

// The ESC key in the automatic run asks right after the reveal, however
// long the delay; a tick that comes while the question waits does nothing.
TEST(ShowControls, EscInTheAutomaticRunAsksAtOnce) {
  struct TickingHost : FakeShowHost {
    // Stays null while the list is loaded and the run started, so ticks are sent only from the box
    // under test.
    ShowCore* show = nullptr;
    MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
      if (show) show->OnTimer(1);
      return FakeShowHost::MessageBox(text, icon, buttons);
    }
  };
  for (const MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
    ListShow s;
    TickingHost host;
    // The harness's show is bound to the plain host, so a second show is built on the ticking one;
    // the harness only supplies the directory and the list.
    ShowCore show(&host, nullptr);
    show.ResizeClient(64, 48);
    show.LoadPictureList(s.MakeList("auto.zvl", 3));
    RunSettings longDelay;
    // Ten minutes between ticks: the question has to come from the key itself and not from the
    // next tick.
    longDelay.m_delay = 600;
    show.SetSettings(longDelay);
    show.OnAutoRun();
    host.show = &show;
    // Queued only now, because OnAutoRun would already have used the entry up.
    host.escapeScript = {true};
    host.answers = {answer};
    show.RevealWhole();
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, kAskStop);
    EXPECT_EQ(host.boxes[0].buttons, MsgButtons::YesNo);
    // The reveal is complete before the question comes, so the next picture is current whichever
    // answer is given.
    EXPECT_EQ(show.Sequence().Index(), 1);
    // The tick inside the question neither asked nor wrote a status text.
    EXPECT_TRUE(host.statusTexts.empty());
    EXPECT_EQ(show.AutoRunning(), answer == MsgResult::No);
    // The answered ESC is used up: the next tick does not ask again.
    host.show = nullptr;
    show.OnTimer(1);
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(show.AutoRunning(), answer == MsgResult::No);
  }
  // The left button reveals without asking.
  ListShow s;
  s.show.LoadPictureList(s.MakeList("auto.zvl", 3));
  s.show.OnAutoRun();
  s.show.OnLButtonDown();
  EXPECT_TRUE(s.host.boxes.empty());
  EXPECT_TRUE(s.show.AutoRunning());
}

TEST(ShowControls, YesLeavesTheUncoveredPictureStanding) {
  ListShow s;
  s.host.listChoices = {s.MakeList("auto.zvl", 2)};
  s.show.OnAutoRun();
  // No ESC state is queued yet, so the reveal asks nothing and the question is left to the tick
  // below.
  s.show.RevealWhole();
  EXPECT_EQ(s.show.Sequence().Index(), 1);
  s.host.escapeScript = {true};
  s.host.answers = {MsgResult::Yes};
  // Copies the whole drawing surface, stride times height bytes, so that any drawing done by the
  // tick would show up in the comparison.
  const auto shown = [&s] {
    const DrawSurface& f = s.show.Surface();
    return std::vector<uint8_t>(f.Bits(), f.Bits() + static_cast<size_t>(f.Stride()) * f.Height());
  };
  const std::vector<uint8_t> before = shown();
  s.show.OnTimer(1);
  EXPECT_FALSE(s.show.AutoRunning());
  EXPECT_EQ(s.show.Sequence().Index(), 1);
  EXPECT_TRUE(shown() == before);
  // With the run stopped a tick takes no step, so the current picture stays the same.
  s.show.OnTimer(1);
  EXPECT_EQ(s.show.Sequence().Index(), 1);
  s.show.OnNextTile();  // the next picture comes with the next SPACE
  EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells() - 1);
}

TEST(ShowControls, PauseHoldsTheRunUntilPressedAgain) {
  ListShow s;
  s.show.LoadPictureList(s.MakeList("auto.zvl", 1));
  s.show.OnAutoRun();
  const int covered = s.CoveredDrawnCells();
  // The default answers every query until it is changed, unlike a script entry that serves one
  // query; it models a pause key that stays switched on.
  s.host.pauseDefault = true;
  s.show.OnTimer(1);
  s.show.OnTimer(1);
  EXPECT_EQ(s.CoveredDrawnCells(), covered);
  s.host.pauseDefault = false;
  s.show.OnTimer(1);
  EXPECT_EQ(s.CoveredDrawnCells(), covered - 1);
  // Every paused tick puts up the run's text and then the pause text.
  EXPECT_EQ(s.host.statusTexts,
            (std::vector<std::string>{kStatusAuto, kStatusPause, kStatusAuto, kStatusPause, kStatusAuto}));
}

TEST(ShowControls, SameStatusTextChangesTheBarOnce) {
  ListShow s;
  // Without this the first tick would go to the intro instead of only setting the status text.
  s.show.SkipIntro();
  s.show.OnTimer(1);
  s.show.OnTimer(1);
  EXPECT_EQ(s.host.statusTexts, std::vector<std::string>{kStatusHand});
  // The comparison is with the text last put up, so after another text the manual one has to be
  // written again.
  s.show.SetStatusText("Bereit");
  s.show.OnTimer(1);
  EXPECT_EQ(s.host.statusTexts, (std::vector<std::string>{kStatusHand, "Bereit", kStatusHand}));
}

// A message box runs the event loop, so a tick can come while one waits for
// the answer to the ESC question; it returns at once instead of taking a
// step of its own.
TEST(ShowControls, TickInsideATickReturnsAtOnce) {
  struct TickingHost : FakeShowHost {
    ShowCore* show = nullptr;
    MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
      // Runs while the outer tick is still waiting for its answer. Without the guard this inner
      // tick would uncover a tile and the count would drop by two.
      show->OnTimer(1);
      return FakeShowHost::MessageBox(text, icon, buttons);
    }
  };
  ListShow s;
  TickingHost host;
  ShowCore show(&host, nullptr);
  host.show = &show;
  show.ResizeClient(64, 48);
  show.LoadPictureList(s.MakeList("auto.zvl", 1));
  show.OnAutoRun();
  // The harness counts the tiles of its own show, so this one needs its own count, over columns 0
  // to 8 and rows 0 to 5, 54 cells in all.
  const auto covered = [&show] {
    int n = 0;
    for (int c = 0; c <= 8; ++c)
      for (int r = 0; r <= 5; ++r) n += show.Grid().Covered(c, r);
    return n;
  };
  const int before = covered();
  host.escapeScript = {true};
  host.answers = {MsgResult::No};
  show.OnTimer(1);
  EXPECT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(covered(), before - 1);  // the step of the outer tick only
  EXPECT_EQ(host.statusTexts, std::vector<std::string>{kStatusAuto});
}

// ---- Intro ----

TEST(ShowControls, FirstTickPlaysTheIntroOnce) {
  ListShow s;
  show_test::WriteJpeg(s.dir.File("intro.jpg"), PatternPicture(64, 48));
  const std::string intro = s.dir.File("intro.jpg");
  s.show.OnTimer(1);
  EXPECT_FALSE(s.show.IntroPending());
  EXPECT_EQ(s.show.Sequence().CurrentFile(), intro);
  EXPECT_EQ(s.show.Sequence().Index(), 0);
  EXPECT_EQ(s.show.Sequence().Paths(), std::vector<std::string>{intro});
  ASSERT_EQ(s.show.Sequence().InfoLines().size(), 1u);
  // The stored info line is the bare bracket part, without the "#EXTINF: " that stands before it
  // in a list file.
  EXPECT_EQ(s.show.Sequence().InfoLines()[0], "[-1,-1,-1,-1, -1,-1,-1,-1]");
  EXPECT_EQ(s.host.titles, std::vector<std::string>{std::string(kTitleBanner) + intro});
  EXPECT_TRUE(s.show.Prepared());
  // The whole intro is uncovered within this one tick, not one tile per tick as in the automatic
  // run.
  EXPECT_EQ(s.CoveredDrawnCells(), 0);
  // The intro fills the sequence with one entry but does not count as a loaded list.
  EXPECT_FALSE(s.show.Sequence().ListLoaded());
  EXPECT_EQ(s.host.statusTexts, std::vector<std::string>{kStatusHand});
  EXPECT_TRUE(s.host.boxes.empty());

  s.show.OnTimer(1);
  EXPECT_EQ(s.show.Sequence().Paths().size(), 1u);
  s.show.OnNextTile();  // nothing left: the intro was the only entry
  EXPECT_EQ(s.BoxesSaying(kEndOfList), 1u);
}

// Another language plays its own intro where there is one, else the German.
TEST(ShowControls, TheIntroIsThePictureOfTheLanguageInForce) {
  for (bool englishThere : {true, false}) {
    ListShow s;
    show_test::WriteJpeg(s.dir.File("intro.jpg"), PatternPicture(64, 48));
    if (englishThere) show_test::WriteJpeg(s.dir.File("intro-en.jpg"), PatternPicture(64, 48));
    UseLanguage("en");
    s.show.OnTimer(1);
    // The language is global to the process, so it is set back before the check and cannot carry
    // over into later tests.
    UseLanguage("de");
    EXPECT_EQ(s.show.Sequence().CurrentFile(), s.dir.File(englishThere ? "intro-en.jpg" : "intro.jpg"));
  }
}

TEST(ShowControls, EscStopsTheIntroAfterItsFirstTile) {
  ListShow s;
  show_test::WriteJpeg(s.dir.File("intro.jpg"), PatternPicture(64, 48));
  // The first entry stops the intro after one tile. The others are used up by asking on until the
  // key reads as released, so the held ESC does not act on what comes next.
  s.host.escapeScript = {true, true, true, false};
  s.show.OnTimer(1);
  EXPECT_TRUE(s.host.escapeScript.empty());  // asked until it is released
  EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells() - 1);
  EXPECT_FALSE(s.show.IntroPending());
}

TEST(ShowControls, MissingIntroPictureIsReportedOnlyWhenDrawn) {
  ListShow s;
  s.show.OnTimer(1);
  EXPECT_TRUE(s.host.boxes.empty());
  EXPECT_TRUE(s.host.titles.empty());
  // The path is entered without a look at the file, so the missing picture causes neither a box
  // nor a title during the tick.
  EXPECT_EQ(s.show.Sequence().Paths().size(), 1u);
  s.show.OnNextTile();
  // One key press brings both boxes: the picture fails to load, and as it was the only entry the
  // end of the list follows.
  ASSERT_EQ(s.host.boxes.size(), 2u);
  EXPECT_EQ(s.host.boxes[0].text,
            "<" + s.dir.File("intro.jpg") + ">\nBild kann nicht geladen werden!\nDatei nicht gefunden!");
  EXPECT_EQ(s.host.boxes[1].text, kEndOfList);
}

TEST(ShowControls, ListLoadedBeforeTheFirstTickDropsTheIntro) {
  ListShow s;
  show_test::WriteJpeg(s.dir.File("intro.jpg"), PatternPicture(64, 48));
  // Loading clears the pending intro even though its picture exists, so the first tick must leave
  // the list's two paths in place.
  s.show.LoadPictureList(s.MakeList("frueh.zvl", 2));
  EXPECT_FALSE(s.show.IntroPending());
  s.show.OnTimer(1);
  EXPECT_EQ(s.show.Sequence().Paths().size(), 2u);
  EXPECT_EQ(s.show.Sequence().Index(), 0);
  // The one uncovered tile comes from the load; the tick adds none, because no run has been
  // started.
  EXPECT_EQ(s.CoveredDrawnCells(), s.AllDrawnCells() - 1);
}

}  // namespace

// The quiz game on the real show: the points of an award count the covered
// tiles over the picture only, a buzz holds the automatic run and a wrong
// answer lets it go on, and a resumed game goes on at its picture and tiles.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_save.h"
#include "game/quiz_game.h"
#include "show/show_report.h"
#include "tests/support/files.h"
#include "game/show_core_game.h"
#include "tests/core/fake_show_host.h"

namespace {

using show_test::kNoRegion;
using show_test::ListLine;
using show_test::PatternPicture;

const char kStatusAuto[] = "Automatischen Ablauf abbrechen mit 'ESC'-Taste!";

// A 64 x 48 show running a list of pictures of one size, with a game of two
// teams on it (covered-tiles rule).
struct GameShow : ShowHarness {
  GameShow() {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(100, 100, 5));
    GameSettings settings;
    settings.teams = 2;
    game.SetSettings(settings);
  }
  void StartList(int pictures, int w, int h) {
    std::vector<ListLine> lines;
    for (int i = 0; i < pictures; ++i) {
      const std::string pic = dir.File("p" + std::to_string(i) + ".tga");
      show_test::WriteTga(pic, PatternPicture(w, h, i));
      lines.push_back({kNoRegion, pic});
    }
    show_test::WriteList(dir.File("quiz.zvl"), lines);
    show.LoadPictureList(dir.File("quiz.zvl"));
    game.StartList(dir.File("quiz.zvl"));
  }

  ShowCoreGame adapter{&show};
  QuizGame game{&adapter, dir.File("data")};
};

TEST(GameShowCore, AwardCountsTheCoveredTilesOverThePicture) {
  const struct {
    const char* what;
    int w, h;
    bool cellsBeyond;  // a picture of another shape than the window leaves cells beyond it
  } cases[] = {
      {"fills the window", 16, 12, false},
      {"wide", 32, 8, true},
      {"tall", 8, 24, true},
  };
  for (const auto& c : cases) {
    GameShow s;
    s.StartList(2, c.w, c.h);
    // The list's start uncovered one tile; the beyond cells are uncovered too.
    const int atStart = s.show.CoveredTiles();
    EXPECT_EQ(atStart, s.CoveredDrawnCells()) << c.what;
    EXPECT_EQ(atStart < s.AllDrawnCells() - 1, c.cellsBeyond) << c.what;
    s.show.OnNextTile();
    s.show.OnNextTile();
    GameBanner banner;
    ASSERT_EQ(s.game.AwardTo(2, {}, &banner), GameAnswer::Done) << c.what;
    EXPECT_EQ(s.game.Score().History().back().points, atStart - 2) << c.what;
    EXPECT_EQ(s.game.Score().History().back().picture, 0) << c.what;
    // Shown whole: the same picture cannot be awarded again, and the show
    // goes on at the next one.
    EXPECT_EQ(s.game.AwardTo(1, {}, &banner), GameAnswer::Ignored) << c.what;
    EXPECT_EQ(s.adapter.Position(), 1) << c.what;
  }
}

TEST(GameShowCore, BuzzHoldsTheAutomaticRunAndWrongLetsItGoOn) {
  GameShow s;
  s.StartList(1, 16, 12);
  s.show.OnAutoRun();
  const int covered = s.show.CoveredTiles();
  GameBanner banner;
  ASSERT_EQ(s.game.Buzz(1, &banner), GameAnswer::Done);
  EXPECT_TRUE(s.show.RunHeld());
  s.show.OnTimer(1);
  s.show.OnTimer(1);
  // Held ticks uncover nothing and keep the run's text, as PAUSE does.
  EXPECT_EQ(s.show.CoveredTiles(), covered);
  EXPECT_TRUE(s.show.AutoRunning());
  EXPECT_EQ(s.host.statusTexts.back(), kStatusAuto);
  ASSERT_EQ(s.game.Wrong(), GameAnswer::Done);
  EXPECT_FALSE(s.show.RunHeld());
  s.show.OnTimer(1);
  EXPECT_EQ(s.show.CoveredTiles(), covered - 1);
  // Team 1 is locked out of this picture, team 2 may still buzz.
  EXPECT_EQ(s.game.Buzz(1, &banner), GameAnswer::Refused);
  EXPECT_EQ(s.game.Buzz(2, &banner), GameAnswer::Done);
  EXPECT_TRUE(s.show.RunHeld());
}

TEST(GameShowCore, ContinueAtGoesOnAtThePictureWithItsTiles) {
  const struct {
    const char* what;
    int index;
    std::vector<GridCell> uncovered;
    bool ok;
  } cases[] = {
      {"first picture covered", 0, {}, true},
      {"third picture with tiles", 2, {{0, 0}, {3, 2}, {8, 5}}, true},
      {"past the list", 3, {}, false},
      {"before it", -1, {}, false},
  };
  for (const auto& c : cases) {
    GameShow s;
    s.StartList(3, 16, 12);
    const uint64_t serial = s.show.PictureSerial();
    GameGrid grid = s.adapter.Grid();
    std::fill(grid.uncovered.begin(), grid.uncovered.end(), 0);
    for (const GridCell& cell : c.uncovered) grid.uncovered[cell.r * (grid.tilesX + 1) + cell.c] = 1;
    EXPECT_EQ(s.adapter.ContinueAt(c.index, grid), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(s.show.Sequence().Index(), 0) << c.what;
      EXPECT_EQ(s.show.PictureSerial(), serial) << c.what;
      continue;
    }
    EXPECT_EQ(s.show.Sequence().Index(), c.index) << c.what;
    EXPECT_TRUE(s.show.Prepared()) << c.what;
    EXPECT_EQ(s.show.CoveredTiles(), s.AllDrawnCells() - static_cast<int>(c.uncovered.size())) << c.what;
    // What the game saves now is what it was handed.
    EXPECT_EQ(s.adapter.Position(), c.index) << c.what;
    EXPECT_EQ(s.adapter.Grid().uncovered, grid.uncovered) << c.what;
  }
}

// Ended in the middle of a picture: the saved game holds the tiles
// uncovered so far, and the resumed game shows the picture as it stood; the
// last picture awarded and standing whole is taken up whole.
TEST(GameShowCore, ResumeRestoresTheUncoveredTiles) {
  const struct {
    const char* row;
    int pictures, keys;  // forward keys after the first award
    int uncovered;       // tiles then uncovered of the picture on show; -1: all
  } cases[] = {
      {"three tiles of the second picture", 2, 4, 3},
      {"the next picture not yet shown", 2, 0, 0},
      {"the last picture awarded", 1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    GameShow s;
    s.show.SetGameRules(true);
    s.show.onReport = [&](const ShowReport& r) {
      if (r.kind == ShowReportKind::TileUncovered) s.game.TileUncovered({1700000000, 3600});
    };
    s.StartList(c.pictures, 16, 12);
    GameBanner banner;
    ASSERT_EQ(s.game.AwardTo(1, {1700000000, 3600}, &banner), GameAnswer::Done);
    for (int key = 0; key < c.keys; ++key) s.show.OnNextTile();
    const int index = c.pictures - 1;
    // The program ends here and the list starts again.
    s.show.onReport = nullptr;
    s.show.LoadPictureList(s.dir.File("quiz.zvl"));
    s.game.StartList(s.dir.File("quiz.zvl"));
    GameState saved;
    ASSERT_TRUE(s.game.FindSavedGame(&saved, c.pictures));
    ASSERT_TRUE(s.game.Resume(saved));
    EXPECT_EQ(s.show.Sequence().Index(), index);
    // In a game the grid lies over the picture: exactly X x Y tiles.
    const int tiles = static_cast<int>(s.show.Settings().m_tilesX * s.show.Settings().m_tilesY);
    EXPECT_EQ(s.show.CoveredTiles(), c.uncovered < 0 ? 0 : tiles - c.uncovered);
    EXPECT_EQ(s.game.Score().Total(1), saved.awards[0].points);
    EXPECT_TRUE(s.game.TakeNotices().empty());
  }
}

}  // namespace

namespace {

TEST(GameShowCore, AwardNamesThePictureAsTheListWritesIt) {
  GameShow s;
  show_test::WriteTga(s.dir.File("eins.tga"), PatternPicture(16, 12, 1));
  show_test::WriteList(s.dir.File("quiz.zvl"), {{kNoRegion, "eins.tga"}});
  s.show.LoadPictureList(s.dir.File("quiz.zvl"));
  s.game.StartList(s.dir.File("quiz.zvl"));
  GameBanner banner;
  ASSERT_EQ(s.game.AwardTo(1, {}, &banner), GameAnswer::Done);
  // Found beside the list, named as written.
  EXPECT_EQ(s.game.Score().History().back().file, "eins.tga");
}

// Loading a list reports to the window only once the list stands: the
// first picture prepared and one tile uncovered, the list started last.
TEST(GameShowCore, ListStartIsReportedAfterTheListStands) {
  GameShow s;
  s.host.focus = true;
  std::vector<std::string> calls;
  bool complete = true;
  s.host.onCall = [&](const char* what) {
    calls.push_back(what);
    complete = complete && s.show.Sequence().ListLoaded() && s.show.Prepared() &&
               s.show.CoveredTiles() == s.AllDrawnCells() - 1;
  };
  s.show.onReport = [&](const ShowReport& r) {
    if (r.kind == ShowReportKind::ListStarted) calls.push_back("started");
    if (r.kind == ShowReportKind::NewPicture) calls.push_back("new picture");
  };
  s.StartList(2, 16, 12);
  EXPECT_TRUE(complete);
  EXPECT_EQ(calls, (std::vector<std::string>{"recent", "title", "new picture", "pointer", "present", "started"}));
}

// The award of the last picture is written before the end of the list is
// told: results and saved game exist while the end message shows.
// The award on the last picture leaves the answer standing: the end of the
// list comes with the next forward key, in a game the final standings
// (ListEnded) first and the message with the key after; both after the last
// award is on disk.
TEST(GameShowCore, LastAwardIsOnDiskBeforeTheEndMessage) {
  for (bool gameRules : {false, true}) {
    SCOPED_TRACE(gameRules ? "game rules" : "plain show");
    GameShow s;
    s.show.SetGameRules(gameRules);
    s.StartList(1, 16, 12);
    int ended = 0;
    s.show.onReport = [&](const ShowReport& r) {
      if (r.kind != ShowReportKind::ListEnded) return;
      ++ended;
      s.game.ListEnded({1700000000, 3600});
    };
    std::string results;
    GameState saved;
    bool savedThen = false;
    s.host.onCall = [&](const char* what) {
      if (std::string(what) != "box") return;
      results = ReadBytes(s.dir.File("quiz-Ergebnisse.csv"));
      savedThen = ReadGame(s.dir.File("data"), s.dir.File("quiz.zvl"), &saved);
    };
    GameBanner banner;
    {
      ShowCore::Operation award(&s.show);
      ASSERT_EQ(s.game.AwardTo(1, {1700000000, 3600}, &banner), GameAnswer::Done);
    }
    EXPECT_TRUE(s.host.boxes.empty()) << "the answer stands";
    EXPECT_EQ(ended, 0);
    EXPECT_NE(ReadBytes(s.dir.File("quiz-Ergebnisse.csv")).find("\r\n1;"), std::string::npos);
    s.show.OnNextTile();
    EXPECT_EQ(ended, 1);
    if (gameRules) {
      EXPECT_TRUE(s.host.boxes.empty()) << "the final standings first";
      s.show.OnNextTile();
      EXPECT_EQ(ended, 1) << "told once";
    }
    ASSERT_EQ(s.host.boxes.size(), 1u);
    EXPECT_EQ(s.host.boxes[0].text, kMsgEndOfList);
    EXPECT_NE(results.find("\r\n1;"), std::string::npos) << results;
    ASSERT_TRUE(savedThen);
    EXPECT_TRUE(saved.finished);
    ASSERT_EQ(saved.awards.size(), 1u);
    EXPECT_EQ(saved.awards[0].team, 1);
  }
}

// Over the final standings the host takes the last award back and gives it
// to the other team: the game stays recorded as finished.
TEST(GameShowCore, AnUndoOverTheFinalStandingsKeepsTheGameFinished) {
  GameShow s;
  s.show.SetGameRules(true);
  s.StartList(1, 16, 12);
  s.show.onReport = [&](const ShowReport& r) {
    if (r.kind == ShowReportKind::ListEnded) s.game.ListEnded({1700000000, 3600});
  };
  GameBanner banner;
  ASSERT_EQ(s.game.AwardTo(1, {1700000000, 3600}, &banner), GameAnswer::Done);
  s.show.OnNextTile();  // the final standings
  ASSERT_EQ(s.game.UndoLast({1700000000, 3600}, &banner), GameAnswer::Done);
  ASSERT_EQ(s.game.AwardTo(2, {1700000000, 3600}, &banner), GameAnswer::Done);
  GameState saved;
  ASSERT_TRUE(ReadGame(s.dir.File("data"), s.dir.File("quiz.zvl"), &saved));
  EXPECT_TRUE(saved.finished);
  ASSERT_EQ(saved.awards.size(), 1u);
  EXPECT_EQ(saved.awards[0].team, 2);
  EXPECT_FALSE(s.game.FindSavedGame(&saved, 1)) << "a finished game is not offered";
}

// In a game no tile is free: the first picture comes fully covered, as every
// other; without game rules the list's start uncovers one as always.
TEST(GameShowCore, GameFirstPictureComesFullyCovered) {
  for (bool gameRules : {false, true}) {
    GameShow s;
    s.show.SetGameRules(gameRules);
    s.StartList(2, 16, 12);
    // In a game the grid lies over the picture: exactly X x Y tiles.
    const int tiles = static_cast<int>(s.show.Settings().m_tilesX * s.show.Settings().m_tilesY);
    EXPECT_EQ(s.show.CoveredTiles(), gameRules ? tiles : s.AllDrawnCells() - 1) << gameRules;
    s.show.RevealWhole();
    s.show.OnNextTile();
    EXPECT_EQ(s.show.Sequence().Index(), 1);
    EXPECT_EQ(s.show.CoveredTiles(), gameRules ? tiles : s.AllDrawnCells() - 1) << gameRules;
  }
}

// Undo right after an award on the real show: the picture stands whole and
// goes to the other team at the points the first award gave.
TEST(GameShowCore, UndoThenAwardTheOtherTeam) {
  for (int pictures : {1, 2}) {
    SCOPED_TRACE(pictures);
    GameShow s;
    s.show.SetGameRules(true);
    s.StartList(pictures, 16, 12);
    s.show.OnNextTile();
    const int points = s.game.PointsNow();
    ASSERT_GT(points, 0);
    GameBanner banner;
    ASSERT_EQ(s.game.AwardTo(1, {}, &banner), GameAnswer::Done);
    ASSERT_EQ(s.game.UndoLast({}, &banner), GameAnswer::Done);
    EXPECT_EQ(s.game.PointsNow(), points);
    ASSERT_EQ(s.game.AwardTo(2, {}, &banner), GameAnswer::Done);
    EXPECT_EQ(s.game.Score().Total(1), 0);
    EXPECT_EQ(s.game.Score().Total(2), points);
    EXPECT_EQ(s.game.AwardTo(1, {}, &banner), GameAnswer::Ignored);
    EXPECT_TRUE(s.host.boxes.empty());
  }
}

}  // namespace

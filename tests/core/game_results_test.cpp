// The results spreadsheet beside the list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include "base/atomic_file.h"
#include "base/make_folder.h"
#include "game/game_score.h"
#include "game/results_file.h"
#include "tests/support/test_seams_guard.h"

namespace {

// Checks where a game's results are written and which bytes they hold. ResultsPathFor derives the
// place beside the list, ResultsBytes turns the award history and team names into text, and
// WriteResults tries that place before the fallback folder and reports the path it used.
// ThreeTeams and ShortGame supply the data for the byte checks, while each disk test works in its
// own TestDir.
TEST(GameResults, NamedAfterTheList) {
  const struct {
    const char* list;
    const char* results;
  } cases[] = {
      {"/quiz/abend.zvl", "/quiz/abend-Ergebnisse.csv"},
      {"/quiz/abend.alt.zvl", "/quiz/abend.alt-Ergebnisse.csv"},
      {"/quiz/abend", "/quiz/abend-Ergebnisse.csv"},
      {"/quiz.d/abend", "/quiz.d/abend-Ergebnisse.csv"},
      {"/quiz/.zvl", "/quiz/.zvl-Ergebnisse.csv"},
      {"abend.zvl", "abend-Ergebnisse.csv"},
      {"", ""},
  };
  // Only the file name's last extension goes: abend.alt.zvl keeps .alt, the dot in quiz.d does not
  // count, and a bare .zvl stays whole.
  for (const auto& c : cases) EXPECT_EQ(ResultsPathFor(c.list), c.results) << c.list;
}

// Team 1 keeps its default name; the quotes in team 3's name force escaping.
GameSettings ThreeTeams() {
  GameSettings s;
  s.teams = 3;
  s.team[1].name = "Die Füchse";
  s.team[2].name = "Sag \"Käse\"";
  return s;
}

// Pictures count from 0 and are awarded in the order 0, 3, 1, so rows sorted by picture would show
// up as an error. EXPECT is used because ASSERT cannot return from a function with a result.
GameScore ShortGame() {
  GameScore score(3);
  EXPECT_TRUE(score.AwardPicture({0, "bilder/eins.jpg", 2, 37, 20 * 3600 + 5 * 60 + 9}));
  EXPECT_TRUE(score.AwardPicture({3, "/fotos/a;b.png", 3, 12, 20 * 3600 + 17 * 60}));
  EXPECT_TRUE(score.AwardPicture({1, "zwei.jpg", 1, 0, 9}));
  return score;
}

TEST(GameResults, ExactBytesOfAShortGame) {
  GameScore score = ShortGame();
  // Picture index 3 is printed as 4. A semicolon or quote puts the field in quotes, with inner
  // quotes doubled.
  EXPECT_EQ(ResultsBytes(score.History(), ThreeTeams()),
            "\xEF\xBB\xBF"
            "Bild;Datei;Team;Punkte;Zeit\r\n"
            "1;bilder/eins.jpg;Die Füchse;37;20:05:09\r\n"
            "4;\"/fotos/a;b.png\";\"Sag \"\"Käse\"\"\";12;20:17:00\r\n"
            "2;zwei.jpg;Team Rot;0;00:00:09\r\n");
  // Undo drops the award made last, picture index 1, not the one with the highest index.
  ASSERT_TRUE(score.Undo(nullptr));
  EXPECT_EQ(ResultsBytes(score.History(), ThreeTeams()),
            "\xEF\xBB\xBF"
            "Bild;Datei;Team;Punkte;Zeit\r\n"
            "1;bilder/eins.jpg;Die Füchse;37;20:05:09\r\n"
            "4;\"/fotos/a;b.png\";\"Sag \"\"Käse\"\"\";12;20:17:00\r\n");
  EXPECT_EQ(ResultsBytes({}, ThreeTeams()),
            "\xEF\xBB\xBF"
            "Bild;Datei;Team;Punkte;Zeit\r\n");
}

TEST(GameResults, LineEndsInAFieldAreQuoted) {
  GameSettings s = ThreeTeams();
  s.team[0].name = "zwei\r\nZeilen";
  // 86399 is the last second of the day, 23:59:59.
  const std::vector<Award> history = {{9, "a\nb", 1, 3, 86399}};
  EXPECT_EQ(ResultsBytes(history, s),
            "\xEF\xBB\xBF"
            "Bild;Datei;Team;Punkte;Zeit\r\n"
            "10;\"a\nb\";\"zwei\r\nZeilen\";3;23:59:59\r\n");
}

TEST(GameResults, WrittenBesideTheList) {
  TestDir dir;
  std::string written;
  // The old content must be replaced, not added to.
  WriteBytes(dir.File("abend-Ergebnisse.csv"), "alt");
  ASSERT_TRUE(WriteResults(dir.File("abend.zvl"), "neu", dir.File("ersatz"), &written));
  EXPECT_EQ(written, dir.File("abend-Ergebnisse.csv"));
  EXPECT_EQ(ReadBytes(written), "neu");
  EXPECT_FALSE(Exists(dir.File("ersatz")));
}

TEST(GameResults, FallbackFolderWhenTheListsFolderTakesNoFile) {
  const struct {
    const char* what;
    const char* list;   // under the test's folder
    const char* block;  // made a folder there, so no file can take its place
  } cases[] = {
      {"list's folder gone", "stick/abend.zvl", nullptr},
      {"results name taken by a folder", "abend.zvl", "abend-Ergebnisse.csv"},
  };
  for (const auto& c : cases) {
    TestDir dir;
    if (c.block != nullptr) {
      ASSERT_TRUE(MakeFolderTree(dir.File(c.block)));
    }
    // A marker value, so that a path left unset would be noticed.
    std::string written = "unverändert";
    ASSERT_TRUE(WriteResults(dir.File(c.list), "Bild\r\n", dir.File("daten/zorvik3"), &written)) << c.what;
    EXPECT_EQ(written, FallbackResultsPath(dir.File("daten/zorvik3"), dir.File(c.list))) << c.what;
    EXPECT_EQ(ReadBytes(written), "Bild\r\n") << c.what;
  }
}

TEST(GameResults, FailsWhenBothPlacesRefuse) {
  TestDir dir;
  // A plain file stands where the fallback's parent folder would have to be.
  WriteBytes(dir.File("datei"), "kein Ordner");
  std::string written = "unverändert";
  EXPECT_FALSE(WriteResults(dir.File("stick/abend.zvl"), "x", dir.File("datei/zorvik3"), &written));
  EXPECT_FALSE(WriteResults(dir.File("stick/abend.zvl"), "x", "", &written));
  // A failed write leaves the caller's path untouched.
  EXPECT_EQ(written, "unverändert");
  // With no new files anywhere, only an existing file in the fallback folder can take the results.
  TestSeamsGuard faults(RefusingNewFiles());
  EXPECT_FALSE(WriteResults(dir.File("abend.zvl"), "x", dir.File("ersatz"), &written));
  const std::string fallback = FallbackResultsPath(dir.File("ersatz"), dir.File("abend.zvl"));
  WriteBytes(fallback, "alt");
  // The fallback file exists now, so it can be overwritten although no new file can be made.
  EXPECT_TRUE(WriteResults(dir.File("abend.zvl"), "neu", dir.File("ersatz"), &written));
  faults.Restore();
  EXPECT_EQ(written, fallback);
  EXPECT_EQ(ReadBytes(written), "neu");
  EXPECT_FALSE(Exists(dir.File("abend-Ergebnisse.csv")));
}

}  // namespace

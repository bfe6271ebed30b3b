// The game's files under attack and failure: hostile names in the results,
// planted links and folders, failed writes, an earlier game's results, saves
// that cannot be taken up, two windows on one list.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "base/make_folder.h"
#include "base/utf8_cut.h"
#include "game/game_save.h"
#include "game/quiz_game.h"
#include "game/results_archive.h"
#include "game/results_file.h"
#include "tests/support/files.h"
#include "tests/support/save_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_seams_guard.h"

namespace {

// The byte order mark tells a spreadsheet that the text is UTF-8. The literal must be split after
// \xBF: a hex escape takes as many hex digits as follow, and the B of Bild would be one.
const char kHeader[] =
    "\xEF\xBB\xBF"
    "Bild;Datei;Team;Punkte;Zeit\r\n";

// Pictures "p0.jpg".."pN.jpg", each shown whole by an award.
class PlainShow : public IGameShow {
 public:
  explicit PlainShow(int pictures) : m_pictures(pictures) {}
  bool PictureOnShow(int* index, std::string* file) const override {
    if (m_whole || m_index >= m_pictures) return false;
    *index = m_index;
    *file = "p" + std::to_string(m_index) + ".jpg";
    return true;
  }
  bool PictureStandingWhole(int*, std::string*) const override { return false; }
  int CoveredTiles() const override { return 5; }
  void ShowWhole() override { m_whole = true; }
  void HoldRun(bool) override {}
  // The place where a game would go on: a picture shown whole is done, so the next index counts.
  int Position() const override { return m_whole ? m_index + 1 : m_index; }
  GameGrid Grid() const override { return {2, 2, std::vector<uint8_t>(9, 0)}; }
  bool ContinueAt(int index, const GameGrid&) override {
    if (index < 0 || index >= m_pictures) return false;
    m_index = index;
    m_whole = false;
    return true;
  }
  // Moves on only after an award, so an ignored one leaves the same picture on show.
  void Next() {
    if (m_whole) ++m_index;
    m_whole = false;
  }
  int Count() const { return m_pictures; }

 private:
  int m_pictures;
  int m_index = 0;
  bool m_whole = false;
};

GameSettings TwoTeams() {
  GameSettings s;
  s.teams = 2;
  s.rule = 1;  // fixed points
  s.points = 10;
  return s;
}

// The second number is the time of day in seconds: 72000, which the results show as 20:00:00.
const GameClock kAt20h{1797451200, 20 * 3600};

// One window on the list `list` of the test's folder.
struct Window {
  Window(const TestDir& dir, const std::string& list, int pictures = 5)
      : show(pictures), game(&show, dir.File("daten")) {
    game.SetSettings(TwoTeams());
    game.StartList(dir.File(list));
  }
  GameAnswer Award(int team) {
    GameBanner banner;
    const GameAnswer answer = game.AwardTo(team, kAt20h, &banner);
    show.Next();
    return answer;
  }
  // The game holds a pointer to the show, so the show must be declared first: it is then built
  // before the game and destroyed after it.
  PlainShow show;
  QuizGame game;
};

bool AnyNoticeHas(const std::vector<std::string>& notices, const std::string& part) {
  for (const std::string& n : notices)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

TEST(GameFiles, HostileNamesAndPathsAreWrittenAsText) {
  const std::string longName = std::string(300, 'x') + "Müller";
  // A spreadsheet reads a cell that starts with =, +, - or @ as a formula. Such names, and those
  // starting with a tab or carriage return, get an apostrophe in front and stand in quotes; the
  // same signs further in, as in a=b, change nothing. Names with a semicolon or quotes are quoted,
  // inner quotes doubled: Sag "ja" becomes "Sag ""ja""". Long names are written in full.
  const struct {
    std::string team, file, line;
  } cases[] = {
      {"=1+2", "p.jpg", "1;p.jpg;\"'=1+2\";10;20:00:00\r\n"},
      {"+49 Team", "-rm.jpg", "1;\"'-rm.jpg\";\"'+49 Team\";10;20:00:00\r\n"},
      {"@SUM(A1)", "\tbild.jpg", "1;\"'\tbild.jpg\";\"'@SUM(A1)\";10;20:00:00\r\n"},
      {"\r=cmd", "=HYPERLINK(\"x\")", "1;\"'=HYPERLINK(\"\"x\"\")\";\"'\r=cmd\";10;20:00:00\r\n"},
      {"a=b", "x-y.jpg", "1;x-y.jpg;a=b;10;20:00:00\r\n"},
      {"Sag \"ja\"", "a;b.jpg", "1;\"a;b.jpg\";\"Sag \"\"ja\"\"\";10;20:00:00\r\n"},
      {longName, "ü.jpg", "1;ü.jpg;" + longName + ";10;20:00:00\r\n"},
  };
  for (const auto& c : cases) {
    GameSettings s = TwoTeams();
    // The record below names team 1, which is entry 0 here; likewise picture index 0 is written as
    // 1.
    s.team[0].name = c.team;
    EXPECT_EQ(ResultsBytes({{0, c.file, 1, 10, 20 * 3600}}, s), kHeader + c.line) << c.team;
  }
  // Points stay numbers; a picture index at the top of the range does not wrap.
  EXPECT_EQ(ResultsBytes({{INT_MAX, "p.jpg", 2, 0, 0}}, TwoTeams()),
            std::string(kHeader) + "2147483648;p.jpg;Team Blau;0;00:00:00\r\n");
}

TEST(GameFiles, TextsAreCutAtACharacter) {
  // The limit counts bytes. In "aü" the ü takes bytes 2 and 3, so a limit of 2 would split it and
  // the cut falls back to 1. Five continuation bytes have no lead byte to fall back to; they are
  // cut at the limit rather than to nothing.
  const struct {
    std::string text;
    size_t max;
    std::string cut;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 2, "ab"},
      {"aü", 2, "a"},  // ü is two bytes
      {"aü", 3, "aü"},
      {"a\xE2\x82\xAC", 3, "a"},      // € is three
      {"a\xF0\x9F\x98\x80", 4, "a"},  // an emoji is four
      {"a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
      {"\x80\x80\x80\x80\x80", 3, "\x80\x80\x80"},  // no lead byte: not UTF-8, cut where asked
      {"ü", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CutUtf8(c.text, c.max), c.cut) << c.text << " " << c.max;
}

TEST(GameFiles, PlantedLinksAndFoldersAreNeverWrittenThrough) {
  TestDir dir;
  ASSERT_TRUE(WriteBytes(dir.File("opfer"), "wertvoll"));
  ASSERT_TRUE(MakeFolderTree(dir.File("quiz")));
  // The results name a link to the victim, the save's name another one.
  ASSERT_EQ(symlink("../opfer", dir.File("quiz/x-Ergebnisse.csv").c_str()), 0);
  // The save's name depends on the list's path, so it can be worked out before the game exists and
  // the link put in its place.
  const std::string save = SavePathFor(dir.File("daten"), dir.File("quiz/x.zvl"));
  ASSERT_TRUE(MakeFolderTree(dir.File("daten")));
  ASSERT_EQ(symlink(dir.File("opfer").c_str(), save.c_str()), 0);
  Window w(dir, "quiz/x.zvl");
  ASSERT_EQ(w.Award(1), GameAnswer::Done);
  EXPECT_EQ(ReadBytes(dir.File("opfer")), "wertvoll");
  // The results went to the data folder, and the host is told where; the save failed and is told.
  const std::vector<std::string> notices = w.game.TakeNotices();
  EXPECT_EQ(w.game.ResultsPath(), FallbackResultsPath(dir.File("daten"), dir.File("quiz/x.zvl")));
  EXPECT_TRUE(AnyNoticeHas(notices, w.game.ResultsPath())) << notices.size();
  EXPECT_TRUE(AnyNoticeHas(notices, "Der Spielstand konnte nicht gespeichert werden:\n" + save));
  // Results written to the fallback are not enough for Recorded while the save fails. In the
  // folder case below only the results have to move, the save works, and it is true.
  EXPECT_FALSE(w.game.Recorded());

  // A folder in the results' place: the same.
  TestDir other;
  ASSERT_TRUE(MakeFolderTree(other.File("y-Ergebnisse.csv")));
  Window v(other, "y.zvl");
  ASSERT_EQ(v.Award(2), GameAnswer::Done);
  EXPECT_EQ(v.game.ResultsPath(), FallbackResultsPath(other.File("daten"), other.File("y.zvl")));
  EXPECT_TRUE(v.game.Recorded());
}

TEST(GameFiles, ReplacingAnOwnFileRefusesLinksButTheSettingsFollowThem) {
  TestDir dir;
  ASSERT_TRUE(WriteBytes(dir.File("ziel"), "alt"));
  ASSERT_EQ(symlink("ziel", dir.File("link").c_str()), 0);
  EXPECT_FALSE(ReplaceOwnFile(dir.File("link"), "neu"));
  EXPECT_EQ(ReadBytes(dir.File("ziel")), "alt");
  // Even in place, with no new files allowed.
  TestSeamsGuard faults(RefusingNewFiles());
  EXPECT_FALSE(ReplaceOwnFile(dir.File("link"), "neu"));
  // With no temporary file to be had, a plain file is still replaced in place, so the refusal
  // before it comes from the link and not from the fault.
  EXPECT_TRUE(ReplaceOwnFile(dir.File("ziel"), "neu"));
  faults.Restore();
  EXPECT_EQ(ReadBytes(dir.File("ziel")), "neu");
  // A user's own settings file kept behind a link is still saved through it.
  EXPECT_TRUE(ReplaceFileAtomically(dir.File("link"), "über den Link"));
  EXPECT_EQ(ReadBytes(dir.File("ziel")), "über den Link");
}

TEST(GameFiles, AFailedWriteIsToldOnceAndTheGameGoesOn) {
  TestDir dir;
  Window w(dir, "abend.zvl");
  // Set only after the window is built, so the failure hits the award's writes, the save and the
  // results alike.
  TestSeamsGuard faults(FailingAtLastStep());
  ASSERT_EQ(w.Award(1), GameAnswer::Done);
  std::vector<std::string> notices = w.game.TakeNotices();
  EXPECT_FALSE(w.game.Recorded());
  EXPECT_TRUE(AnyNoticeHas(notices, "Der Spielstand konnte nicht gespeichert werden:\n" +
                                        SavePathFor(dir.File("daten"), dir.File("abend.zvl"))));
  EXPECT_TRUE(
      AnyNoticeHas(notices, "Die Ergebnisse konnten nicht gespeichert werden:\n" + dir.File("abend-Ergebnisse.csv")));
  EXPECT_EQ(w.game.Score().Total(1), 10);
  // Still failing: not told again at every award; told again once it failed after working.
  ASSERT_EQ(w.Award(2), GameAnswer::Done);
  EXPECT_TRUE(w.game.TakeNotices().empty());
  faults.Restore();
  ASSERT_EQ(w.Award(1), GameAnswer::Done);
  EXPECT_TRUE(w.game.Recorded());
  EXPECT_TRUE(w.game.TakeNotices().empty());
  // The results are written whole each time, so the first award that succeeds also brings the two
  // rows that failed before.
  EXPECT_EQ(ReadBytes(dir.File("abend-Ergebnisse.csv")),
            std::string(kHeader) +
                "1;p0.jpg;Team Rot;10;20:00:00\r\n2;p1.jpg;Team Blau;10;20:00:00\r\n"
                "3;p2.jpg;Team Rot;10;20:00:00\r\n");
  faults.SetWriteFaults(FailingAtLastStep());
  ASSERT_EQ(w.Award(2), GameAnswer::Done);
  EXPECT_EQ(w.game.TakeNotices().size(), 2u);
}

TEST(GameFiles, AListNameTooLongForItsResultsHasThemInTheDataFolder) {
  TestDir dir;
  std::string list;
  for (int i = 0; i < 60; ++i) list += "\xC3\xBC";  // 120 bytes of "ü"
  list = std::string(125, 'x') + list + ".zvl";     // 249 bytes: the results' name would take 260
  ASSERT_TRUE(WriteBytes(dir.File(list), ""));
  Window w(dir, list);
  ASSERT_EQ(w.Award(1), GameAnswer::Done);
  EXPECT_TRUE(w.game.Recorded());
  const std::string written = w.game.ResultsPath();
  EXPECT_EQ(written, FallbackResultsPath(dir.File("daten"), dir.File(list)));
  EXPECT_EQ(ReadBytes(written), std::string(kHeader) + "1;p0.jpg;Team Rot;10;20:00:00\r\n");
  const std::string file = written.substr(written.rfind('/') + 1);
  // 255 bytes is the usual limit for a file name, and the original name would need 249 - 4 + 15 =
  // 260. The 16 bytes kept free also hold the eight a hidden temporary adds: a dot in front, then
  // a dot and six characters. The 17 bytes compared next are one ü of two bytes and the suffix of
  // 15.
  EXPECT_LE(file.size(), 255u - 16u);
  // Cut at a character: the name ends in a whole "ü" before the suffix.
  EXPECT_EQ(file.substr(file.size() - 17), "\xC3\xBC-Ergebnisse.csv");
  EXPECT_EQ(w.game.TakeNotices().size(), 1u);
}

TEST(GameFiles, ListsOfOneNameInTwoFoldersKeepTheirFallbackResultsApart) {
  TestDir dir;
  // Only the paths are computed; no such folder has to exist. The ends are alike, so the part
  // before them must depend on the folder.
  const std::string a = FallbackResultsPath(dir.File("daten"), "/stick/a/quiz.zvl");
  const std::string b = FallbackResultsPath(dir.File("daten"), "/stick/b/quiz.zvl");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(a.size() - std::string("-quiz-Ergebnisse.csv").size()), "-quiz-Ergebnisse.csv");
  EXPECT_EQ(a.compare(0, dir.File("daten/").size(), dir.File("daten/")), 0);
}

TEST(GameFiles, ANewGameKeepsTheEarlierResultsUnderTheirDate) {
  TestDir dir;
  const std::string results = dir.File("abend-Ergebnisse.csv");
  {
    // The block ends the first game and frees its list, which a second window could not play
    // otherwise.
    Window first(dir, "abend.zvl");
    ASSERT_EQ(first.Award(1), GameAnswer::Done);
    ASSERT_EQ(first.Award(2), GameAnswer::Done);
    first.game.ListEnded(kAt20h);
  }
  const std::string earlier = ReadBytes(results);
  // The dated name comes from the modification time of the earlier file, so it is read before the
  // next award puts a new file there.
  struct stat st;
  ASSERT_EQ(stat(results.c_str(), &st), 0);
  const std::string dated = dir.File("abend-Ergebnisse" + GameStartStamp(st.st_mtime, 20 * 3600) + ".csv");
  // Started again, not resumed: the first award moves the earlier results aside.
  auto secondWindow = std::make_unique<Window>(dir, "abend.zvl");
  Window& second = *secondWindow;
  EXPECT_TRUE(second.game.TakeNotices().empty());
  EXPECT_EQ(ReadBytes(results), earlier);
  ASSERT_EQ(second.Award(2), GameAnswer::Done);
  EXPECT_EQ(ReadBytes(dated), earlier);
  EXPECT_EQ(ReadBytes(results), std::string(kHeader) + "1;p0.jpg;Team Blau;10;20:00:00\r\n");
  const std::vector<std::string> notices = second.game.TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(dated), std::string::npos);
  // Later awards of the same game replace its own file.
  ASSERT_EQ(second.Award(1), GameAnswer::Done);
  EXPECT_TRUE(second.game.TakeNotices().empty());
  second.game.ListEnded(kAt20h);
  // A third game in the same minute gets a numbered name; nothing is lost.
  const std::string secondGame = ReadBytes(results);
  // The second game's file has been read, and its window must go before the third opens: a list
  // still being played gives a window without a game.
  secondWindow.reset();
  Window third(dir, "abend.zvl");
  ASSERT_EQ(third.Award(1), GameAnswer::Done);
  const std::string numbered = dated.substr(0, dated.size() - 4) + "-2.csv";
  EXPECT_EQ(ReadBytes(numbered), secondGame);
  EXPECT_EQ(ReadBytes(dated), earlier);
}

TEST(GameFiles, AResumedGameKeepsItsOwnResults) {
  TestDir dir;
  {
    // The window closes without ListEnded, so the game counts as unfinished and its save can be
    // taken up.
    Window first(dir, "abend.zvl");
    ASSERT_EQ(first.Award(1), GameAnswer::Done);
  }
  Window again(dir, "abend.zvl");
  GameState saved;
  ASSERT_TRUE(again.game.FindSavedGame(&saved, again.show.Count()));
  ASSERT_TRUE(again.game.Resume(saved));
  // Resume put the show on picture 1, so the award goes to p1.jpg. As the game goes on with its
  // own results, the file is rewritten and not moved aside under a date.
  ASSERT_EQ(again.Award(2), GameAnswer::Done);
  EXPECT_TRUE(again.game.TakeNotices().empty());
  EXPECT_EQ(ReadBytes(dir.File("abend-Ergebnisse.csv")),
            std::string(kHeader) + "1;p0.jpg;Team Rot;10;20:00:00\r\n2;p1.jpg;Team Blau;10;20:00:00\r\n");
}

// The award line holds picture index, team, points, seconds of the day and file. The call at the
// end finds the shared SaveText by the type of its argument, though this function hides that name.
std::string SaveText(const std::string& list, const std::string& picture, const std::string& award) {
  SaveSeed seed;
  seed.list = list;
  seed.picture = picture;
  seed.awards = {award + " 1 10 72000 p0.jpg"};
  return SaveText(seed);
}

TEST(GameFiles, ASaveThatCannotBeResumedIsKeptAndTheReasonTold) {
  // Pictures are stored from 0 and told from 1, so 7 is Bild 8 in a list of five. The largest
  // 32-bit value has no successor in 32 bits, so as picture or award index it is reported as
  // damage and not as a place beyond the list.
  const struct {
    const char* what;
    std::string picture, award;  // in the save
    bool newer, damaged;
    const char* reason;
  } cases[] = {
      {"beyond the list", "7", "0", false, false, "Er steht bei Bild 8, die Bilderliste ist kürzer."},
      {"picture int32 max", "2147483647", "0", false, false, "Er ist beschädigt."},
      {"award int32 max", "1", "2147483647", false, false, "Er ist beschädigt."},
      {"damaged", "1", "0", false, true, "Er ist beschädigt."},
      {"newer", "1", "0", true, false, "Er stammt von einer neueren Programmversion."},
  };
  for (const auto& c : cases) {
    TestDir dir;
    const std::string list = dir.File("abend.zvl");
    std::string bytes = SaveText(list, c.picture, c.award);
    if (c.newer) bytes = "zorvik3-spielstand 3\nneues=feld\n";
    if (c.damaged) bytes.resize(bytes.size() / 2);
    const std::string save = SavePathFor(dir.File("daten"), list);
    ASSERT_TRUE(MakeFolderTree(dir.File("daten")));
    ASSERT_TRUE(WriteBytes(save, bytes));
    Window w(dir, "abend.zvl", 5);
    GameState state;
    EXPECT_FALSE(w.game.FindSavedGame(&state, w.show.Count())) << c.what;
    const std::vector<std::string> notices = w.game.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << c.what;
    EXPECT_NE(notices[0].find("Der Spielstand kann nicht fortgesetzt werden. "), std::string::npos) << c.what;
    EXPECT_NE(notices[0].find(c.reason), std::string::npos) << c.what << ": " << notices[0];
    // Kept aside under the name the notice gives; the next award writes a new save.
    const size_t as = notices[0].find(dir.File("daten/"));
    ASSERT_NE(as, std::string::npos) << c.what;
    // The notice ends with the path, so all from here on is the name.
    const std::string kept = notices[0].substr(as);
    EXPECT_EQ(ReadBytes(kept), bytes) << c.what;
    // The old name must be free: the save was moved, not copied, and the award below can write a
    // new one there.
    EXPECT_FALSE(Exists(save)) << c.what;
    ASSERT_EQ(w.Award(1), GameAnswer::Done) << c.what;
    EXPECT_EQ(ReadBytes(kept), bytes) << c.what;
    EXPECT_TRUE(ReadGame(dir.File("daten"), list, &state)) << c.what;
  }
}

TEST(GameFiles, OneGamePerListAlsoThroughALink) {
  TestDir dir;
  // The list has to exist, or the link would lead nowhere and could not be recognised as the same
  // list.
  ASSERT_TRUE(WriteBytes(dir.File("abend.zvl"), ""));
  ASSERT_EQ(symlink("abend.zvl", dir.File("verweis.zvl").c_str()), 0);
  auto first = std::make_unique<Window>(dir, "abend.zvl");
  EXPECT_TRUE(first->game.Playing());
  {
    Window second(dir, "verweis.zvl");
    EXPECT_FALSE(second.game.Playing());
    const std::vector<std::string> notices = second.game.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Diese Bilderliste wird schon in einem anderen Fenster gespielt:\n" + dir.File("abend.zvl") +
                              "\nHier läuft sie ohne Spiel.");
    GameBanner banner;
    EXPECT_EQ(second.game.AwardTo(1, kAt20h, &banner), GameAnswer::Ignored);
    // The first keeps playing and writing.
    EXPECT_EQ(first->Award(1), GameAnswer::Done);
    EXPECT_TRUE(first->game.Recorded());
  }
  // Another list is free; once the first window is gone, so is this one.
  Window other(dir, "anders.zvl");
  EXPECT_TRUE(other.game.Playing());
  first.reset();
  Window later(dir, "verweis.zvl");
  EXPECT_TRUE(later.game.Playing());
  GameState saved;
  // The save the first window wrote under abend.zvl is found through the link, so its name comes
  // from the file behind it.
  EXPECT_TRUE(later.game.FindSavedGame(&saved, later.show.Count()));
}

TEST(GameFiles, HiddenTemporariesOfAKilledWriteAreRemovedAtTheNextWrite) {
  TestDir dir;
  const std::string file = dir.File("abend-Ergebnisse.csv");
  // A temporary is named by a dot, the file's name, another dot and six characters. The three that
  // stay each break this in one point: kurz has four characters, one belongs to another file, one
  // has no dot in front.
  const std::vector<std::string> left = {dir.File(".abend-Ergebnisse.csv.a1B2c3"),
                                         dir.File(".abend-Ergebnisse.csv.ZZZZZZ")};
  for (const std::string& path : left) ASSERT_TRUE(WriteBytes(path, "halb"));
  // Names of other files, or not from the temporary pattern, stay.
  const std::vector<std::string> kept = {dir.File(".abend-Ergebnisse.csv.kurz"), dir.File(".anders.csv.a1B2c3"),
                                         dir.File("abend-Ergebnisse.csv.a1B2c3")};
  for (const std::string& path : kept) ASSERT_TRUE(WriteBytes(path, "fremd"));
  ASSERT_TRUE(ReplaceOwnFile(file, "neu"));
  for (const std::string& path : left) EXPECT_FALSE(Exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(Exists(path)) << path;
  EXPECT_EQ(ReadBytes(file), "neu");
}

}  // namespace

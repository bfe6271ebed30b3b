// The quiz game on a scripted show: awards by the points rule, undo, buzzers,
// the run held and let go, what lands on disk, and a game taken up again.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/points_rule.h"
#include "game/quiz_game.h"
#include "game/results_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// A list of pictures "p0.jpg".."pN.jpg"; ShowWhole moves on as ESC does.
class ScriptedShow : public IGameShow {
 public:
  explicit ScriptedShow(int pictures) : m_pictures(pictures) {}

  bool PictureOnShow(int* index, std::string* file) const override {
    if (m_wholeShown || m_index >= m_pictures) return false;
    *index = m_index;
    *file = "bilder/p" + std::to_string(m_index) + ".jpg";
    return true;
  }
  bool PictureStandingWhole(int* index, std::string* file) const override {
    if (!m_wholeShown) return false;
    *index = m_index;
    *file = "bilder/p" + std::to_string(m_index) + ".jpg";
    return true;
  }
  int CoveredTiles() const override { return covered; }
  void ShowWhole() override {
    ++wholeShown;
    m_wholeShown = true;
  }
  void HoldRun(bool hold) override { held = hold; }
  int Position() const override { return m_wholeShown ? m_index + 1 : m_index; }
  GameGrid Grid() const override { return {2, 2, std::vector<uint8_t>(9, 0)}; }
  bool ContinueAt(int index, const GameGrid& grid) override {
    if (index >= m_pictures || grid.uncovered.size() != 9) return false;
    m_index = index;
    m_wholeShown = false;
    return true;
  }
  // The next key brought the next picture.
  void NextPicture() {
    if (m_wholeShown) ++m_index;
    m_wholeShown = false;
  }

  int covered = 20;
  bool held = false;
  int wholeShown = 0;

 private:
  int m_pictures;
  int m_index = 0;
  bool m_wholeShown = false;
};

GameSettings Teams(int count, int rule = kRuleCoveredTiles) {
  GameSettings s;
  s.teams = count;
  s.rule = rule;
  s.points = 10;
  s.team[0].buzzer = "A";
  s.team[1].buzzer = "F1";
  s.team[2].buzzer = "A";  // the same key twice: the first team has it
  return s;
}

const GameClock kAt20h{1797451200, 20 * 3600};

struct Game {
  explicit Game(int pictures, const GameSettings& settings) : show(pictures), game(&show, dir.File("daten")) {
    game.SetSettings(settings);
    game.StartList(dir.File("quiz.zvl"));
  }
  TestDir dir;
  ScriptedShow show;
  QuizGame game;
};

TEST(GameQuiz, PointsFollowTheRuleAtTheMomentOfTheAward) {
  const struct {
    int rule, covered, points;
  } cases[] = {
      {kRuleCoveredTiles, 37, 37},
      {kRuleCoveredTiles, 0, 0},
      {kRuleFixedPoints, 37, 10},
      {kRuleFixedPoints, 0, 10},
  };
  for (const auto& c : cases) {
    Game g(3, Teams(2, c.rule));
    g.show.covered = c.covered;
    EXPECT_EQ(g.game.PointsNow(), c.points);
    GameBanner banner;
    ASSERT_EQ(g.game.AwardTo(2, kAt20h, &banner), GameAnswer::Done);
    EXPECT_EQ(g.game.Score().Total(2), c.points);
    EXPECT_EQ(banner.text, "Team Blau +" + std::to_string(c.points));
    EXPECT_EQ(banner.colour, g.game.Settings().team[1].colour);
    EXPECT_EQ(g.show.wholeShown, 1) << "an award shows the picture whole";
  }
}

TEST(GameQuiz, AwardUndoAndRefusals) {
  Game g(3, Teams(3));
  GameBanner banner;
  g.show.covered = 12;
  ASSERT_EQ(g.game.AwardTo(1, kAt20h, &banner), GameAnswer::Done);
  // The picture is shown whole: another key finds nothing to award.
  EXPECT_EQ(g.game.AwardTo(2, kAt20h, &banner), GameAnswer::Ignored);
  EXPECT_EQ(g.game.AwardTo(4, kAt20h, &banner), GameAnswer::Refused) << "team 4 does not play";
  EXPECT_EQ(g.game.AwardTo(0, kAt20h, &banner), GameAnswer::Refused);

  // Taken back: the points go, the picture may be awarded again once on show.
  ASSERT_EQ(g.game.UndoLast(kAt20h, &banner), GameAnswer::Done);
  EXPECT_EQ(banner.text, "Team Rot -12");
  EXPECT_EQ(g.game.Score().Total(1), 0);
  EXPECT_EQ(g.game.UndoLast(kAt20h, &banner), GameAnswer::Ignored) << "nothing left to take back";

  g.show.NextPicture();
  g.show.covered = 5;
  ASSERT_EQ(g.game.AwardTo(3, kAt20h, &banner), GameAnswer::Done);
  g.show.NextPicture();
  // Key 0: shown whole, no points, nothing recorded.
  EXPECT_EQ(g.game.Nobody(), GameAnswer::Done);
  EXPECT_EQ(g.game.Score().History().size(), 1u);
  EXPECT_EQ(g.show.wholeShown, 3);
}

// Undo while the picture stands whole gives it back to the game at the
// points of its award; once the next picture came it is gone for good.
TEST(GameQuiz, UndoThenAwardAnotherTeam) {
  struct Case {
    const char* row;
    bool movedOn;      // the next picture came between the award and the undo
    int coveredLater;  // what the show says is covered at the second award
    int secondTeam;
    int wantPoints;  // what the second award gives (-1: nothing to award)
    const char* wantLine;
  };
  const Case cases[] = {
      {"another team", false, 0, 2, 12, "1;bilder/p0.jpg;Team Blau;12;20:00:00\r\n"},
      {"the same team again", false, 0, 1, 12, "1;bilder/p0.jpg;Team Rot;12;20:00:00\r\n"},
      {"the next picture came", true, 4, 2, 4, "2;bilder/p1.jpg;Team Blau;4;20:00:00\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Game g(3, Teams(2));
    GameBanner banner;
    g.show.covered = 12;
    ASSERT_EQ(g.game.AwardTo(1, kAt20h, &banner), GameAnswer::Done);
    if (c.movedOn) g.show.NextPicture();
    ASSERT_EQ(g.game.UndoLast(kAt20h, &banner), GameAnswer::Done);
    g.show.covered = c.coveredLater;
    EXPECT_EQ(g.game.PointsNow(), c.wantPoints);
    ASSERT_EQ(g.game.AwardTo(c.secondTeam, kAt20h, &banner), GameAnswer::Done);
    EXPECT_EQ(g.game.Score().Total(c.secondTeam), c.wantPoints);
    EXPECT_EQ(g.game.Score().History().size(), 1u);
    EXPECT_EQ(ReadBytes(ResultsPathFor(g.dir.File("quiz.zvl"))), std::string("\xEF\xBB\xBF"
                                                                             "Bild;Datei;Team;Punkte;Zeit\r\n") +
                                                                     c.wantLine);
    // Given again, it is awarded: a third key finds nothing.
    EXPECT_EQ(g.game.AwardTo(1, kAt20h, &banner), GameAnswer::Ignored);
    EXPECT_EQ(g.game.PointsNow(), 0);
  }
}

// Corrections by hand and the cost of a wrong answer change the standings
// and are lines of their own in the results, "Korrektur" in the file's
// column; undo takes them back like awards.
TEST(GameQuiz, CorrectionsAndWrongAnswerCosts) {
  struct Case {
    const char* row;
    int wrongCost;
    int correctTeam, correctBy;  // 0: no correction
    GameAnswer wantCorrection;
    int wantRot, wantBlau;
    const char* wantLines;
  };
  const Case cases[] = {
      {"nothing costs", 0, 0, 0, GameAnswer::Done, 0, 9, "1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n"},
      {"wrong costs 4", 4, 0, 0, GameAnswer::Done, -4, 9,
       "1;Korrektur;Team Rot;-4;20:00:00\r\n1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n"},
      {"host adds 5 to Rot", 0, 1, 5, GameAnswer::Done, 5, 9,
       "1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n2;Korrektur;Team Rot;5;20:00:00\r\n"},
      {"host takes 3 from Blau", 2, 2, -3, GameAnswer::Done, -2, 6,
       "1;Korrektur;Team Rot;-2;20:00:00\r\n1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n"
       "2;Korrektur;Team Blau;-3;20:00:00\r\n"},
      {"a team that does not play", 0, 3, 5, GameAnswer::Refused, 0, 9, "1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n"},
      {"zero", 0, 1, 0, GameAnswer::Refused, 0, 9, "1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n"},
      {"beyond the points' range", 0, 1, kMaxAwardPoints + 1, GameAnswer::Refused, 0, 9,
       "1;bilder/p0.jpg;Team Blau;9;20:00:00\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    GameSettings settings = Teams(2);
    settings.wrongCost = c.wrongCost;
    Game g(3, settings);
    GameBanner banner;
    g.show.covered = 9;
    ASSERT_EQ(g.game.Buzz(1, &banner), GameAnswer::Done);
    ASSERT_EQ(g.game.Wrong(kAt20h), GameAnswer::Done);
    EXPECT_EQ(g.game.TeamsOut(), std::vector<int>{1});
    ASSERT_EQ(g.game.AwardTo(2, kAt20h, &banner), GameAnswer::Done) << "a cost leaves the picture open";
    if (c.correctTeam != 0) {
      EXPECT_EQ(g.game.Correct(c.correctTeam, c.correctBy, kAt20h, &banner), c.wantCorrection);
      if (c.wantCorrection == GameAnswer::Done)
        EXPECT_EQ(banner.text, AwardBannerText(g.game.Settings().team[c.correctTeam - 1].name, c.correctBy));
    }
    EXPECT_EQ(g.game.Score().Total(1), c.wantRot);
    EXPECT_EQ(g.game.Score().Total(2), c.wantBlau);
    const std::string results = ResultsPathFor(g.dir.File("quiz.zvl"));
    EXPECT_EQ(ReadBytes(results), std::string("\xEF\xBB\xBF"
                                              "Bild;Datei;Team;Punkte;Zeit\r\n") +
                                      c.wantLines);
    // What is saved reads back with its corrections.
    GameState saved;
    ASSERT_TRUE(ReadGame(g.dir.File("daten"), g.dir.File("quiz.zvl"), &saved));
    GameScore score(kMaxTeams);
    for (const Award& a : saved.awards) ASSERT_TRUE(a.correction ? score.Correct(a) : score.AwardPicture(a));
    EXPECT_EQ(score.Total(1), c.wantRot);
    EXPECT_EQ(score.Total(2), c.wantBlau);
    // Undone one by one, the totals go back to nothing.
    while (g.game.UndoLast(kAt20h, &banner) == GameAnswer::Done) {
    }
    EXPECT_EQ(g.game.Score().Total(1), 0);
    EXPECT_EQ(g.game.Score().Total(2), 0);
  }
}

TEST(GameQuiz, NoTeamsNoGame) {
  Game g(2, Teams(0));
  GameBanner banner;
  EXPECT_EQ(g.game.AwardTo(1, kAt20h, &banner), GameAnswer::Ignored);
  EXPECT_EQ(g.game.Nobody(), GameAnswer::Ignored);
  EXPECT_EQ(g.game.Buzz(1, &banner), GameAnswer::Ignored);
  EXPECT_EQ(g.game.Wrong(), GameAnswer::Ignored);
  EXPECT_EQ(g.game.UndoLast(kAt20h, &banner), GameAnswer::Ignored);
  EXPECT_EQ(g.show.wholeShown, 0);
  EXPECT_FALSE(g.show.held);
  EXPECT_FALSE(Exists(ResultsPathFor(g.dir.File("quiz.zvl"))));
}

TEST(GameQuiz, BuzzersHoldTheRunUntilTheHostJudges) {
  Game g(3, Teams(3));
  GameBanner banner;
  EXPECT_EQ(TeamOfBuzzer(g.game.Settings(), "A"), 1);
  EXPECT_EQ(TeamOfBuzzer(g.game.Settings(), "F1"), 2);
  EXPECT_EQ(TeamOfBuzzer(g.game.Settings(), "B"), 0);
  EXPECT_EQ(TeamOfBuzzer(g.game.Settings(), ""), 0);

  ASSERT_EQ(g.game.Buzz(2, &banner), GameAnswer::Done);
  EXPECT_EQ(banner.text, "Team Blau");
  EXPECT_TRUE(g.show.held);
  EXPECT_EQ(g.game.Buzz(1, &banner), GameAnswer::Refused) << "locked while team 2 answers";
  // Wrong: team 2 is out for this picture, the run goes on.
  ASSERT_EQ(g.game.Wrong(), GameAnswer::Done);
  EXPECT_FALSE(g.show.held);
  EXPECT_EQ(g.game.Buzz(2, &banner), GameAnswer::Refused);
  ASSERT_EQ(g.game.Buzz(3, &banner), GameAnswer::Done);
  EXPECT_EQ(g.game.BuzzHolder(), 3);
  // The award judges it: the run goes on, everyone may buzz on the next one.
  ASSERT_EQ(g.game.AwardTo(3, kAt20h, &banner), GameAnswer::Done);
  EXPECT_FALSE(g.show.held);
  EXPECT_EQ(g.game.BuzzHolder(), 0);
  g.show.NextPicture();
  g.game.PictureEnded();
  EXPECT_EQ(g.game.Buzz(2, &banner), GameAnswer::Done);
  // Shown whole by the host: the buzz is over too.
  EXPECT_EQ(g.game.Nobody(), GameAnswer::Done);
  EXPECT_FALSE(g.show.held);
  EXPECT_EQ(g.game.BuzzHolder(), 0);
}

TEST(GameQuiz, EveryAwardAndUndoRewritesResultsAndSave) {
  Game g(4, Teams(2));
  const std::string results = ResultsPathFor(g.dir.File("quiz.zvl"));
  GameBanner banner;
  g.show.covered = 7;
  ASSERT_EQ(g.game.AwardTo(2, kAt20h, &banner), GameAnswer::Done);
  g.show.NextPicture();
  g.show.covered = 3;
  ASSERT_EQ(g.game.AwardTo(1, {kAt20h.epochSeconds + 65, kAt20h.secondsOfDay + 65}, &banner), GameAnswer::Done);
  EXPECT_EQ(g.game.ResultsPath(), results);
  EXPECT_TRUE(g.game.Recorded());
  EXPECT_EQ(ReadBytes(results),
            "\xEF\xBB\xBF"
            "Bild;Datei;Team;Punkte;Zeit\r\n"
            "1;bilder/p0.jpg;Team Blau;7;20:00:00\r\n"
            "2;bilder/p1.jpg;Team Rot;3;20:01:05\r\n");
  ASSERT_EQ(g.game.UndoLast(kAt20h, &banner), GameAnswer::Done);
  EXPECT_EQ(ReadBytes(results),
            "\xEF\xBB\xBF"
            "Bild;Datei;Team;Punkte;Zeit\r\n"
            "1;bilder/p0.jpg;Team Blau;7;20:00:00\r\n");

  GameState saved;
  ASSERT_TRUE(g.game.FindSavedGame(&saved));
  EXPECT_EQ(saved.listPath, g.dir.File("quiz.zvl"));
  EXPECT_EQ(saved.picture, 2) << "goes on after the picture shown whole";
  EXPECT_EQ(saved.awards.size(), 1u);
  EXPECT_EQ(saved.savedAt, kAt20h.epochSeconds);
}

TEST(GameQuiz, ResumedAfterARestartUntilTheListEnds) {
  Game first(5, Teams(2));
  GameBanner banner;
  first.show.covered = 9;
  ASSERT_EQ(first.game.AwardTo(1, kAt20h, &banner), GameAnswer::Done);
  first.show.NextPicture();
  ASSERT_EQ(first.game.AwardTo(2, kAt20h, &banner), GameAnswer::Done);

  // The program again, on the same list and data folder; the first one has
  // ended and holds the list no more.
  first.game.SetSettings(GameSettings());
  ScriptedShow show(5);
  QuizGame again(&show, first.dir.File("daten"));
  again.SetSettings(Teams(2));
  again.StartList(first.dir.File("quiz.zvl"));
  GameState saved;
  ASSERT_TRUE(again.FindSavedGame(&saved));
  ASSERT_TRUE(again.Resume(saved));
  EXPECT_EQ(again.Score().Total(1), 9);
  EXPECT_EQ(again.Score().Total(2), 9);
  EXPECT_EQ(show.Position(), 2);
  EXPECT_EQ(again.AwardTo(1, kAt20h, &banner), GameAnswer::Done);
  EXPECT_EQ(again.Standings()[0].team, 1);

  // Another list has no saved game; an ended game is not offered again.
  QuizGame other(&show, first.dir.File("daten"));
  other.SetSettings(Teams(2));
  other.StartList(first.dir.File("andere.zvl"));
  EXPECT_FALSE(other.FindSavedGame(&saved));
  again.ListEnded(kAt20h);
  EXPECT_FALSE(again.FindSavedGame(&saved));
}

TEST(GameQuiz, StandingsOfThePlayingTeamsOnly) {
  Game g(6, Teams(3, kRuleFixedPoints));
  GameBanner banner;
  for (int team : {3, 1, 3}) {
    ASSERT_EQ(g.game.AwardTo(team, kAt20h, &banner), GameAnswer::Done);
    g.show.NextPicture();
  }
  // Fewer teams later: team 3's points stay in the history.
  GameSettings two = Teams(2, kRuleFixedPoints);
  g.game.SetSettings(two);
  const std::vector<Standing> s = g.game.Standings();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].team, 1);
  EXPECT_EQ(s[0].points, 10);
  EXPECT_EQ(s[1].points, 0);
  EXPECT_EQ(g.game.Score().History().size(), 3u);
}

}  // namespace

// Points for an award, the award history and the standings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_score.h"
#include "game/points_rule.h"

namespace {

// Covers the way from an award to the ranking: AwardPoints sets what a picture is worth, GameScore
// takes awards and undoes the latest, and Total, Standings and Winners reflect what remains.
// MakeAward builds an award at noon, valid as long as the caller hands in a fitting picture, team
// and points. Teams count from 1 up to the number given to GameScore, pictures count from 0, and a
// picture can be held by one award at a time.
Award MakeAward(int picture, int team, int points) {
  return Award{picture, "bilder/" + std::to_string(picture) + ".jpg", team, points, 12 * 3600};
}

TEST(GamePointsRule, CoveredTilesOrTheFixedNumber) {
  // The fixed number plays no part under the covered-tiles rule, nor the tile count under the
  // fixed one. A negative value scores 0. Rule 7 with 17 tiles gives 17 and not the fixed 10.
  const struct {
    int rule, covered, fixed, expected;
  } cases[] = {
      {kRuleCoveredTiles, 17, 10, 17},     {kRuleCoveredTiles, 0, 10, 0},  // guessed only once the picture was whole
      {kRuleCoveredTiles, 1681, 10, 1681}, {kRuleCoveredTiles, -3, 10, 0},
      {kRuleFixedPoints, 17, 10, 10},      {kRuleFixedPoints, 0, 1000, 1000},
      {kRuleFixedPoints, 5, -1, 0},        {7, 17, 10, 17},  // an unknown rule scores as the default one
  };
  for (const auto& c : cases)
    EXPECT_EQ(AwardPoints(c.rule, c.covered, c.fixed), c.expected) << c.rule << " " << c.covered << " " << c.fixed;
}

TEST(GameScore, AwardsAddUpAndUndoTakesTheLastBack) {
  GameScore score(3);
  ASSERT_TRUE(score.AwardPicture(MakeAward(0, 2, 30)));
  ASSERT_TRUE(score.AwardPicture(MakeAward(4, 1, 12)));
  ASSERT_TRUE(score.AwardPicture(MakeAward(1, 2, 5)));
  EXPECT_EQ(score.Total(1), 12);
  EXPECT_EQ(score.Total(2), 35);
  EXPECT_EQ(score.Total(3), 0);
  EXPECT_TRUE(score.Awarded(4));
  EXPECT_FALSE(score.Awarded(2));
  ASSERT_EQ(score.History().size(), 3u);
  EXPECT_EQ(score.History()[1].file, "bilder/4.jpg");

  Award removed;
  ASSERT_TRUE(score.Undo(&removed));
  EXPECT_EQ(removed.picture, 1);
  EXPECT_EQ(removed.team, 2);
  EXPECT_EQ(score.Total(2), 30);
  EXPECT_FALSE(score.Awarded(1));
  // The picture taken back can go to another team.
  EXPECT_TRUE(score.AwardPicture(MakeAward(1, 3, 8)));
  EXPECT_EQ(score.Total(3), 8);

  // Three awards are left, among them picture 1 given anew, so the fourth call finds nothing to
  // undo. The pointer may be null when the caller does not need the award back.
  ASSERT_TRUE(score.Undo(nullptr));
  ASSERT_TRUE(score.Undo(nullptr));
  ASSERT_TRUE(score.Undo(nullptr));
  EXPECT_FALSE(score.Undo(&removed));
  EXPECT_TRUE(score.History().empty());
  for (int team = 1; team <= 3; ++team) EXPECT_EQ(score.Total(team), 0);
}

TEST(GameScore, RefusedAwardsChangeNothing) {
  GameScore score(3);
  ASSERT_TRUE(score.AwardPicture(MakeAward(2, 1, 10)));
  Award badTime = MakeAward(6, 1, 1);
  badTime.secondsOfDay = 24 * 3600;
  const struct {
    const char* what;
    // Picture 3 is still free, so the rows that use it are refused for their team or points alone.
    Award award;
  } cases[] = {
      {"picture already awarded", MakeAward(2, 2, 10)},
      {"team 0", MakeAward(3, 0, 10)},
      {"team beyond the teams playing", MakeAward(3, 4, 10)},
      {"negative team", MakeAward(3, -1, 10)},
      {"negative picture", MakeAward(-1, 1, 10)},
      {"negative points", MakeAward(3, 1, -5)},
      {"points beyond any rule", MakeAward(3, 1, kMaxAwardPoints + 1)},
      {"time beyond the day", badTime},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(score.AwardPicture(c.award)) << c.what;
    EXPECT_EQ(score.History().size(), 1u) << c.what;
    EXPECT_EQ(score.Total(1) + score.Total(2) + score.Total(3), 10) << c.what;
  }
  EXPECT_EQ(score.Total(0), 0);
  EXPECT_EQ(score.Total(4), 0);
  // With no teams even team 1 is refused, and a count above six is cut to six.
  EXPECT_FALSE(GameScore(0).AwardPicture(MakeAward(0, 1, 1)));
  EXPECT_EQ(GameScore(9).Teams(), 6);
}

TEST(GameScore, StandingsShareRanksOnTies) {
  // A rank is one more than the number of teams with more points. With 2, 8, 2, 8, 0, 2 the two
  // teams at 8 share rank 1, the three at 2 share rank 3 and the last is sixth. Ties are listed by
  // team number, and nobody wins while all stand at 0.
  const struct {
    std::vector<int> totals;  // team 1, 2, ...
    std::vector<Standing> expected;
    std::vector<int> winners;
  } cases[] = {
      {{0, 0, 0}, {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}, {}},
      {{5, 9, 1}, {{2, 9, 1}, {1, 5, 2}, {3, 1, 3}}, {2}},
      {{7, 7, 3}, {{1, 7, 1}, {2, 7, 1}, {3, 3, 3}}, {1, 2}},
      {{2, 8, 2, 8, 0, 2}, {{2, 8, 1}, {4, 8, 1}, {1, 2, 3}, {3, 2, 3}, {6, 2, 3}, {5, 0, 6}}, {2, 4}},
      {{4}, {{1, 4, 1}}, {1}},
  };
  for (const auto& c : cases) {
    GameScore score(static_cast<int>(c.totals.size()));
    // A second award for the same picture would be refused, so each total goes on a picture of its
    // own.
    int picture = 0;
    for (size_t i = 0; i < c.totals.size(); ++i)
      if (c.totals[i] > 0) {
        ASSERT_TRUE(score.AwardPicture(MakeAward(picture++, static_cast<int>(i) + 1, c.totals[i])));
      }
    const std::vector<Standing> standings = score.Standings();
    ASSERT_EQ(standings.size(), c.expected.size());
    for (size_t i = 0; i < standings.size(); ++i) {
      EXPECT_EQ(standings[i].team, c.expected[i].team) << i;
      EXPECT_EQ(standings[i].points, c.expected[i].points) << i;
      EXPECT_EQ(standings[i].rank, c.expected[i].rank) << i;
    }
    EXPECT_EQ(score.Winners(), c.winners);
  }
  EXPECT_TRUE(GameScore(0).Standings().empty());
}

}  // namespace

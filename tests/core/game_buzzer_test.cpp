// Buzz order and lock-out for one picture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/buzzer_round.h"

namespace {

// One step of a round and what follows from it.
struct Step {
  char action;  // 'b' Buzz(team), 'w' Wrong(), 'r' Release(), 'n' NewPicture()
  int team;
  bool accepted;  // Buzz and Wrong only
  // Expected Holder() after this step, 0 for nobody. A refused buzz leaves it as it was: with team
  // 3 holding, a buzz by team 1 returns false and 3 stays.
  int holder;
};

TEST(GameBuzzer, OrderAndLockOut) {
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"first buzz holds, the second is refused", {{'b', 3, true, 3}, {'b', 1, false, 3}, {'b', 3, false, 3}}},
      {"wrong locks the holder out of this picture",
       {{'b', 2, true, 2}, {'w', 0, true, 0}, {'b', 2, false, 0}, {'b', 5, true, 5}}},
      {"locked teams stay locked while others answer",
       {{'b', 1, true, 1},
        {'w', 0, true, 0},
        {'b', 2, true, 2},
        {'w', 0, true, 0},
        {'b', 1, false, 0},
        {'b', 2, false, 0},
        {'b', 6, true, 6}}},
      {"wrong without a holder", {{'w', 0, false, 0}, {'b', 4, true, 4}}},
      {"a new picture clears holder and locks",
       {{'b', 1, true, 1}, {'w', 0, true, 0}, {'b', 2, true, 2}, {'n', 0, true, 0}, {'b', 1, true, 1}}},
      {"release after an award clears too",
       {{'b', 4, true, 4}, {'w', 0, true, 0}, {'b', 5, true, 5}, {'r', 0, true, 0}, {'b', 4, true, 4}}},
      {"teams outside 1..6", {{'b', 0, false, 0}, {'b', 7, false, 0}, {'b', -1, false, 0}, {'b', 6, true, 6}}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh round, so locks cannot leak between cases; within a case every step
    // builds on the ones before it.
    BuzzerRound round;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Steps count from 0. The checks are EXPECTs, so a case runs on after a mismatch and later
      // failures may only follow from the first.
      const std::string where = std::string(c.what) + ", step " + std::to_string(i);
      switch (s.action) {
        case 'b':
          EXPECT_EQ(round.Buzz(s.team), s.accepted) << where;
          break;
        case 'w':
          EXPECT_EQ(round.Wrong(), s.accepted) << where;
          break;
        case 'r':
          round.Release();
          break;
        case 'n':
          round.NewPicture();
          break;
      }
      EXPECT_EQ(round.Holder(), s.holder) << where;
      // The run must be held exactly while a team holds the buzz, so this is checked after every
      // step, refused ones included.
      EXPECT_EQ(round.HoldsRun(), s.holder != 0) << where;
    }
  }
}

TEST(GameBuzzer, LockedOutNamesTheTeamsThatAnsweredWrong) {
  BuzzerRound round;
  ASSERT_TRUE(round.Buzz(2));
  ASSERT_TRUE(round.Wrong());
  // Goes one past each end of the teams 1..6: 0 and 7 must read as not locked out, like the teams
  // that never buzzed.
  for (int team = 0; team <= 7; ++team) EXPECT_EQ(round.LockedOut(team), team == 2) << team;
  round.NewPicture();
  EXPECT_FALSE(round.LockedOut(2));
}

}  // namespace

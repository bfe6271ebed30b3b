// The awards of one game in the order they were given, and the standings
// that follow from them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/game_settings.h"

constexpr int kMaxAwards = 100000;
// Above anything a rule gives; keeps every total within int.
constexpr int kMaxAwardPoints = 10000;
constexpr int kSecondsPerDay = 24 * 60 * 60;

struct Award {
  int picture = 0;   // index in the list, from 0
  std::string file;  // the picture's path as the list names it
  int team = 0;      // 1..teams
  int points = 0;
  int secondsOfDay = 0;  // local clock time of the award
  // A correction of the team's points by the host (or a wrong answer's
  // cost): `points` may be negative, `picture` is the one on show then, and
  // the picture stays open for an award.
  bool correction = false;
};

// What the results file names in the picture's column for a correction.
extern const char* const kCorrectionFile;

struct Standing {
  int team = 0;
  int points = 0;
  int rank = 0;  // 1 for the leaders; tied teams share a rank, the next one skips (1, 1, 3)
};

class GameScore {
 public:
  // `teams` is clamped to 0..kMaxTeams.
  explicit GameScore(int teams);

  int Teams() const { return m_teams; }

  // Adds the award; false, changing nothing, for a picture that already has
  // one, a team outside 1..Teams(), a negative picture, points outside
  // 0..kMaxAwardPoints, a time outside the day, or a full history.
  bool AwardPicture(const Award& award);
  // Adds a correction (`correction` is set, `file` becomes kCorrectionFile);
  // false, changing nothing, for a team outside 1..Teams(), a negative
  // picture, 0 points or more than kMaxAwardPoints either way, a time outside
  // the day, or a full history.
  bool Correct(Award correction);
  // Takes the last award back into `removed` (may be null); false when
  // there is none.
  bool Undo(Award* removed);

  bool Awarded(int picture) const { return m_pictures.count(picture) != 0; }
  // 0 for a team outside 1..Teams().
  int Total(int team) const;
  const std::vector<Award>& History() const { return m_history; }
  // Every team, most points first; tied teams in team order.
  std::vector<Standing> Standings() const;
  // The teams at rank 1 with points, in team order; empty while nobody
  // scored.
  std::vector<int> Winners() const;

 private:
  int m_teams;
  std::vector<Award> m_history;
  std::set<int> m_pictures;
  int m_totals[kMaxTeams + 1] = {};
};

// Sorts most points first, tied teams in the order they came, and sets the
// ranks.
void RankStandings(std::vector<Standing>* standings);

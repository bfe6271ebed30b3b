/*
 * Keeps the history of awards, the set of pictures already awarded and a total per team.
 * AwardPicture and Correct check everything first and then change these together, so a refusal
 * leaves no trace. Undo reverses the last entry of either kind, and the standings are worked out
 * afresh from the totals at each call.
 */
#include "game/game_score.h"

#include <algorithm>

const char* const kCorrectionFile = "Korrektur";

GameScore::GameScore(int teams) : m_teams(std::clamp(teams, 0, kMaxTeams)) {}

bool GameScore::AwardPicture(const Award& award) {
  if (award.team < 1 || award.team > m_teams || award.picture < 0 || Awarded(award.picture)) return false;
  if (award.points < 0 || award.points > kMaxAwardPoints) return false;
  if (award.secondsOfDay < 0 || award.secondsOfDay >= kSecondsPerDay) return false;
  if (m_history.size() >= static_cast<size_t>(kMaxAwards)) return false;
  m_history.push_back(award);
  m_pictures.insert(award.picture);
  m_totals[award.team] += award.points;
  return true;
}

bool GameScore::Correct(Award c) {
  if (c.team < 1 || c.team > m_teams || c.picture < 0 || c.points == 0) return false;
  if (c.points < -kMaxAwardPoints || c.points > kMaxAwardPoints) return false;
  if (c.secondsOfDay < 0 || c.secondsOfDay >= kSecondsPerDay) return false;
  if (m_history.size() >= static_cast<size_t>(kMaxAwards)) return false;
  c.correction = true;
  c.file = kCorrectionFile;
  m_totals[c.team] += c.points;
  m_history.push_back(std::move(c));
  return true;
}

bool GameScore::Undo(Award* removed) {
  if (m_history.empty()) return false;
  const Award last = m_history.back();
  m_history.pop_back();
  // A correction never entered m_pictures, and the picture it names may have an award of its own;
  // erasing that one would let the picture be awarded twice.
  if (!last.correction) m_pictures.erase(last.picture);
  m_totals[last.team] -= last.points;
  if (removed != nullptr) *removed = last;
  return true;
}

int GameScore::Total(int team) const {
  return team >= 1 && team <= m_teams ? m_totals[team] : 0;
}

std::vector<Standing> GameScore::Standings() const {
  std::vector<Standing> standings;
  for (int team = 1; team <= m_teams; ++team) standings.push_back({team, m_totals[team], 0});
  RankStandings(&standings);
  return standings;
}

void RankStandings(std::vector<Standing>* standings) {
  std::stable_sort(standings->begin(), standings->end(),
                   [](const Standing& a, const Standing& b) { return a.points > b.points; });
  for (size_t i = 0; i < standings->size(); ++i) {
    Standing& s = (*standings)[i];
    // Relies on the sorted order: 30, 30, 10 gives ranks 1 and 1, then index 2 plus one, 3.
    s.rank = (i > 0 && s.points == (*standings)[i - 1].points) ? (*standings)[i - 1].rank : static_cast<int>(i) + 1;
  }
}

// While all teams stand at 0 they share rank 1, so the rank alone would name everyone a winner.
std::vector<int> GameScore::Winners() const {
  std::vector<int> winners;
  for (const Standing& s : Standings())
    if (s.rank == 1 && s.points > 0) winners.push_back(s.team);
  return winners;
}

/*
 * Keeps the round as a holder and a bit mask of locked-out teams; Buzz sets the holder, and Wrong
 * turns that holder into a mask bit.
 */
#include "game/buzzer_round.h"

#include "game/game_settings.h"

bool BuzzerRound::Buzz(int team) {
  if (team < 1 || team > kMaxTeams || m_holder != 0 || LockedOut(team)) return false;
  m_holder = team;
  return true;
}

bool BuzzerRound::LockedOut(int team) const {
  return team >= 1 && team <= kMaxTeams && (m_lockedOut & (1u << team)) != 0;
}

bool BuzzerRound::Wrong() {
  if (m_holder == 0) return false;
  m_lockedOut |= 1u << m_holder;
  m_holder = 0;
  return true;
}

void BuzzerRound::Release() {
  m_holder = 0;
  m_lockedOut = 0;
}

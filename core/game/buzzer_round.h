// Who may answer the current picture: the first team to buzz holds the buzz
// until the presenter judges; a wrong answer locks that team out of this
// picture. While a team holds the buzz the automatic run waits.
#pragma once

class BuzzerRound {
 public:
  // Accepted only for a team 1..6 while nobody holds the buzz and the team
  // is not locked out of this picture.
  bool Buzz(int team);
  // The team holding the buzz, 0 for none.
  int Holder() const { return m_holder; }
  bool HoldsRun() const { return m_holder != 0; }
  bool LockedOut(int team) const;
  // The holder answered wrong: locked out of this picture, nobody holds.
  // False when nobody held the buzz.
  bool Wrong();
  // The question is over (after an award, or the picture is shown whole):
  // nobody holds and nobody is locked out.
  void Release();
  void NewPicture() { Release(); }

 private:
  int m_holder = 0;
  unsigned m_lockedOut = 0;  // bit `team`
};

// The quiz game's show: IGameShow over the ShowCore that runs the list.
#pragma once

#include "game/game_show.h"

class ShowCore;

class ShowCoreGame : public IGameShow {
 public:
  explicit ShowCoreGame(ShowCore* show) : m_show(*show) {}

  bool PictureOnShow(int* index, std::string* file) const override;
  bool PictureStandingWhole(int* index, std::string* file) const override;
  int CoveredTiles() const override;
  void ShowWhole() override;
  void HoldRun(bool hold) override;
  int Position() const override;
  GameGrid Grid() const override;
  bool ContinueAt(int index, const GameGrid& grid) override;

 private:
  // The last picture of the list stands whole, its end not yet told.
  bool LastStandsWhole() const;

  ShowCore& m_show;
};

// The show's menu commands. A command brings a blanked screen back first:
// the presenter sees what it does.
#pragma once

class ShowCore;
class ShowPresentation;

class ShowCommands {
 public:
  ShowCommands(ShowCore* show, ShowPresentation* presentation);
  void OnStartList();
  void OnAutoRun();
  void OnRevealAll();
  void OnNextTile();

 private:
  ShowCore& m_show;
  ShowPresentation& m_presentation;
};

// The show's commands. From the menu a command brings a blanked screen back
// first, so the presenter sees what it does; typed, a forward key on a black
// screen only brings the picture back.
#pragma once

class ShowCore;
class ShowPresentation;

class ShowCommands {
 public:
  ShowCommands(ShowCore* show, ShowPresentation* presentation);
  void OnStartList();
  void OnAutoRun();
  // Typed (ESC), it only uncovers while no list is loaded; from the menu it
  // always moves on.
  void OnRevealAll(bool typed);
  void OnNextTile(bool typed);

 private:
  ShowCore& m_show;
  ShowPresentation& m_presentation;
};

// What the show needs from the window around it: message boxes, the title,
// the recent-file list, showing what was drawn, the timer, the list-file
// dialog, focus, pointer, key state and the status bar. The Qt window
// implements it; tests and the command-line tool supply their own. The show
// calls the ones that report what happened (box, title, recent list,
// present, pointer) only after its operation finished; it asks questions
// through AskYesNo.
#pragma once

#include <cstdint>
#include <string>

#include "base/ask.h"
#include "base/draw_surface.h"
#include "base/message_box.h"

class IShowHost : public IAsk {
 public:
  ~IShowHost() override = default;

  // A question box (icon Question, Yes and No) unless the host asks otherwise.
  bool AskYesNo(const std::string& question) override {
    return MessageBox(question, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
  }

  // A modal box with caption "zorvik3"; the text is bytes as the show has them.
  virtual MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
  virtual void SetDocumentTitle(const std::string& title) = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  // The show has drawn into its surface; `dirty` is the part that changed
  // (may be empty). Shows it now; must not call back into the show.
  virtual void Present(const DrawSurface::Rect& dirty) = 0;
  // Sets the view's timer with this number and period; returns its identifier.
  virtual uint32_t SetTimer(uint32_t id, uint32_t periodMs) = 0;
  virtual void KillTimer(uint32_t id) = 0;
  // The open dialog for list files; false when cancelled.
  virtual bool ChooseListFile(std::string* path) = 0;
  virtual bool ViewHasFocus() = 0;
  // Moves the pointer to (x, y) of the view's client area.
  virtual void MovePointerInView(int x, int y) = 0;
  // ESC down, or pressed since the previous query.
  virtual bool EscapePressed() = 0;
  // PAUSE down, or its toggle on.
  virtual bool PauseActive() = 0;
  // Turns the PAUSE toggle off: presses made while no run went are no pause.
  virtual void ForgetPause() {}
  // First pane of the status bar.
  virtual void SetStatusBarText(const std::string& text) = 0;
  // Milliseconds of a steady clock.
  virtual uint64_t TickCount() = 0;
  // Waits during the intro without handling other input.
  virtual void IntroPause(uint32_t ms) = 0;
};

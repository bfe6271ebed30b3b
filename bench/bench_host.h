// The show's surroundings for the benchmarks: no window and no message boxes
// (every box counts as confirmed), a repaint paints the show's surface at once,
// the clock is a steady clock.
#pragma once

#include <cstdint>
#include <string>

#include "show/show_host.h"

class ShowCore;

class BenchHost : public IShowHost {
 public:
  void Attach(ShowCore* show) { m_show = show; }
  int MessageBoxes() const { return m_boxes; }

  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  void SetDocumentTitle(const std::string&) override {}
  void AddToRecentFileList(const std::string&) override {}
  void Repaint() override;
  uint32_t SetTimer(uint32_t id, uint32_t) override { return id; }
  void KillTimer(uint32_t) override {}
  bool ChooseListFile(std::string*) override { return false; }
  bool ViewHasFocus() override { return false; }
  int ViewScreenTop() override { return 0; }
  void SetCursorPos(int, int) override {}
  bool EscapePressed() override { return false; }
  bool PauseActive() override { return false; }
  void SetStatusBarText(const std::string&) override {}
  uint64_t TickCount() override;
  void IntroPause(uint32_t) override {}

 private:
  ShowCore* m_show = nullptr;
  int m_boxes = 0;
};

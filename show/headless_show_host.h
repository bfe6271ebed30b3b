// The show's surroundings without a window: a repaint draws into the show's
// surface at once, every question counts as confirmed, nothing else outside
// the show exists (no title, no recent list, no timer, no keys, no focus).
// The export and the benchmarks build on it; MessageBox says where a message
// goes.
#pragma once

#include <cstdint>
#include <string>

#include "show/show_host.h"

class ShowCore;

class HeadlessShowHost : public IShowHost {
 public:
  void Attach(ShowCore* show) { m_show = show; }

  MsgResult MessageBox(const std::string&, MsgIcon, MsgButtons buttons) override {
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
  }
  void SetDocumentTitle(const std::string&) override {}
  void AddToRecentFileList(const std::string&) override {}
  void Repaint() override;
  uint32_t SetTimer(uint32_t id, uint32_t) override { return id; }
  void KillTimer(uint32_t) override {}
  bool ChooseListFile(std::string*) override { return false; }
  bool ViewHasFocus() override { return false; }
  void MovePointerInView(int, int) override {}
  bool EscapePressed() override { return false; }
  bool PauseActive() override { return false; }
  void SetStatusBarText(const std::string&) override {}
  uint64_t TickCount() override;
  void IntroPause(uint32_t) override {}

 protected:
  ShowCore* m_show = nullptr;
};

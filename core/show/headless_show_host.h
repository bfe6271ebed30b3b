// The show's surroundings without a window: what the show draws stays in its
// surface, every question counts as confirmed, nothing else outside the show
// exists (no title, no recent list, no timer, no keys, no focus).
// The export and the benchmarks build on it; MessageBox says where a message
// goes.
#pragma once

#include <cstdint>
#include <string>

#include "show/show_host.h"

class HeadlessShowHost : public IShowHost {
 public:
  MsgResult MessageBox(const std::string&, MsgIcon, MsgButtons buttons) override {
    return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
  }
  void SetDocumentTitle(const std::string&) override {}
  void AddToRecentFileList(const std::string&) override {}
  void Present(const DrawSurface::Rect&) override {}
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
};

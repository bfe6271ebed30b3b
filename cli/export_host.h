// The show's surroundings for the export: no window, messages on stderr (one
// line each, answered as confirmed), frames written as numbered PNG files.
#pragma once

#include <string>

#include "show/show_host.h"

class ShowCore;

class ExportHost : public IShowHost {
 public:
  explicit ExportHost(std::string outDir) : m_outDir(std::move(outDir)) {}
  void Attach(ShowCore* show) { m_show = show; }
  // Writes the client area as OUTDIR/frame-NNNNN.png; false (with a message
  // on stderr) when the file cannot be written.
  bool WriteFrame();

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
  std::string m_outDir;
  ShowCore* m_show = nullptr;
  int m_frame = 0;
};

// The show's surroundings for the export: no window, messages on stderr (one
// line each, answered as confirmed), frames written as numbered PNG files.
#pragma once

#include <string>

#include "base/draw_surface.h"
#include "show/headless_show_host.h"

class ExportHost : public HeadlessShowHost {
 public:
  explicit ExportHost(std::string outDir) : m_outDir(std::move(outDir)) {}
  // Writes the show's surface as OUTDIR/frame-NNNNN.png; false (with a
  // message on stderr) when the file cannot be written.
  bool WriteFrame(const DrawSurface& s);

  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override;

 private:
  std::string m_outDir;
  int m_frame = 0;
};

#include "cli/export_host.h"

#include <cstdio>

#include "imaging/png_writer.h"

MsgResult ExportHost::MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  std::string line = text;
  for (char& ch : line)
    if (ch == '\n' || ch == '\r') ch = ' ';
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "%s\n", line.c_str());
  return HeadlessShowHost::MessageBox(text, icon, buttons);
}

bool ExportHost::WriteFrame(const DrawSurface& s) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05d.png", m_frame++);
  const std::string path = m_outDir + name;
  // The surface's rows go to the encoder where they lie.
  if (WritePngRgbRows(path, s.Bits(), s.Width(), s.Height(), static_cast<size_t>(s.Stride()),
                      PngCompression::Fast))
    return true;
  std::fprintf(stderr, "zorvik3-cli: %s: cannot write frame\n", path.c_str());
  return false;
}

#include "cli/export_host.h"

#include <cstdio>
#include <vector>

#include "imaging/png_writer.h"
#include "show/show_core.h"

MsgResult ExportHost::MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  std::string line = text;
  for (char& ch : line)
    if (ch == '\n' || ch == '\r') ch = ' ';
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "%s\n", line.c_str());
  return HeadlessShowHost::MessageBox(text, icon, buttons);
}

bool ExportHost::WriteFrame() {
  const DrawSurface& s = m_show->Surface();
  std::vector<uint8_t> rgb(static_cast<size_t>(s.Width()) * s.Height() * 3);
  for (int y = 0; y < s.Height(); ++y)
    std::copy(s.Pixel(0, y), s.Pixel(0, y) + static_cast<size_t>(s.Width()) * 3,
              rgb.begin() + static_cast<size_t>(y) * s.Width() * 3);
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05d.png", m_frame++);
  const std::string path = m_outDir + name;
  if (WritePngRgb(path, rgb.data(), s.Width(), s.Height())) return true;
  std::fprintf(stderr, "zorvik3-cli: %s: cannot write frame\n", path.c_str());
  return false;
}

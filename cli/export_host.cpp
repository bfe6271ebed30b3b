#include "cli/export_host.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "imaging/png_writer.h"
#include "show/show_core.h"

MsgResult ExportHost::MessageBox(const std::string& text, MsgIcon, MsgButtons buttons) {
  std::string line = text;
  for (char& ch : line)
    if (ch == '\n' || ch == '\r') ch = ' ';
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "%s\n", line.c_str());
  return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

void ExportHost::Repaint() {
  if (m_show) m_show->OnDraw();
}

uint64_t ExportHost::TickCount() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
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

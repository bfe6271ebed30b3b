// The show's surroundings for the benchmarks: no window, and message boxes
// only counted (every box counts as confirmed).
#pragma once

#include "show/headless_show_host.h"

class BenchHost : public HeadlessShowHost {
 public:
  int MessageBoxes() const { return m_boxes; }
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
    ++m_boxes;
    return HeadlessShowHost::MessageBox(text, icon, buttons);
  }

 private:
  int m_boxes = 0;
};

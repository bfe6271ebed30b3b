// The show's surroundings for the export: no window, messages on stderr (one
// line each, answered as confirmed).
#pragma once

#include <string>

#include "show/headless_show_host.h"

class ExportHost : public HeadlessShowHost {
 public:
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
};

/*
 * Prints messages to stderr and leaves the answer to the base class.
 */
#include "cli/export_host.h"

#include <cstdio>

MsgResult ExportHost::MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  std::string line = text;
  for (char& ch : line)
    if (ch == '\n' || ch == '\r') ch = ' ';
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "%s\n", line.c_str());
  // The base gets the unflattened text.
  return HeadlessShowHost::MessageBox(text, icon, buttons);
}

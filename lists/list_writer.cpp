/*
 * Builds picture-list texts in memory, a header followed by an info line and a path line per
 * entry, and writes finished text by replacing the file atomically.
 */
#include "lists/list_file.h"

#include "settings/atomic_file.h"

namespace {

// Process-wide: once set, it is passed to every later write until cleared.
bool s_writeFault = false;

constexpr char kHeaderLine[] = "#EXTZVL\r\n";
constexpr char kNoRegionInfoLine[] = "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n";

}  // namespace

// Any failed replacement is reported as CannotCreate, whatever the cause.
ListWriteStatus WriteListText(const std::string& file, const std::string& text) {
  return ReplaceFileAtomically(file, text, s_writeFault) ? ListWriteStatus::Ok : ListWriteStatus::CannotCreate;
}

// No entries still yield the header line.
std::string ManagerListText(const std::vector<ManagerListEntry>& entries) {
  std::string text = kHeaderLine;
  for (const ManagerListEntry& e : entries) {
    text += FormatManagerInfo(e.record, e.comment);
    text += "\r\n";
    text += e.path;
    text += "\r\n";
  }
  return text;
}

std::string QuickImportListText(const std::vector<std::string>& paths) {
  std::string text = kHeaderLine;
  for (const std::string& path : paths) {
    text += kNoRegionInfoLine;
    text += path;
    text += "\r\n";
  }
  return text;
}

void SetListWriteFaultForTesting(bool fail) {
  s_writeFault = fail;
}

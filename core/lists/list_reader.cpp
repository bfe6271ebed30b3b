#include "lists/list_file.h"

#include <cstring>

#include "base/ascii.h"
#include "base/file_bytes.h"

namespace {

constexpr char kHeader[] = "#EXTZVL";

// Takes the line starting at *pos, without its line end ("\n" or "\r\n").
// Returns whether the line had a line end.
bool TakeLine(const std::string& bytes, size_t* pos, std::string* line) {
  const size_t lf = bytes.find('\n', *pos);
  if (lf == std::string::npos) {
    line->assign(bytes, *pos, std::string::npos);
    *pos = bytes.size();
    return false;
  }
  const size_t end = (lf > *pos && bytes[lf - 1] == '\r') ? lf - 1 : lf;
  line->assign(bytes, *pos, end - *pos);
  *pos = lf + 1;
  return true;
}

bool IsHeader(const std::string& line) {
  return EqualsIgnoringAsciiCase(line, kHeader);
}

}  // namespace

ListReadStatus ParsePictureList(const std::string& bytes, std::vector<ListEntry>* entries) {
  size_t pos = 0;
  std::string header;
  if (!TakeLine(bytes, &pos, &header) || !IsHeader(header)) return ListReadStatus::NotAList;
  // Lines go strictly in pairs; nothing is skipped or checked, as the format
  // has no other kind of line.
  std::vector<ListEntry> read;
  while (pos < bytes.size()) {
    ListEntry entry;
    TakeLine(bytes, &pos, &entry.infoLine);
    if (pos >= bytes.size()) break;  // an info line without its path line
    TakeLine(bytes, &pos, &entry.path);
    read.push_back(std::move(entry));
  }
  entries->swap(read);
  return ListReadStatus::Ok;
}

ListReadStatus ReadPictureList(const std::string& file, std::vector<ListEntry>* entries) {
  std::string bytes;
  if (ReadWholeFile(file, &bytes) != FileReadStatus::Ok) return ListReadStatus::CannotOpen;
  return ParsePictureList(bytes, entries);
}

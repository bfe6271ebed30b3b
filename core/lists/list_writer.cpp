/*
 * Turns entries into list text and hands it over for replacing the file in one call. Each of the
 * three list writers checks every entry for line ends before WriteListText runs, so a refused list
 * leaves the file alone. The text builders do not check, so code that calls them directly has to
 * use HasLineEnd or FlattenLineEnds itself.
 */
#include "lists/list_file.h"

#include "base/atomic_file.h"

namespace {

constexpr char kHeaderLine[] = "#EXTZVL\r\n";
// The -1 in first place makes ParseViewRegion report no region. Nothing follows the "]", so
// ParseManagerInfo reads an empty comment.
constexpr char kNoRegionInfoLine[] = "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n";

}  // namespace

ListWriteStatus WriteListText(const std::string& file, const std::string& text) {
  return ReplaceFileAtomically(file, text) ? ListWriteStatus::Ok : ListWriteStatus::CannotCreate;
}

bool HasLineEnd(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

std::string FlattenLineEnds(const std::string& text) {
  std::string flat;
  flat.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Only the CR is skipped here; the LF after it then adds the blank, so "a\r\nb\rc" becomes "a
    // b c".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one break
    flat += (c == '\r' || c == '\n') ? ' ' : c;
  }
  return flat;
}

ListWriteStatus WriteManagerList(const std::string& file, const std::vector<ManagerListEntry>& entries,
                                 std::string* offending) {
  for (const ManagerListEntry& e : entries) {
    if (HasLineEnd(e.path) || HasLineEnd(e.comment)) {
      // The path identifies the entry even when the line end is in its comment.
      if (offending) *offending = e.path;
      return ListWriteStatus::LineEnd;
    }
  }
  return WriteListText(file, ManagerListText(entries));
}

ListWriteStatus WriteQuickImportList(const std::string& file, const std::vector<std::string>& paths,
                                     std::string* offending) {
  for (const std::string& path : paths) {
    if (HasLineEnd(path)) {
      if (offending) *offending = path;
      return ListWriteStatus::LineEnd;
    }
  }
  return WriteListText(file, QuickImportListText(paths));
}

ListWriteStatus WriteListEntries(const std::string& file, const std::vector<ListEntry>& entries,
                                 std::string* offending) {
  // Text is gathered while the entries are checked, which is harmless because it stays in memory
  // until the loop has passed them all.
  std::string text = kHeaderLine;
  for (const ListEntry& e : entries) {
    if (HasLineEnd(e.infoLine) || HasLineEnd(e.path)) {
      if (offending) *offending = e.path;
      return ListWriteStatus::LineEnd;
    }
    text += e.infoLine + "\r\n" + e.path + "\r\n";
  }
  return WriteListText(file, text);
}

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

/*
 * Converts between the bracketed numbers of an info line and a RegionRecord. Both parsers fill an
 * array with defaults, let ScanRegionNumbers overwrite what it can read, and map it by position,
 * so FromNumbers and FormatManagerInfo must keep the same order. ParseViewRegion accepts all or
 * nothing, while ParseManagerInfo keeps a partial record.
 */
#include "lists/list_file.h"

#include <cstdio>

#include "base/decimal_int.h"

namespace {

RegionRecord FromNumbers(const int n[8]) {
  RegionRecord r;
  r.selLeft = n[0];
  r.selTop = n[1];
  r.selRight = n[2];
  r.selBottom = n[3];
  r.offsetX = n[4];
  r.offsetY = n[5];
  r.fitWidth = n[6];
  r.fitHeight = n[7];
  return r;
}

}  // namespace

int ScanRegionNumbers(const std::string& text, int numbers[8]) {
  size_t pos = 0;
  for (int i = 0; i < 8; ++i) {
    // The blank after the fourth comma needs no rule of its own: white space
    // before any number is skipped.
    if (i > 0) {
      // A blank before a comma ends the scan: "5,6 ,7" returns 2.
      if (pos >= text.size() || text[pos] != ',') return i;
      ++pos;
    }
    if (!ScanDecimalInt(text, &pos, &numbers[i])) return i;
  }
  return 8;
}

bool ParseViewRegion(const std::string& infoLine, RegionRecord* out) {
  const size_t open = infoLine.find('[');
  const size_t close = infoLine.find(']');
  std::string inside;
  if (open != std::string::npos && close != std::string::npos && open < close) {
    // Without a proper bracket pair the text stays empty, so the scan returns 0 and the region is
    // refused.
    inside = infoLine.substr(open + 1, close - open - 1);
  }
  int n[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  const bool ok = ScanRegionNumbers(inside, n) == 8 && n[0] >= 0 && n[6] > 0 && n[7] > 0;
  *out = ok ? FromNumbers(n) : RegionRecord{};
  return ok;
}

void ParseManagerInfo(const std::string& infoLine, int previewWidth, int previewHeight, RegionRecord* record,
                      std::string* comment) {
  const size_t close = infoLine.find(']');
  comment->clear();
  // For a line ending in "]", close + 2 is past the size and substr would throw; equal to the size
  // it yields an empty comment.
  if (close != std::string::npos && close + 2 <= infoLine.size()) *comment = infoLine.substr(close + 2);
  int n[8] = {0, 0, previewWidth, previewHeight, -1, -1, -1, -1};
  const size_t open = infoLine.find('[');
  // No cut at "]" is needed, as the scan stops there: "[5,6]" keeps the preview size as right and
  // bottom.
  if (open != std::string::npos) ScanRegionNumbers(infoLine.substr(open + 1), n);
  *record = FromNumbers(n);
}

std::string FormatManagerInfo(const RegionRecord& r, const std::string& comment) {
  // Eight numbers of at most 11 characters, 20 fixed ones and the terminator make 109 bytes; the
  // comment is appended outside the buffer.
  char head[160];
  std::snprintf(head, sizeof head, "#EXTINF: [%d,%d,%d,%d, %d,%d,%d,%d] ", r.selLeft, r.selTop, r.selRight, r.selBottom,
                r.offsetX, r.offsetY, r.fitWidth, r.fitHeight);
  return head + comment;
}

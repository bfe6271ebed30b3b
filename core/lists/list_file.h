// Picture lists: the header line "#EXTZVL", then two lines per picture, an
// info line "#EXTINF: [eight numbers] comment" and the picture's path. Bytes
// are kept as they are (no encoding, no escaping); readers accept CR LF and
// LF, writers write CR LF. Failures are reported as status values.
#pragma once

#include <string>
#include <vector>

// Which part of a picture is shown, in pixels of the manager's preview area:
// the selected rectangle, then where and how large the fitted picture lay in
// the preview. -1 means "not set"; all -1 means the whole picture.
struct RegionRecord {
  int selLeft = -1, selTop = -1, selRight = -1, selBottom = -1;
  int offsetX = -1, offsetY = -1, fitWidth = -1, fitHeight = -1;
};

inline bool operator==(const RegionRecord& a, const RegionRecord& b) {
  return a.selLeft == b.selLeft && a.selTop == b.selTop && a.selRight == b.selRight && a.selBottom == b.selBottom &&
         a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.fitWidth == b.fitWidth && a.fitHeight == b.fitHeight;
}

// An entry as the show reads it: both lines without their line ends.
struct ListEntry {
  std::string infoLine;
  std::string path;
};

inline bool operator==(const ListEntry& a, const ListEntry& b) {
  return a.infoLine == b.infoLine && a.path == b.path;
}

// An entry as the list manager holds it.
struct ManagerListEntry {
  RegionRecord record;
  std::string comment;
  std::string path;
};

// ---- Reading ----

enum class ListReadStatus { Ok, CannotOpen, NotAList };

// Reads the list in `file`. Only regular files are opened (a FIFO or device
// never blocks the reader). On Ok `entries` is replaced by the list's entries;
// on any other status it is left untouched. Lines of any length are read whole;
// a last info line without its path line is dropped.
ListReadStatus ReadPictureList(const std::string& file, std::vector<ListEntry>* entries);

// The same rules applied to bytes already in memory (never CannotOpen).
ListReadStatus ParsePictureList(const std::string& bytes, std::vector<ListEntry>* entries);

// ---- Region record in an info line ----

// Reads up to eight numbers like sscanf with "%d,%d,%d,%d, %d,%d,%d,%d": white
// space may precede each number, each comma must follow its number directly.
// Stops at the first misfit; numbers not read keep their values. Values beyond
// 32 bits saturate. Returns how many numbers were read (0 to 8).
int ScanRegionNumbers(const std::string& text, int numbers[8]);

// The show's rule: reads the text between the first "[" and the first "]".
// True only when all eight numbers were read, selLeft >= 0 and the fitted size
// is positive; then *out holds them, otherwise *out is reset to "no region".
bool ParseViewRegion(const std::string& infoLine, RegionRecord* out);

// The manager's rule: the comment starts at the second character after the
// first "]" (the writers put one blank there); the record is read after the
// first "[" with the defaults 0, 0, previewWidth, previewHeight for the
// selection and -1 for the placement numbers.
void ParseManagerInfo(const std::string& infoLine, int previewWidth, int previewHeight, RegionRecord* record,
                      std::string* comment);

// "#EXTINF: [%d,%d,%d,%d, %d,%d,%d,%d] " followed by the comment, unchanged.
std::string FormatManagerInfo(const RegionRecord& r, const std::string& comment);

// ---- Writing ----

// LineEnd: a path or comment holds a line end, which would split its entry's
// line in two and shift every later pair; nothing was written.
enum class ListWriteStatus { Ok, CannotCreate, LineEnd };

// Whether `text` holds a CR or LF.
bool HasLineEnd(const std::string& text);
// Every line break (CR LF, LF or CR) becomes one blank.
std::string FlattenLineEnds(const std::string& text);

// Replaces `file` with `text` (see settings/atomic_file.h: atomically, or in
// place where the directory takes no new files): on failure the old file stays
// byte for byte and CannotCreate is returned.
ListWriteStatus WriteListText(const std::string& file, const std::string& text);

// The two writers. An entry with a line end refuses the whole write before
// the file is touched; `offending` (may be null) then gets its path.
ListWriteStatus WriteManagerList(const std::string& file, const std::vector<ManagerListEntry>& entries,
                                 std::string* offending = nullptr);
ListWriteStatus WriteQuickImportList(const std::string& file, const std::vector<std::string>& paths,
                                     std::string* offending = nullptr);
// Entries as the show holds them, each info line and path as it stands.
ListWriteStatus WriteListEntries(const std::string& file, const std::vector<ListEntry>& entries,
                                 std::string* offending = nullptr);

// Whole list texts of the two writers, with CR LF line ends.
std::string ManagerListText(const std::vector<ManagerListEntry>& entries);
std::string QuickImportListText(const std::vector<std::string>& paths);

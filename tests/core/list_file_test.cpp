// Picture-list files: reading, the region record in info lines, writing.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/directory_listing.h"
#include "base/file_bytes.h"
#include "lists/list_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_seams_guard.h"

// Readable failure messages; found by argument-dependent lookup.
static void PrintTo(const ListEntry& e, std::ostream* os) {
  *os << "{" << e.infoLine << " | " << e.path << "}";
}

// Groups the numbers as an info line does, four, a blank, four, so a failing record can be held
// directly against the text it came from.
static void PrintTo(const RegionRecord& r, std::ostream* os) {
  *os << "[" << r.selLeft << "," << r.selTop << "," << r.selRight << "," << r.selBottom << ", " << r.offsetX << ","
      << r.offsetY << "," << r.fitWidth << "," << r.fitHeight << "]";
}

namespace {

// Keeps NUL bytes inside the text, where a string built from the bare literal would end at the
// first one. `size` counts them and must not exceed the literal.
std::string Bytes(const char* text, size_t size) {
  return std::string(text, size);
}

// Order as in the file: selection left, top, right, bottom, then offset x and y, then fitted width
// and height.
RegionRecord Record(int a, int b, int c, int d, int e, int f, int g, int h) {
  return RegionRecord{a, b, c, d, e, f, g, h};
}

// Content put into the output before a read, so a test can tell entries left alone from entries
// cleared.
const std::vector<ListEntry> kSentinel = {{"alt", "alt.jpg"}};

// ---- Reading ----

TEST(ListFileHeader, OnlyTheExactHeaderLineOpensAList) {
  // Letter case does not matter, but the line has to end in LF with at most one CR before it; a
  // header that simply stops at the end of the file is refused. The case with the NUL counts 7 + 1
  // + 1 = 9 bytes.
  const struct {
    std::string bytes;
    ListReadStatus status;
  } cases[] = {
      {"#EXTZVL\r\n", ListReadStatus::Ok},
      {"#EXTZVL\n", ListReadStatus::Ok},
      {"#extzvl\r\n", ListReadStatus::Ok},
      {"#ExtZvl\n", ListReadStatus::Ok},
      {"#EXTZVL \r\n", ListReadStatus::NotAList},
      {"#EXTZVL", ListReadStatus::NotAList},
      {"#EXTZVL\r", ListReadStatus::NotAList},
      {"#EXTZVL\r\r\n", ListReadStatus::NotAList},
      {" #EXTZVL\n", ListReadStatus::NotAList},
      {"\n#EXTZVL\n", ListReadStatus::NotAList},
      {"", ListReadStatus::NotAList},
      {"#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\nbild.jpg\n", ListReadStatus::NotAList},
      {Bytes("#EXTZVL\0\n", 9), ListReadStatus::NotAList},
  };
  TestDir dir;
  const std::string file = dir.File("liste.zvl");
  for (const auto& c : cases) {
    WriteBytes(file, c.bytes);
    std::vector<ListEntry> entries = kSentinel;
    EXPECT_EQ(ReadPictureList(file, &entries), c.status) << "\"" << c.bytes << "\"";
    // A valid header without entries empties the vector, while a refused file leaves it as it was.
    EXPECT_EQ(entries, c.status == ListReadStatus::Ok ? std::vector<ListEntry>{} : kSentinel) << c.bytes;
  }
}

TEST(ListFileRead, LinesGoStrictlyInPairs) {
  // After the header the lines alternate between info and path, whatever they contain: an empty
  // line counts, and a second header line becomes an info line. An info line without a path is
  // dropped at the end. Only one CR before the LF belongs to the line end, so "/a/1.jpg\r\r\n"
  // keeps its first CR.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<ListEntry> entries;
  } cases[] = {
      {"CR LF", "#EXTZVL\r\nI1\r\n/a/1.jpg\r\nI2\r\n/a/2.jpg\r\n", {{"I1", "/a/1.jpg"}, {"I2", "/a/2.jpg"}}},
      {"LF", "#EXTZVL\nI1\n/a/1.jpg\nI2\n/a/2.jpg\n", {{"I1", "/a/1.jpg"}, {"I2", "/a/2.jpg"}}},
      {"mixed", "#EXTZVL\r\nI1\n/a/1.jpg\r\nI2\r\n/a/2.jpg\n", {{"I1", "/a/1.jpg"}, {"I2", "/a/2.jpg"}}},
      {"last path without line end", "#EXTZVL\nI1\n/a/1.jpg", {{"I1", "/a/1.jpg"}}},
      {"last info without path", "#EXTZVL\nI1\n/a/1.jpg\nI2\n", {{"I1", "/a/1.jpg"}}},
      {"last info without path or end", "#EXTZVL\nI1\n/a/1.jpg\nI2", {{"I1", "/a/1.jpg"}}},
      {"blank and foreign lines in turn", "#EXTZVL\n\n/a/1.jpg\n#EXTZVL\nx\n", {{"", "/a/1.jpg"}, {"#EXTZVL", "x"}}},
      {"empty path line", "#EXTZVL\nI1\n\n", {{"I1", ""}}},
      {"CR inside a line", "#EXTZVL\nI\r1\n/a/1.jpg\r\r\n", {{"I\r1", "/a/1.jpg\r"}}},
      {"NUL bytes kept", Bytes("#EXTZVL\nI\0\n/a\0b.jpg\n", 20), {{Bytes("I\0", 2), Bytes("/a\0b.jpg", 8)}}},
  };
  TestDir dir;
  const std::string file = dir.File("liste.zvl");
  for (const auto& c : cases) {
    WriteBytes(file, c.bytes);
    std::vector<ListEntry> entries = kSentinel;
    EXPECT_EQ(ReadPictureList(file, &entries), ListReadStatus::Ok) << c.name;
    EXPECT_EQ(entries, c.entries) << c.name;
  }
}

// Both lines exceed 102400 characters. A reader with a fixed line buffer would split them and so
// shift all the pairs behind them.
TEST(ListFileRead, LongLinesAreReadWhole) {
  const std::string info = "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] " + std::string(100 * 1024, 'k');
  const std::string path = "/bilder/" + std::string(100 * 1024, 'p') + ".jpg";
  TestDir dir;
  const std::string file = dir.File("lang.zvl");
  // The last path has no line end, so the end of the file has to close it even after lines of this
  // length.
  WriteBytes(file, "#EXTZVL\r\n" + info + "\r\n" + path + "\r\nI2\r\nzwei.jpg");
  std::vector<ListEntry> entries;
  ASSERT_EQ(ReadPictureList(file, &entries), ListReadStatus::Ok);
  EXPECT_EQ(entries, (std::vector<ListEntry>{{info, path}, {"I2", "zwei.jpg"}}));
}

// Covers a missing file, a directory, a FIFO and an empty name. Nobody writes to the FIFO, so an
// ordinary blocking open would hang the test instead of failing it.
TEST(ListFileRead, FilesThatCannotBeOpenedLeaveTheEntries) {
  TestDir dir;
  const std::string fifo = dir.File("fifo.zvl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& file : {dir.File("fehlt.zvl"), dir.Path(), fifo, std::string()}) {
    std::vector<ListEntry> entries = kSentinel;
    EXPECT_EQ(ReadPictureList(file, &entries), ListReadStatus::CannotOpen) << file;
    EXPECT_EQ(entries, kSentinel);
  }
}

// ---- Region record ----

TEST(ListFileRegion, ScanReadsLikeSscanf) {
  // The count tells how many leading numbers were stored. Blanks may stand before a number but not
  // before a comma, so "1 ,2" yields 1. Values beyond the int range are clamped: 99999999999
  // becomes INT_MAX.
  const struct {
    const char* text;
    int count;
    std::vector<int> numbers;
  } cases[] = {
      {"", 0, {100, 101, 102, 103, 104, 105, 106, 107}},
      {"1,2,3,4, 5,6,7,8", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"1,2,3,4,5,6,7,8]", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"1,2,3,4, \t  5,6,7,8", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {" 1, 2,\t3,4,5, 6,7, 8", 8, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"+5,-6,007", 3, {5, -6, 7, 103, 104, 105, 106, 107}},
      {"1,2,3", 3, {1, 2, 3, 103, 104, 105, 106, 107}},
      {"1,2,x,4", 2, {1, 2, 102, 103, 104, 105, 106, 107}},
      {"1 ,2", 1, {1, 101, 102, 103, 104, 105, 106, 107}},
      {"1,,2", 1, {1, 101, 102, 103, 104, 105, 106, 107}},
      {"-,1", 0, {100, 101, 102, 103, 104, 105, 106, 107}},
      {"99999999999,-99999999999,2147483647,-2147483648", 4, {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 104, 105, 106, 107}},
  };
  for (const auto& c : cases) {
    // Different start values show which slots the scan left untouched: after "1,2,3" the last five
    // still read 103 to 107.
    int numbers[8] = {100, 101, 102, 103, 104, 105, 106, 107};
    EXPECT_EQ(ScanRegionNumbers(c.text, numbers), c.count) << c.text;
    EXPECT_EQ(std::vector<int>(numbers, numbers + 8), c.numbers) << c.text;
  }
}

TEST(ListFileRegion, ViewRuleNeedsEightNumbersAndAFittedSize) {
  // Accepted are eight numbers closed by "]", with fitted width and height above zero. A selection
  // of four times -1 is refused even when a fitted size follows, and so is a line whose first "]"
  // comes before the "[".
  const struct {
    const char* line;
    bool ok;
    RegionRecord record;
  } cases[] = {
      {"#EXTINF: [1,2,3,4, 5,6,7,8] Urlaub", true, Record(1, 2, 3, 4, 5, 6, 7, 8)},
      {"#EXTINF: [0,0,10,10, -3,-4,100,50]", true, Record(0, 0, 10, 10, -3, -4, 100, 50)},
      {"#EXTINF: [1,2,3,4,5,6,7,8]", true, Record(1, 2, 3, 4, 5, 6, 7, 8)},
      {"#EXTINF: [1,2,3,4,    5,6,7,8 ] ]", true, Record(1, 2, 3, 4, 5, 6, 7, 8)},
      {"#EXTINF: [1,2,3,4, 5,6,7,8] [9,9,9,9, 9,9,9,9]", true, Record(1, 2, 3, 4, 5, 6, 7, 8)},
      {"#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]", false, RegionRecord{}},
      {"#EXTINF: [-1,-1,-1,-1, 5,6,7,8]", false, RegionRecord{}},
      {"#EXTINF: [1,2,3,4, 5,6,0,8]", false, RegionRecord{}},
      {"#EXTINF: [1,2,3,4, 5,6,7,-8]", false, RegionRecord{}},
      {"#EXTINF: [1,2,3,4, 5,6,7]", false, RegionRecord{}},
      {"#EXTINF: [1 ,2,3,4, 5,6,7,8]", false, RegionRecord{}},
      {"#EXTINF: [1,2,3,4, 5,6,7,8", false, RegionRecord{}},
      {"#EXTINF: ] [1,2,3,4, 5,6,7,8]", false, RegionRecord{}},
      {"", false, RegionRecord{}},
  };
  for (const auto& c : cases) {
    // Starts with a record that the rule itself would accept, so the test notices if a refusal
    // leaves the old numbers instead of resetting them.
    RegionRecord record = Record(9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(ParseViewRegion(c.line, &record), c.ok) << c.line;
    EXPECT_EQ(record, c.record) << c.line;
  }
}

TEST(ListFileRegion, ManagerRuleSplitsCommentAndRecord) {
  // The comment starts two characters behind the first "]", whatever the skipped one is: "]Urlaub"
  // gives "rlaub". Later brackets belong to the comment. Numbers that are missing take defaults,
  // 0, 0, width and height for the selection and -1 for the rest, so "[10,20]" becomes 10, 20,
  // 640, 480, -1, -1, -1, -1.
  const struct {
    const char* line;
    RegionRecord record;
    const char* comment;
  } cases[] = {
      {"#EXTINF: [1,2,3,4, 5,6,7,8] Urlaub 2023", Record(1, 2, 3, 4, 5, 6, 7, 8), "Urlaub 2023"},
      {"#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]", Record(-1, -1, -1, -1, -1, -1, -1, -1), ""},
      {"#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] ", Record(-1, -1, -1, -1, -1, -1, -1, -1), ""},
      {"#EXTINF: [1,2,3,4, 5,6,7,8]Urlaub", Record(1, 2, 3, 4, 5, 6, 7, 8), "rlaub"},
      {"#EXTINF: [1,2,3,4, 5,6,7,8] a]b [c]", Record(1, 2, 3, 4, 5, 6, 7, 8), "a]b [c]"},
      {"#EXTINF: [1,2,3,4,5,6,7,8]  zwei Blanks", Record(1, 2, 3, 4, 5, 6, 7, 8), " zwei Blanks"},
      {"#EXTINF: [10,20] x", Record(10, 20, 640, 480, -1, -1, -1, -1), "x"},
      {"#EXTINF: [1,2,3,4,   5,6] x", Record(1, 2, 3, 4, 5, 6, -1, -1), "x"},
      {"#EXTINF: [] x", Record(0, 0, 640, 480, -1, -1, -1, -1), "x"},
      {"Nur Text", Record(0, 0, 640, 480, -1, -1, -1, -1), ""},
      {"", Record(0, 0, 640, 480, -1, -1, -1, -1), ""},
  };
  for (const auto& c : cases) {
    RegionRecord record;
    // Not empty, so that a line without a comment has to clear it actively.
    std::string comment = "alt";
    ParseManagerInfo(c.line, 640, 480, &record, &comment);
    EXPECT_EQ(record, c.record) << c.line;
    EXPECT_EQ(comment, c.comment) << c.line;
  }
}

// ---- Writing ----

TEST(ListFileWrite, WritersProduceTheirFormats) {
  // The percent sign must come through unchanged, which would go wrong if the comment were ever
  // used as a format string.
  EXPECT_EQ(FormatManagerInfo(Record(1, 2, 3, 4, -5, 6, 7, 8), "50% [x]"), "#EXTINF: [1,2,3,4, -5,6,7,8] 50% [x]");
  EXPECT_EQ(ManagerListText({}), "#EXTZVL\r\n");
  // With an empty comment the blank behind "]" is still written; the quick import's line below
  // ends right at the bracket.
  EXPECT_EQ(ManagerListText({{RegionRecord{}, "", "/b/1.jpg"}, {Record(0, 0, 9, 9, 1, 2, 3, 4), "Hallo", "2.png"}}),
            "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\n/b/1.jpg\r\n"
            "#EXTINF: [0,0,9,9, 1,2,3,4] Hallo\r\n2.png\r\n");
  EXPECT_EQ(QuickImportListText({"/b/1.jpg", "/b/%s.png"}),
            "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n/b/1.jpg\r\n"
            "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n/b/%s.png\r\n");

  // The quick import's info line: no comment, no region, by both rules.
  std::vector<ListEntry> entries;
  // Parses the text straight from memory, so the check needs no file.
  ASSERT_EQ(ParsePictureList(QuickImportListText({"a.jpg"}), &entries), ListReadStatus::Ok);
  ASSERT_EQ(entries.size(), 1u);
  RegionRecord record;
  std::string comment = "alt";
  // Eight numbers are present, but the -1 values mean no selection, so the view rule refuses while
  // the manager rule takes them as they are.
  EXPECT_FALSE(ParseViewRegion(entries[0].infoLine, &record));
  ParseManagerInfo(entries[0].infoLine, 640, 480, &record, &comment);
  EXPECT_EQ(record, RegionRecord{});
  EXPECT_EQ(comment, "");
}

TEST(ListFileWrite, LineBreaksFlattenToOneBlankEach) {
  // CR LF counts as one break, a lone CR or LF as one each. "\n\r" is therefore two breaks and
  // gives two blanks, and a break at the very end leaves a blank as well.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Eiffelturm\nParis 1889", "Eiffelturm Paris 1889"},
      {"a\r\nb", "a b"},
      {"a\rb", "a b"},
      {"a\n\nb", "a  b"},
      {"a\r\n\r\nb\n", "a  b "},
      {"\n\r", "  "},
      {"ohne", "ohne"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlattenLineEnds(c.in), c.out) << c.in;
    EXPECT_FALSE(HasLineEnd(FlattenLineEnds(c.in)));
  }
}

// A line end in any path or comment refuses the whole write: the old list
// stays byte for byte and the caller learns which entry it was.
TEST(ListFileWrite, WritersRefuseEntriesWithLineEnds) {
  TestDir dir;
  const std::string file = dir.File("liste.zvl");
  // Differs from anything the writers would produce here, so even a partial write would show in
  // the byte comparison.
  const std::string old = "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] alt\r\nalt.jpg\r\n";
  const struct {
    const char* path;
    const char* comment;
  } bad[] = {
      {"/b/Eiffel\nturm.jpg", ""}, {"/b/x.jpg\r", ""}, {"/b/ok.jpg", "Eiffelturm\nParis"}, {"/b/ok.jpg", "a\rb"}};
  // The bad entry comes second, behind a good one, so a writer that checked only while writing
  // would already have touched the file.
  for (const auto& b : bad) {
    WriteBytes(file, old);
    std::string offending;
    EXPECT_EQ(
        WriteManagerList(file, {{RegionRecord{}, "gut", "/b/1.jpg"}, {RegionRecord{}, b.comment, b.path}}, &offending),
        ListWriteStatus::LineEnd);
    // The path identifies the entry even when the line end stands in its comment.
    EXPECT_EQ(offending, b.path);
    EXPECT_EQ(ReadBytes(file), old);
    // The quick import has no comments, so the cases with a clean path have nothing to refuse
    // there.
    if (!HasLineEnd(b.path)) continue;
    offending.clear();
    EXPECT_EQ(WriteQuickImportList(file, {"/b/1.jpg", b.path}, &offending), ListWriteStatus::LineEnd);
    EXPECT_EQ(offending, b.path);
    EXPECT_EQ(ReadBytes(file), old);
  }
  // Leaves out the optional output for the offending entry, and the target is new: a refusal must
  // not create it.
  EXPECT_EQ(WriteQuickImportList(dir.File("neu.zvl"), {"a\nb.jpg"}), ListWriteStatus::LineEnd);
  EXPECT_FALSE(Exists(dir.File("neu.zvl")));

  // Clean entries go through both writers with their usual bytes.
  ASSERT_EQ(WriteManagerList(file, {{RegionRecord{}, "Paris 1889", "/b/1.jpg"}}), ListWriteStatus::Ok);
  EXPECT_EQ(ReadBytes(file), ManagerListText({{RegionRecord{}, "Paris 1889", "/b/1.jpg"}}));
  ASSERT_EQ(WriteQuickImportList(file, {"/b/1.jpg"}), ListWriteStatus::Ok);
  EXPECT_EQ(ReadBytes(file), QuickImportListText({"/b/1.jpg"}));
}

// Any byte but LF may stand in a path or a comment.
std::string RandomText(std::mt19937& random, size_t length) {
  std::string text(length, '\0');
  for (char& c : text) {
    // Keeps the low eight bits of each draw and draws again on LF. NUL, CR and brackets all occur.
    do c = static_cast<char>(random());
    while (c == '\n');
  }
  return text;
}

TEST(ListFileWrite, ManagerListReadsBackWhatever) {
  // A fixed seed makes every run test the same bytes, so a failing entry number can be reproduced.
  std::mt19937 random(20240501);
  std::vector<ManagerListEntry> written;
  // Clusters around 500 and goes far beyond, to catch limits on the line length. Seven lengths for
  // path and comment each give 49 combinations.
  const size_t lengths[] = {0, 1, 498, 499, 500, 501, 10000};
  for (size_t pathLength : lengths) {
    for (size_t commentLength : lengths) {
      RegionRecord r;
      int* numbers[] = {&r.selLeft, &r.selTop,  &r.selRight, &r.selBottom,
                        &r.offsetX, &r.offsetY, &r.fitWidth, &r.fitHeight};
      // The full 32 bits are used, so negative and very large numbers occur, which the view rule
      // might refuse but the manager rule has to return.
      for (int* n : numbers) *n = static_cast<int>(random());
      // The braces evaluate from left to right, so the comment draws its bytes before the path on
      // every compiler and the sequence stays the same.
      written.push_back({r, RandomText(random, commentLength), RandomText(random, pathLength)});
    }
  }
  // Both ends of the int range, and a comment with brackets of its own: only the first "]" of the
  // line closes the record.
  written.push_back({Record(INT_MIN, INT_MAX, 0, -1, 1, 2, 3, 4), "Kommentar mit ] und [", "/b/50%.jpg"});
  for (int i = 0; i < 20; ++i) {
    written.push_back({RegionRecord{}, RandomText(random, random() % 2000), RandomText(random, random() % 2000)});
  }

  TestDir dir;
  const std::string file = dir.File("liste.zvl");
  // Goes through WriteListText because the random texts may contain a CR, which WriteManagerList
  // would refuse.
  ASSERT_EQ(WriteListText(file, ManagerListText(written)), ListWriteStatus::Ok);
  std::vector<ListEntry> read;
  ASSERT_EQ(ReadPictureList(file, &read), ListReadStatus::Ok);
  // Has to stop the test on a mismatch, since the loop indexes both vectors with the same i.
  ASSERT_EQ(read.size(), written.size());
  for (size_t i = 0; i < read.size(); ++i) {
    RegionRecord record;
    std::string comment;
    // The size 640 x 480 must not show up in any record, because all eight numbers are present in
    // each line.
    ParseManagerInfo(read[i].infoLine, 640, 480, &record, &comment);
    EXPECT_EQ(record, written[i].record) << "entry " << i;
    EXPECT_EQ(comment, written[i].comment) << "entry " << i;
    EXPECT_EQ(read[i].path, written[i].path) << "entry " << i;
  }
}

TEST(ListFileWrite, QuickImportListReadsBack) {
  std::mt19937 random(99);
  // An empty path is still a line of its own and has to keep its place in the pairs. The random
  // one may hold CR, which counts as a line end only directly before the LF.
  std::vector<std::string> paths = {"/b/1.jpg", "", std::string(499, 'x'), RandomText(random, 10000)};
  TestDir dir;
  const std::string file = dir.File("~temp.zvl");
  ASSERT_EQ(WriteListText(file, QuickImportListText(paths)), ListWriteStatus::Ok);
  std::vector<ListEntry> read;
  ASSERT_EQ(ReadPictureList(file, &read), ListReadStatus::Ok);
  ASSERT_EQ(read.size(), paths.size());
  for (size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].infoLine, "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]");
    EXPECT_EQ(read[i].path, paths[i]);
  }
}

TEST(ListFileWrite, FailedWriteLeavesTheOldFile) {
  TestDir dir;
  const std::string file = dir.File("liste.zvl");
  const std::string old = "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] alt\r\nalt.jpg\r\n";
  WriteBytes(file, old);
  const std::string text = QuickImportListText({"neu.jpg"});

  // While this guard is active, a write fails at its last step, when the new content has already
  // been prepared.
  TestSeamsGuard fault(FailingAtLastStep());
  const ListWriteStatus replaced = WriteListText(file, text);
  const ListWriteStatus created = WriteListText(dir.File("neu.zvl"), text);
  // The results are kept and checked only after this, so that the reads and the directory listing
  // below run without the fault.
  fault.Restore();
  EXPECT_EQ(replaced, ListWriteStatus::CannotCreate);
  EXPECT_EQ(created, ListWriteStatus::CannotCreate);
  EXPECT_EQ(ReadBytes(file), old);
  // Neither the list that failed to appear nor a leftover helper file may remain in the folder.
  EXPECT_EQ(FindFiles(dir.File("*")), std::vector<std::string>{"liste.zvl"});

  // A missing parent folder is not created, and a directory is no valid target.
  EXPECT_EQ(WriteListText(dir.File("fehlt/neu.zvl"), text), ListWriteStatus::CannotCreate);
  EXPECT_EQ(WriteListText(dir.Path(), text), ListWriteStatus::CannotCreate);

  if (geteuid() == 0) return;  // root writes into read-only files and directories
  // The folder is still writable here, so the refusal has to come from the mode of the file
  // itself.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(WriteListText(file, text), ListWriteStatus::CannotCreate);
  EXPECT_EQ(ReadBytes(file), old);
  // A directory without write permission takes no new list.
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  EXPECT_EQ(WriteListText(dir.File("neu.zvl"), text), ListWriteStatus::CannotCreate);
  // Given back before the test ends, as deleting the files in the folder needs write permission on
  // it.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_EQ(FindFiles(dir.File("*")), std::vector<std::string>{"liste.zvl"});
}

TEST(ListFileWrite, ReplacesTheFileAndKeepsItsMode) {
  TestDir dir;
  const std::string file = dir.File("liste.zvl");
  // Much longer than the new list, so a write that failed to shorten the file would leave a
  // visible tail.
  WriteBytes(file, "#EXTZVL\r\n" + std::string(5000, 'x'));
  // An unusual mode that the common umasks do not produce for a new file, so keeping it cannot
  // happen by chance.
  ASSERT_EQ(chmod(file.c_str(), 0604), 0);
  const std::string text = QuickImportListText({"kurz.jpg"});
  ASSERT_EQ(WriteListText(file, text), ListWriteStatus::Ok);
  EXPECT_EQ(ReadBytes(file), text);
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The mask removes the file type bits and leaves permissions plus setuid, setgid and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

}  // namespace

// The INI reader/writer and the settings store on top of it.
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/directory_listing.h"
#include "base/file_bytes.h"
#include "settings/ini_file.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_seams_guard.h"

namespace {

// Every name in the directory, so that a left-over temporary file shows.
std::vector<std::string> DirectoryNames(const std::string& dir) {
  // Sorting makes the result independent of the order in which the directory is listed, so callers
  // can compare it with a fixed vector.
  std::vector<std::string> names = FindFiles(dir + "/*");
  std::sort(names.begin(), names.end());
  return names;
}

// Wraps an expected text so that a key present with an empty value, Value(""), stays distinct from
// a missing key, std::nullopt. The text ends at its first NUL, so values with NUL bytes inside
// need an explicit length instead.
std::optional<std::string> Value(const char* text) {
  return std::string(text);
}

// Keeps the reported texts in order of arrival and fails the running test as soon as a report has
// a level other than Error.
class RecordingSink : public IDiagnosticSink {
 public:
  void Report(DiagnosticLevel level, const std::string& text) override {
    EXPECT_EQ(level, DiagnosticLevel::Error);
    reports.push_back(text);
  }
  std::vector<std::string> reports;
};

// ---- INI reading ----

struct ReadCase {
  const char* section;
  const char* key;
  // std::nullopt stands for a key that is not found; an empty string stands for a key found with
  // nothing after its equals sign.
  std::optional<std::string> expected;
};

TEST(IniRead, FindsValuesByWindowsRules) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  // The text mixes CR LF and LF line ends, puts blanks and tabs around names and values, and ends
  // without a line end, so one file covers these forms together.
  WriteBytes(file,
             "; von Hand geschrieben\r\n"
             "[PUZZLE]\r\n"
             "transparenz=40\r\n"
             "file=  maske 2.png  \r\n"
             "zufall=\r\n"
             "ohne Gleichheitszeichen\r\n"
             "  [teile]  \r\n"
             "X = 12\n"
             "y=\t7\t\n"
             "x=99\n"
             "[AUTO]\n"
             "delay=12abc");
  const ReadCase cases[] = {
      {"PUZZLE", "transparenz", Value("40")},
      {"puzzle", "FILE", Value("maske 2.png")},
      {"PUZZLE", "zufall", Value("")},
      {"TEILE", "x", Value("12")},  // the first of two keys of the name counts
      {"Teile", "Y", Value("7")},
      {"AUTO", "delay", Value("12abc")},  // last line without line end
      {"FENSTER", "showfile", std::nullopt},
      {"PUZZLE", "fehlt", std::nullopt},
      {"TEILE", "transparenz", std::nullopt},
      {"PUZZLE", "ohne Gleichheitszeichen", std::nullopt},
      {"PUZZL", "file", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    EXPECT_EQ(IniReadValue(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  // A missing file gives the same answer as a missing key; the caller cannot tell the two apart.
  EXPECT_EQ(IniReadValue(dir.File("fehlt.cfg"), "PUZZLE", "file"), std::nullopt);
}

// Quotes go only when the first and last characters of the trimmed value are the same quote sign
// and are two separate characters. A lone quote therefore stays, and ""a"" loses just its outer
// pair and gives "a" with quotes. Backticks do not count as quotes.
TEST(IniRead, OnePairOfMatchingQuotesIsRemoved) {
  const struct {
    const char* line;
    std::string expected;
  } cases[] = {
      {"k=\"holz.png\"", "holz.png"},
      {"k='holz.png'", "holz.png"},
      {"k = \"12\" \t", "12"},  // blanks outside the quotes go first
      {"k=\" a b \"", " a b "},
      {"k=\"\"", ""},
      {"k=''", ""},
      {"k=\"", "\""},
      {"k='", "'"},
      {"k=\"a'", "\"a'"},
      {"k='a\"", "'a\""},
      {"k=\"'a'\"", "'a'"},  // one pair only
      {"k=\"\"a\"\"", "\"a\""},
      {"k=\"a\"b\"", "a\"b"},
      {"k=a\"b\"", "a\"b\""},
      {"k=\"a\"b", "\"a\"b"},
      {"k=`a`", "`a`"},
  };
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  for (const auto& c : cases) {
    WriteBytes(file, std::string("[A]\r\n") + c.line + "\r\n");
    EXPECT_EQ(IniReadValue(file, "A", "k"), std::optional<std::string>(c.expected)) << c.line;
  }
}

// The three bytes EF BB BF are skipped once, at offset 0 only. Anywhere else they are ordinary
// bytes in front of the bracket, so that line is no section header and PUZZLE is not found. The
// same happens with an incomplete mark, or with the second of two.
TEST(IniRead, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string file;
    std::optional<std::string> expected;
  } cases[] = {
      {"mark, then the section", bom + "[PUZZLE]\r\nfile=holz.png\r\n", Value("holz.png")},
      {"mark, blanks, then the section", bom + "  [puzzle]\nfile=holz.png\n", Value("holz.png")},
      {"mark, then a quoted value", bom + "[PUZZLE]\nfile=\"holz.png\"\n", Value("holz.png")},
      {"mark on a later line", "[A]\n" + bom + "[PUZZLE]\nfile=holz.png\n", std::nullopt},
      {"half a mark", "\xEF\xBB[PUZZLE]\nfile=holz.png\n", std::nullopt},
      {"two marks", bom + bom + "[PUZZLE]\nfile=holz.png\n", std::nullopt},
  };
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  for (const auto& c : cases) {
    WriteBytes(file, c.file);
    EXPECT_EQ(IniReadValue(file, "PUZZLE", "file"), c.expected) << c.name;
  }
}

TEST(IniRead, HostileFilesNeitherCrashNorHang) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");

  // A line of megabytes, then a normal section.
  WriteBytes(file, "[A]\nk=" + std::string(3 << 20, 'v') + "\n[B]\nk=kurz\n");
  // 3 << 20 is 3145728 bytes: the long value must come back whole, and the section after it must
  // still be found.
  EXPECT_EQ(IniReadValue(file, "A", "k")->size(), size_t{3} << 20);
  EXPECT_EQ(IniReadValue(file, "B", "k"), Value("kurz"));

  // NUL bytes are kept as bytes.
  const char withNul[] = "[A]\nk=a\0b\n[B\0]\nk=1\n";
  // The explicit length keeps the NUL bytes inside the array and drops only the terminator;
  // building the string from the pointer alone would stop after "k=a".
  WriteBytes(file, std::string(withNul, sizeof withNul - 1));
  EXPECT_EQ(IniReadValue(file, "A", "k"), std::string("a\0b", 3));
  // The second header names a section of two bytes, B and NUL, which must not match the plain name
  // B.
  EXPECT_EQ(IniReadValue(file, "B", "k"), std::nullopt);

  // The fixed seed gives the same megabyte of noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteBytes(file, noise);
  // The result is left unchecked because only the return from the call matters here.
  IniReadValue(file, "PUZZLE", "file");
  EXPECT_TRUE(IniWriteValue(file, "PUZZLE", "file", "x.png"));
  // The noise holds no PUZZLE section, so the write has to append one and leave each byte before
  // it as it was.
  EXPECT_EQ(ReadBytes(file).substr(0, noise.size()), noise);
  EXPECT_EQ(IniReadValue(file, "PUZZLE", "file"), Value("x.png"));
}

TEST(IniRead, NonRegularOrOversizedFilesReadAsMissingAndAreNotReplaced) {
  TestDir dir;
  const std::string fifo = dir.File("fifo.cfg");
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened it
  // like a plain file would hang this test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(IniReadValue(fifo, "A", "k"), std::nullopt);
  EXPECT_FALSE(IniWriteValue(fifo, "A", "k", "1"));
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  // The entry is still a FIFO, so the refused write did not put a regular file in its place.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // A directory given as the file path is treated like the FIFO: nothing is read and the write is
  // refused.
  EXPECT_EQ(IniReadValue(dir.Path(), "A", "k"), std::nullopt);
  EXPECT_FALSE(IniWriteValue(dir.Path(), "A", "k", "1"));

  // A sparse file beyond the size limit costs no disk space.
  const std::string huge = dir.File("huge.cfg");
  const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate extends the empty file to one byte more than kMaxTextFileBytes, the smallest size
  // that must be refused.
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kMaxTextFileBytes) + 1), 0);
  close(fd);
  EXPECT_EQ(IniReadValue(huge, "A", "k"), std::nullopt);
  EXPECT_FALSE(IniWriteValue(huge, "A", "k", "1"));
  ASSERT_EQ(stat(huge.c_str(), &st), 0);
  // An unchanged size shows that the refused write neither emptied the file nor replaced it with a
  // short one.
  EXPECT_EQ(static_cast<size_t>(st.st_size), kMaxTextFileBytes + 1);
}

// ---- INI writing ----

struct WriteCase {
  const char* name;
  // The bytes on disk before the write. In ChangesOnlyWhatItMust an empty text means that no file
  // exists at all.
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  // The complete file expected after the write, so an unwanted change outside the written key
  // shows too.
  std::string after;
};

// Each case compares the whole file. Added lines take over the file's own line end, and CR LF is
// used where there is none to copy. A new key goes after the last key of its section, before the
// blank lines that follow it. A replaced value keeps the blanks before it but loses those behind:
// "X = 8   " becomes "X = 12".
TEST(IniWrite, ChangesOnlyWhatItMust) {
  const WriteCase cases[] = {
      {"new file", "", "TEILE", "x", "8", "[TEILE]\r\nx=8\r\n"},
      {"value in place, CR LF", "[A]\r\nk=1\r\nz=2\r\n", "A", "k", "22", "[A]\r\nk=22\r\nz=2\r\n"},
      {"value in place, blanks before it kept", "; c\n[teile]\nX = 8   \n\n[P]\n", "TEILE", "x", "12",
       "; c\n[teile]\nX = 12\n\n[P]\n"},
      {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
      {"key at end of its section", "[A]\nk=1\n\n\n[B]\nz=2\n", "a", "neu", "3", "[A]\nk=1\nneu=3\n\n\n[B]\nz=2\n"},
      {"key into empty section", "[A]\n[B]\n", "A", "k", "1", "[A]\nk=1\n[B]\n"},
      {"key after last line without end", "[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
      {"section appended", "[A]\nk=1\n\n", "B", "z", "3", "[A]\nk=1\n\n[B]\nz=3\n"},
      {"section after last line without end", "[A]\r\nk=1", "B", "z", "3", "[A]\r\nk=1\r\n[B]\r\nz=3\r\n"},
      {"first of two sections", "[A]\nk=1\n[B]\n[a]\nk=2\n", "A", "k", "3", "[A]\nk=3\n[B]\n[a]\nk=2\n"},
      {"bytes kept", "[A]\nk=\xe4\xf6\n\x01\xff\n", "A", "k", "\xfc", "[A]\nk=\xfc\n\x01\xff\n"},
      {"percent kept", "", "PUZZLE", "file", "50%.png", "[PUZZLE]\r\nfile=50%.png\r\n"},
      {"quoted value replaced whole", "[P]\nfile = \"alt.png\" \n", "P", "file", "neu.png", "[P]\nfile = neu.png\n"},
  };
  for (const WriteCase& c : cases) {
    // A new directory for each case keeps the file of one case from being the starting point of
    // the next.
    TestDir dir;
    const std::string file = dir.File("Zorvik.cfg");
    if (!c.before.empty()) WriteBytes(file, c.before);
    ASSERT_TRUE(IniWriteValue(file, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadBytes(file), c.after) << c.name;
    // Reading the value back checks that writer and reader agree on which section and key are
    // meant, for instance where two sections share a name.
    EXPECT_EQ(IniReadValue(file, c.section, c.key), Value(c.value)) << c.name;
  }
}

// The mark must stay the first three bytes, and the section directly behind it must be recognised;
// otherwise the writer would append a second PUZZLE section instead of changing the first. A file
// of the mark alone has no line end to copy, so its new lines end in CR LF.
TEST(IniWrite, ByteOrderMarkStaysAndItsFirstSectionIsChanged) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string twoSections = bom + "[PUZZLE]\r\nfile=a.png\r\n[TEILE]\r\nx=8\r\n";
  const WriteCase cases[] = {
      {"value in the first section", twoSections, "PUZZLE", "file", "b.png",
       bom + "[PUZZLE]\r\nfile=b.png\r\n[TEILE]\r\nx=8\r\n"},
      {"quoted value", bom + "[PUZZLE]\nfile='a.png'\n", "PUZZLE", "file", "b.png", bom + "[PUZZLE]\nfile=b.png\n"},
      {"key added to the first section", twoSections, "puzzle", "zufall", "1",
       bom + "[PUZZLE]\r\nfile=a.png\r\nzufall=1\r\n[TEILE]\r\nx=8\r\n"},
      {"section appended", bom + "[PUZZLE]\nfile=a.png", "AUTO", "delay", "3",
       bom + "[PUZZLE]\nfile=a.png\n[AUTO]\ndelay=3\n"},
      {"mark alone", bom, "AUTO", "delay", "3", bom + "[AUTO]\r\ndelay=3\r\n"},
  };
  for (const WriteCase& c : cases) {
    TestDir dir;
    const std::string file = dir.File("Zorvik.cfg");
    WriteBytes(file, c.before);
    ASSERT_TRUE(IniWriteValue(file, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadBytes(file), c.after) << c.name;
    EXPECT_EQ(IniReadValue(file, c.section, c.key), Value(c.value)) << c.name;
  }
}

// A line end inside a name or value would split the entry: "b.png\n[TEILE]" would put a new
// section header into the file. A lone CR is refused as well, and the file must keep its bytes
// after all four attempts.
TEST(IniWrite, LineEndsInNamesOrValueAreRefused) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  WriteBytes(file, "[PUZZLE]\nfile=a.png\n");
  EXPECT_FALSE(IniWriteValue(file, "PUZZLE", "file", "b.png\n[TEILE]"));
  EXPECT_FALSE(IniWriteValue(file, "PUZZLE", "file", "b.png\r"));
  EXPECT_FALSE(IniWriteValue(file, "PUZ\nZLE", "file", "b.png"));
  EXPECT_FALSE(IniWriteValue(file, "PUZZLE", "fi\nle", "b.png"));
  EXPECT_EQ(ReadBytes(file), "[PUZZLE]\nfile=a.png\n");
}

TEST(IniWrite, InjectedFaultLeavesOldFileAndNoTemporary) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  const std::string old = "[TEILE]\r\nx=8\r\n";
  WriteBytes(file, old);
  // The guard puts the failing step in place for both writes, one to an existing file and one to a
  // new file.
  TestSeamsGuard fault(FailingAtLastStep());
  const bool written = IniWriteValue(file, "TEILE", "x", "12");
  const bool created = IniWriteValue(dir.File("neu.cfg"), "TEILE", "x", "12");
  // The results are stored first and the fault is taken back before the checks, so that reading
  // the file and listing the directory run without it.
  fault.Restore();
  EXPECT_FALSE(written);
  EXPECT_FALSE(created);
  EXPECT_EQ(ReadBytes(file), old);
  // A single name proves two things: neu.cfg was not created, and no temporary file was left
  // behind.
  EXPECT_EQ(DirectoryNames(dir.Path()), std::vector<std::string>{"Zorvik.cfg"});
}

TEST(IniWrite, KeepsPermissionsAndReplacesTheLinkTarget) {
  TestDir dir;
  const std::string real = dir.File("echt.cfg");
  const std::string link = dir.File("Zorvik.cfg");
  WriteBytes(real, "[A]\nk=1\n");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  // The link is relative, so it resolves from the directory that holds it and not from the working
  // directory.
  ASSERT_EQ(symlink("echt.cfg", link.c_str()), 0);

  ASSERT_TRUE(IniWriteValue(link, "A", "k", "2"));
  struct stat st;
  // lstat looks at the link itself, stat at its target. Renaming a new file over the link's own
  // path would turn it into a regular file and leave echt.cfg with the old value.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  // The mask 07777 drops the file type bits and leaves the permissions, which a newly made
  // replacement file would not have by itself.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(real), "[A]\nk=2\n");

  // A dangling link gets its target created.
  const std::string dangling = dir.File("tot.cfg");
  ASSERT_EQ(symlink("ziel.cfg", dangling.c_str()), 0);
  ASSERT_TRUE(IniWriteValue(dangling, "A", "k", "3"));
  EXPECT_EQ(ReadBytes(dir.File("ziel.cfg")), "[A]\r\nk=3\r\n");
}

TEST(IniWrite, ReadOnlyFileOrNewFileInReadOnlyDirectoryIsNotWritten) {
  // Permission bits do not stop root, so the refusals expected below would not happen.
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files; the fault hook covers this case";
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  const std::string old = "[TEILE]\nx=8\n";
  WriteBytes(file, old);
  // Renaming a file over this one needs write permission on the directory only and would succeed
  // here, so the writer has to respect the file's own mode.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  EXPECT_FALSE(IniWriteValue(file, "TEILE", "x", "12"));
  EXPECT_EQ(ReadBytes(file), old);

  // The directory takes no new file, but the writable file is saved in place.
  ASSERT_EQ(chmod(file.c_str(), 0644), 0);
  // Without write permission on the directory no file can be created in it or renamed, which
  // leaves overwriting the existing file as the only way to save.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  EXPECT_FALSE(IniWriteValue(dir.File("neu.cfg"), "TEILE", "x", "12"));
  EXPECT_TRUE(IniWriteValue(file, "TEILE", "x", "12"));
  EXPECT_EQ(ReadBytes(file), "[TEILE]\nx=12\n");
  // Deleting entries needs write permission on the directory, so it is given back before the test
  // directory is cleaned up.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  EXPECT_EQ(DirectoryNames(dir.Path()), std::vector<std::string>{"Zorvik.cfg"});
}

// ---- The settings store ----

class ProcessSupportTest : public ::testing::Test {
 protected:
  // The program directory is redirected before a test body builds its store, because the store
  // settles its file path on construction. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    seams_.SetProgramDir(dir_.Path());
  }
  std::string ConfigPath() const { return dir_.File("Zorvik.cfg"); }
  void WriteConfig(const std::string& bytes) { WriteBytes(ConfigPath(), bytes); }

  // Members are destroyed in reverse order, so the seams guard goes first and the directory it
  // points to goes after it.
  TestDir dir_;
  TestSeamsGuard seams_;
};

TEST_F(ProcessSupportTest, FileIsNamedInTheProgramDirectory) {
  CProcessSupport store(nullptr, "Zorvik.cfg");
  EXPECT_EQ(store.m_pLog, nullptr);
  EXPECT_EQ(store.m_szIniFile, ConfigPath());
}

// This uses no fixture, so the program directory is not redirected and the global object must
// carry the same path that MakeConfigPath gives.
TEST(ProcessSupportGlobal, BuiltForTheRealProgramDirectory) {
  EXPECT_EQ(theProcessSupport.m_pLog, nullptr);
  EXPECT_EQ(theProcessSupport.m_szIniFile, MakeConfigPath("Zorvik.cfg"));
}

TEST_F(ProcessSupportTest, MissingOrEmptyFileGivesDefaults) {
  // The order matters: both passes share one directory, and the empty file made in the second pass
  // would spoil the first.
  for (bool fileExists : {false, true}) {
    if (fileExists) WriteConfig("");
    CProcessSupport store(nullptr, "Zorvik.cfg");
    int tiles = 8;
    EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, tiles), PS_OK);
    EXPECT_EQ(tiles, 8);
    // The buffer starts with another text, which shows that the default is really copied into it.
    char name[256] = "unverändert";
    EXPECT_EQ(store.ReadString("PUZZLE", "file", name, sizeof name, "defmaske.png"), PS_OK);
    EXPECT_STREQ(name, "defmaske.png");
  }
}

TEST_F(ProcessSupportTest, EmptyValueIsNotTheDefault) {
  WriteConfig("[TEILE]\r\nx=\r\n[PUZZLE]\r\nfile=\r\n");
  CProcessSupport store(nullptr, "Zorvik.cfg");
  int tiles = 8;
  EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, tiles), PS_OK);
  // The key exists, so the default 8 does not apply; empty text counts as the number 0.
  EXPECT_EQ(tiles, 0);
  char name[256];
  EXPECT_EQ(store.ReadString("PUZZLE", "file", name, sizeof name, "defmaske.png"), PS_OK);
  EXPECT_STREQ(name, "");
}

TEST_F(ProcessSupportTest, IntegersReadByAtoiRules) {
  // Reading stops at the first character that is no digit, so "3.9" gives 3 and "0x10" gives 0. A
  // sign must stand directly before its digits, which makes "- 5" 0. Numbers out of range are held
  // at INT_MAX or INT_MIN, where the C standard leaves atoi undefined; the 30-digit case does not
  // even fit in 64 bits.
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"-3", -3},
      {"+7", 7},
      {"007", 7},
      {"- 5", 0},
      {"0x10", 0},
      {"3.9", 3},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"123456789012345678901234567890", INT_MAX},
  };
  // One store serves all cases while the file changes under it, so each read must take the current
  // file and not a remembered copy.
  CProcessSupport store(nullptr, "Zorvik.cfg");
  for (const auto& c : cases) {
    WriteConfig(std::string("[AUTO]\ndelay=") + c.text + "\n");
    int delay = 3;
    EXPECT_EQ(store.ReadInt("AUTO", "delay", &delay, delay), PS_OK);
    EXPECT_EQ(delay, c.expected) << c.text;
  }
}

TEST_F(ProcessSupportTest, QuotedValuesAreReadWithoutTheirQuotes) {
  // Each value is read both as text and as a number. In " 7" the blank inside the quotes stays in
  // the text but is skipped by the number. Where a quote remains in front, as in "12' with its
  // unmatched pair, the number is 0.
  const struct {
    const char* value;
    const char* text;
    int number;
  } cases[] = {
      {"\"12\"", "12", 12}, {"'12'", "12", 12},    {" \"-3\" ", "-3", -3},
      {"\" 7\"", " 7", 7},  {"\"12'", "\"12'", 0}, {"\"'5'\"", "'5'", 0},
      {"\"\"", "", 0},      {"\"", "\"", 0},       {"\"holz.png\"", "holz.png", 0},
  };
  CProcessSupport store(nullptr, "Zorvik.cfg");
  for (const auto& c : cases) {
    WriteConfig(std::string("[PUZZLE]\r\nfile=") + c.value + "\r\n[TEILE]\r\nx=" + c.value + "\r\n");
    char name[64];
    EXPECT_EQ(store.ReadString("PUZZLE", "file", name, sizeof name, "defmaske.png"), PS_OK);
    EXPECT_STREQ(name, c.text) << c.value;
    int tiles = 8;
    EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, tiles), PS_OK);
    EXPECT_EQ(tiles, c.number) << c.value;
  }
}

TEST_F(ProcessSupportTest, ByteOrderMarkedFileKeepsItsFirstSection) {
  const std::string bom = "\xEF\xBB\xBF";
  WriteConfig(bom + "[TEILE]\r\nx=12\r\ny=5\r\n");
  CProcessSupport store(nullptr, "Zorvik.cfg");
  int tiles = 8;
  EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, tiles), PS_OK);
  EXPECT_EQ(tiles, 12);
  EXPECT_EQ(store.WriteInt("TEILE", "x", 20), PS_OK);
  EXPECT_EQ(ReadBytes(ConfigPath()), bom + "[TEILE]\r\nx=20\r\ny=5\r\n");
  // The default 8 differs from the written 20, so this read can only pass if the value is found
  // behind the mark.
  EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, 8), PS_OK);
  EXPECT_EQ(tiles, 20);
}

TEST_F(ProcessSupportTest, NamesIgnoreLetterCase) {
  WriteConfig("[teile]\nX=12\n");
  CProcessSupport store(nullptr, "Zorvik.cfg");
  int tiles = 8;
  EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, tiles), PS_OK);
  EXPECT_EQ(tiles, 12);
}

// The size counts the terminating NUL: size 4 leaves room for "abc", size 1 for the terminator
// alone. The default is cut in the same way, so size 5 turns defmaske.png into "defm".
TEST_F(ProcessSupportTest, TextIsCutToTheBuffer) {
  WriteConfig("[PUZZLE]\nfile=abcdefgh\n");
  CProcessSupport store(nullptr, "Zorvik.cfg");
  char buffer[8];
  EXPECT_EQ(store.ReadString("PUZZLE", "file", buffer, 4, "x"), PS_OK);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(store.ReadString("PUZZLE", "file", buffer, 1, "x"), PS_OK);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(store.ReadString("PUZZLE", "fehlt", buffer, 5, "defmaske.png"), PS_OK);
  EXPECT_STREQ(buffer, "defm");
}

// Sections and keys are appended as they are first written, so the order of these calls fixes the
// layout of the file.
TEST_F(ProcessSupportTest, DialogWritesCreateSectionsInFirstWriteOrder) {
  CProcessSupport store(nullptr, "Zorvik.cfg");
  EXPECT_EQ(store.WriteInt("TEILE", "x", 8), PS_OK);
  EXPECT_EQ(store.WriteInt("TEILE", "y", 5), PS_OK);
  EXPECT_EQ(store.WriteInt("FENSTER", "showfile", 0), PS_OK);
  EXPECT_EQ(store.WriteString("PUZZLE", "file", "defmaske.png"), PS_OK);
  EXPECT_EQ(store.WriteInt("PUZZLE", "transparenz", -40), PS_OK);
  EXPECT_EQ(store.WriteInt("PUZZLE", "zufall", 1), PS_OK);
  EXPECT_EQ(store.WriteInt("AUTO", "delay", 3), PS_OK);
  const std::string expected =
      "[TEILE]\r\nx=8\r\ny=5\r\n[FENSTER]\r\nshowfile=0\r\n"
      "[PUZZLE]\r\nfile=defmaske.png\r\ntransparenz=-40\r\nzufall=1\r\n[AUTO]\r\ndelay=3\r\n";
  EXPECT_EQ(ReadBytes(ConfigPath()), expected);

  // The second OK of the dialog replaces values in place.
  EXPECT_EQ(store.WriteInt("TEILE", "y", 12), PS_OK);
  EXPECT_EQ(store.WriteString("PUZZLE", "file", "sterne.png"), PS_OK);
  std::string changed = expected;
  changed.replace(changed.find("y=5"), 3, "y=12");
  // 12 is the length of "defmaske.png"; the new name is shorter, so the rest of the file moves up.
  changed.replace(changed.find("defmaske.png"), 12, "sterne.png");
  EXPECT_EQ(ReadBytes(ConfigPath()), changed);

  int value = 0;
  EXPECT_EQ(store.ReadInt("PUZZLE", "transparenz", &value, 0), PS_OK);
  EXPECT_EQ(value, -40);
}

TEST_F(ProcessSupportTest, RefusedWriteReturnsMinus6AndKeepsTheFile) {
  const std::string old = "[TEILE]\r\nx=8\r\n";
  WriteConfig(old);
  CProcessSupport store(nullptr, "Zorvik.cfg");
  // The store already has its path, so this second guard only makes the two writes fail.
  TestSeamsGuard fault(FailingAtLastStep());
  const int intResult = store.WriteInt("TEILE", "x", 12);
  const int textResult = store.WriteString("PUZZLE", "file", "a.png");
  fault.Restore();
  EXPECT_EQ(intResult, PS_WRITE_FAILED);
  EXPECT_EQ(textResult, PS_WRITE_FAILED);
  EXPECT_EQ(ReadBytes(ConfigPath()), old);
  int tiles = 0;
  // The default is 0 here, so getting 8 shows that the old file is still there and readable.
  EXPECT_EQ(store.ReadInt("TEILE", "x", &tiles, 0), PS_OK);
  EXPECT_EQ(tiles, 8);

  // A plain return, not a skip, lets the checks above count as passed.
  if (geteuid() == 0) return;  // root writes read-only files
  ASSERT_EQ(chmod(ConfigPath().c_str(), 0444), 0);
  EXPECT_EQ(store.WriteInt("TEILE", "x", 12), PS_WRITE_FAILED);
  EXPECT_EQ(ReadBytes(ConfigPath()), old);
}

TEST(ProcessSupportNoFile, EveryOperationGivesMinus3AndReportsIt) {
  RecordingSink sink;
  CProcessSupport store(&sink, nullptr);
  EXPECT_EQ(store.m_szIniFile, "");
  // Recognisable starting contents show that the failed reads leave the caller's buffer and number
  // alone, without even storing the default.
  char buffer[16] = "alt";
  int value = 42;
  EXPECT_EQ(store.ReadString("PUZZLE", "file", buffer, sizeof buffer, "defmaske.png"), PS_NO_INI_FILE);
  EXPECT_EQ(store.ReadInt("TEILE", "x", &value, 8), PS_NO_INI_FILE);
  EXPECT_EQ(store.WriteString("PUZZLE", "file", "a.png"), PS_NO_INI_FILE);
  EXPECT_EQ(store.WriteInt("TEILE", "x", 8), PS_NO_INI_FILE);
  EXPECT_STREQ(buffer, "alt");
  EXPECT_EQ(value, 42);
  // Four failed calls give four equal reports: one for each call, with no merging of repeats.
  EXPECT_EQ(sink.reports, std::vector<std::string>(4, "CProcessSupport: PS_NO_INI_FILE"));

  // With no sink either, the error code must still be returned and the report is simply dropped.
  CProcessSupport silent(nullptr, nullptr);
  EXPECT_EQ(silent.WriteInt("TEILE", "x", 8), PS_NO_INI_FILE);
}

}  // namespace

// A game in progress on disk, the data folder it lives in, and the question
// that offers it again.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include "game/data_folder.h"
#include "game/game_save.h"
#include "texts/text_catalogue.h"

namespace {

// The flags number (2 + 1) * (3 + 1) = 12, row by row with tilesX + 1 to a row, so those set at 0,
// 4 and 11 are row 0 column 0, row 1 column 1 and row 3 column 2. Style and correction keep their
// defaults. A change to any value here needs the same change in kSmallGameBytes.
GameState SmallGame() {
  GameState s;
  // The blank and the umlaut show that a path goes into the file as it is, without quotes or
  // escapes.
  s.listPath = "/quiz/Abend mit Äpfeln.zvl";
  s.picture = 4;
  s.tilesX = 2;
  s.tilesY = 3;
  s.uncovered = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  // 72309 seconds of the day are 20:05:09. The second path holds a semicolon and a blank, which a
  // format splitting at either would tear apart.
  s.awards = {{0, "bilder/eins.jpg", 2, 37, 72309}, {3, "/fotos/a;b c.png", 6, 0, 0}};
  s.savedAt = 1797432000;
  s.finished = false;
  return s;
}

// An award line puts the path last, behind four numbers, so its blanks cannot pass for field
// separators: in the second one picture 3 goes to team 6 for 0 points at second 0, and the rest is
// the path. The closing line tells a complete file from a truncated one.
const char kSmallGameBytes[] =
    "zorvik3-spielstand 1\n"
    "liste=/quiz/Abend mit Äpfeln.zvl\n"
    "bild=4\n"
    "raster=2x3\n"
    "aufgedeckt=100010000001\n"
    "gespeichert=1797432000\n"
    "beendet=0\n"
    "vergaben=2\n"
    "vergabe=0 2 37 72309 bilder/eins.jpg\n"
    "vergabe=3 6 0 0 /fotos/a;b c.png\n"
    "ende\n";

// Compares field by field so that a failure names the field. A new member of GameState or Award
// must be added here, or a round trip that loses it goes unnoticed.
void ExpectSameState(const GameState& a, const GameState& b) {
  EXPECT_EQ(a.listPath, b.listPath);
  EXPECT_EQ(a.picture, b.picture);
  EXPECT_EQ(a.tilesX, b.tilesX);
  EXPECT_EQ(a.tilesY, b.tilesY);
  EXPECT_EQ(a.uncovered, b.uncovered);
  EXPECT_EQ(a.style, b.style);
  // A failed ASSERT leaves only this helper, before the loop could index past the shorter list;
  // the calling test goes on.
  ASSERT_EQ(a.awards.size(), b.awards.size());
  for (size_t i = 0; i < a.awards.size(); ++i) {
    EXPECT_EQ(a.awards[i].picture, b.awards[i].picture) << i;
    EXPECT_EQ(a.awards[i].file, b.awards[i].file) << i;
    EXPECT_EQ(a.awards[i].team, b.awards[i].team) << i;
    EXPECT_EQ(a.awards[i].points, b.awards[i].points) << i;
    EXPECT_EQ(a.awards[i].secondsOfDay, b.awards[i].secondsOfDay) << i;
    EXPECT_EQ(a.awards[i].correction, b.awards[i].correction) << i;
  }
  EXPECT_EQ(a.savedAt, b.savedAt);
  EXPECT_EQ(a.finished, b.finished);
}

TEST(GameSave, BytesAndRoundTrip) {
  std::string bytes;
  ASSERT_TRUE(SaveBytes(SmallGame(), &bytes));
  EXPECT_EQ(bytes, kSmallGameBytes);
  GameState read;
  ASSERT_TRUE(ParseSave(bytes, &read));
  ExpectSameState(read, SmallGame());

  // The largest grid, a finished game without awards.
  GameState big = SmallGame();
  // 40 tiles a side need 41 * 41 = 1681 flags. Just the last is set, so flags lost or shifted on
  // the way show up. A side of 41 is refused among the hostile files.
  big.tilesX = big.tilesY = 40;
  big.uncovered.assign(41 * 41, 0);
  big.uncovered[41 * 41 - 1] = 1;
  big.awards.clear();
  big.finished = true;
  // The latest time still accepted; a finished flag and an empty award list are covered by the
  // same round trip.
  big.savedAt = kLatestSaveTime;
  ASSERT_TRUE(SaveBytes(big, &bytes));
  // The state still holds the two awards of the first parse, so this passes only if ParseSave
  // replaces the contents instead of adding to them.
  ASSERT_TRUE(ParseSave(bytes, &read));
  ExpectSameState(read, big);
}

// A save with its reveal style is in the second format, with the style after
// the flags; one without stays in the first, byte for byte.
TEST(GameSave, TheRevealStyleIsSavedInTheSecondFormat) {
  GameState zoom = SmallGame();
  zoom.style = "zoom 16384 8192 16384 16384";
  std::string bytes;
  ASSERT_TRUE(SaveBytes(zoom, &bytes));
  std::string expected = kSmallGameBytes;
  expected.replace(expected.find("spielstand 1"), 12, "spielstand 2");
  // The style line goes in directly before the time, which is directly after the flags. Key order
  // is part of the format, so a writer that moved the line would fail here.
  expected.insert(expected.find("gespeichert="), "aufdeckart=zoom 16384 8192 16384 16384\n");
  EXPECT_EQ(bytes, expected);
  GameState read;
  ASSERT_TRUE(ParseSave(bytes, &read));
  ExpectSameState(read, zoom);
  EXPECT_EQ(read.style, zoom.style);

  // A style is a lower-case name, followed here by numbers parted by blanks. The line break
  // matters most: written unchecked, it would let a style end its own line and start another key.
  const struct {
    const char* what;
    std::string style;
  } refused[] = {
      {"no name", " 1 2"}, {"capitals", "Zoom"}, {"a word after the name", "zoom x"},
      {"a line break", "zoom\nende"}, {"too long", "zoom " + std::string(70, '1')},
  };
  for (const auto& c : refused) {
    GameState bad = SmallGame();
    bad.style = c.style;
    EXPECT_FALSE(SaveBytes(bad, &bytes)) << c.what;
    // SaveBytes refuses to write such a style, so the bad file is forged from good bytes to test
    // the reader's own check.
    std::string forged = expected;
    forged.replace(forged.find("zoom 16384"), 26, c.style);
    EXPECT_FALSE(ParseSave(forged, &read)) << c.what;
  }
  std::string missing = expected;
  // 39 bytes are the whole line: 11 for the key with its equals sign, 27 for the style and one for
  // the LF. The header still says format 2, which makes the style compulsory.
  missing.erase(missing.find("aufdeckart="), 39);
  EXPECT_FALSE(ParseSave(missing, &read)) << "second format without its style";
}

// Corrections stand between the awards in their order, points of either
// sign, on a picture awarded too.
TEST(GameSave, CorrectionsRoundTrip) {
  GameState s = SmallGame();
  Award minus, plus;
  minus.picture = 0;
  minus.team = 1;
  minus.points = -15;
  minus.secondsOfDay = 100;
  minus.correction = true;
  // A correction line carries no path, so the reader has to put kCorrectionFile back itself for
  // the states to compare equal.
  minus.file = kCorrectionFile;
  // The copy takes over time, file name and the correction flag; only picture, team and points
  // differ.
  plus = minus;
  plus.picture = 3;
  plus.team = 6;
  plus.points = kMaxAwardPoints;
  s.awards.insert(s.awards.begin() + 1, minus);
  s.awards.push_back(plus);
  std::string bytes;
  ASSERT_TRUE(SaveBytes(s, &bytes));
  // The count covers awards and corrections together: 2 + 2 = 4. The correction inserted at index
  // 1 must come out between the two awards, since a reader can recover the order only from the
  // lines.
  EXPECT_NE(bytes.find("vergaben=4\nvergabe=0 2 37 72309 bilder/eins.jpg\nkorrektur=0 1 -15 100\nvergabe=3 6 0 0 "),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("\nkorrektur=3 6 10000 100\nende\n"), std::string::npos) << bytes;
  GameState read;
  ASSERT_TRUE(ParseSave(bytes, &read));
  ExpectSameState(read, s);
  // Each entry spoils the first correction alone. Points run from -10000 to 10000 without zero,
  // and a number has one spelling, so a plus sign or a minus zero is refused too.
  const struct {
    const char* what;
    const char *from, *to;
  } hostile[] = {
      {"zero points", "korrektur=0 1 -15", "korrektur=0 1 -0"},
      {"beyond the range", "korrektur=0 1 -15", "korrektur=0 1 -10001"},
      {"plus sign", "korrektur=0 1 -15", "korrektur=0 1 +15"},
      {"team 7", "korrektur=0 1 -15", "korrektur=0 7 -15"},
      {"a file after it", "korrektur=0 1 -15 100", "korrektur=0 1 -15 100 x.jpg"},
      {"missing time", "korrektur=0 1 -15 100", "korrektur=0 1 -15"},
      {"double sign", "korrektur=0 1 -15", "korrektur=0 1 --15"},
  };
  for (const auto& h : hostile) {
    std::string spoilt = bytes;
    spoilt.replace(spoilt.find(h.from), std::string(h.from).size(), h.to);
    EXPECT_FALSE(ParseSave(spoilt, &read)) << h.what;
  }
}

// SaveBytes checks a state before writing, by rules like those ParseSave applies. A line end
// within a path would break the line format, and two awards for one picture are refused although a
// correction may name an awarded picture.
TEST(GameSave, UnsaveableStatesAreRefused) {
  const struct {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*spoil)(GameState*);
  } cases[] = {
      {"relative list path", [](GameState* s) { s->listPath = "quiz.zvl"; }},
      {"LF in the list path", [](GameState* s) { s->listPath = "/quiz\n.zvl"; }},
      {"CR in a picture path", [](GameState* s) { s->awards[1].file = "a\rb.jpg"; }},
      {"NUL in a picture path", [](GameState* s) { s->awards[0].file.push_back('\0'); }},
      {"overlong path", [](GameState* s) { s->listPath = "/" + std::string(kMaxSavedPathBytes, 'a'); }},
      {"negative picture", [](GameState* s) { s->picture = -1; }},
      {"grid too small", [](GameState* s) { s->tilesX = 1; }},
      {"flags missing", [](GameState* s) { s->uncovered.pop_back(); }},
      {"team 7", [](GameState* s) { s->awards[0].team = 7; }},
      {"picture awarded twice", [](GameState* s) { s->awards[1].picture = 0; }},
      {"time before 1970", [](GameState* s) { s->savedAt = -1; }},
  };
  for (const auto& c : cases) {
    GameState s = SmallGame();
    c.spoil(&s);
    // Preset text shows that a refusal leaves the output string alone.
    std::string bytes = "unverändert";
    EXPECT_FALSE(SaveBytes(s, &bytes)) << c.what;
    EXPECT_EQ(bytes, "unverändert") << c.what;
  }
}

// Swaps the first occurrence in the good bytes. If the text is not found, the check fails and the
// good bytes come back, so a case gone stale after a format change is reported. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
std::string Replaced(const std::string& from, const std::string& to) {
  std::string bytes = kSmallGameBytes;
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
}

TEST(GameSave, HostileFilesAreRefused) {
  const std::string good = kSmallGameBytes;
  // Where it can, a case breaks a single rule. The grid 1x5 needs (1 + 1) * (5 + 1) = 12 flags and
  // has 12, so only the minimum side can refuse it. 2147483648 is one more than a 32-bit int
  // holds, 86400 one more than the last second of a day, and 253402300800 is the first second of
  // the year 10000 in UTC.
  const struct {
    const char* what;
    // A std::string rather than a pointer, because the NUL case must keep all 11 bytes: 6 before
    // the NUL, the NUL itself and 4 after it.
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated before the end line", good.substr(0, good.find("ende"))},
      {"truncated in the last line", good.substr(0, good.size() - 1)},
      {"truncated in the middle", good.substr(0, good.size() / 2)},
      {"trailing bytes", good + "x"},
      {"trailing line", good + "ende\n"},
      {"wrong version", Replaced("spielstand 1", "spielstand 3")},
      {"other program", Replaced("zorvik3-spielstand", "zorvik2-spielstand")},
      {"CR LF line ends", Replaced("bild=4\n", "bild=4\r\n")},
      {"keys out of order", Replaced("bild=4\nraster=2x3\n", "raster=2x3\nbild=4\n")},
      {"unknown key", Replaced("beendet=0\n", "beendet=0\nfarbe=1\n")},
      {"relative list", Replaced("liste=/quiz", "liste=quiz")},
      {"negative picture", Replaced("bild=4", "bild=-4")},
      {"picture beyond int", Replaced("bild=4", "bild=2147483648")},
      {"leading zero", Replaced("bild=4", "bild=04")},
      {"sign", Replaced("bild=4", "bild=+4")},
      {"blank in a number", Replaced("bild=4", "bild= 4")},
      {"grid too small", Replaced("raster=2x3\naufgedeckt=100010000001", "raster=1x5\naufgedeckt=100010000001")},
      {"grid too large", Replaced("raster=2x3", "raster=41x3")},
      {"grid huge", Replaced("raster=2x3", "raster=99999999x99999999")},
      {"grid without x", Replaced("raster=2x3", "raster=23")},
      {"too few flags", Replaced("aufgedeckt=100010000001", "aufgedeckt=10001000000")},
      {"too many flags", Replaced("aufgedeckt=100010000001", "aufgedeckt=1000100000010")},
      {"flag not 0 or 1", Replaced("aufgedeckt=100010000001", "aufgedeckt=100010000002")},
      {"time before 1970", Replaced("gespeichert=1797432000", "gespeichert=-1")},
      {"time beyond 9999", Replaced("gespeichert=1797432000", "gespeichert=253402300800")},
      {"finished 2", Replaced("beendet=0", "beendet=2")},
      {"more awards than lines", Replaced("vergaben=2", "vergaben=3")},
      {"fewer awards than lines", Replaced("vergaben=2", "vergaben=1")},
      {"huge award count", Replaced("vergaben=2", "vergaben=2000000000")},
      {"award count beyond the cap", Replaced("vergaben=2", "vergaben=100001")},
      {"award without file field", Replaced("vergabe=0 2 37 72309 bilder/eins.jpg", "vergabe=0 2 37 72309")},
      {"award with a word for a number", Replaced("vergabe=0 2 37", "vergabe=0 zwei 37")},
      {"award team 0", Replaced("vergabe=0 2 37", "vergabe=0 0 37")},
      {"award team 7", Replaced("vergabe=0 2 37", "vergabe=0 7 37")},
      {"award points beyond any rule", Replaced("vergabe=0 2 37", "vergabe=0 2 10001")},
      {"award time beyond the day", Replaced("37 72309", "37 86400")},
      {"picture awarded twice", Replaced("vergabe=3 6", "vergabe=0 6")},
      {"NUL byte", Replaced("bilder/eins", std::string("bilder\0eins", 11))},
      {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"},
  };
  for (const auto& c : cases) {
    GameState state = SmallGame();
    // Most cases still say picture 4, so a reader that filled the state before finding the error
    // would overwrite the 99.
    state.picture = 99;
    EXPECT_FALSE(ParseSave(c.bytes, &state)) << c.what;
    EXPECT_EQ(state.picture, 99) << c.what;  // untouched
  }
}

TEST(GameSave, OneFilePerListNamedByItsPath) {
  // The name is pinned to its 16 hex digits: if the way it is derived from the list path changed,
  // games already on disk would no longer be found.
  EXPECT_EQ(SavePathFor("/home/q/.local/share/zorvik3", "/quiz/abend.zvl"),
            "/home/q/.local/share/zorvik3/aae7ce3e0d333bde.spiel");
  EXPECT_NE(SavePathFor("/d", "/quiz/abend.zvl"), SavePathFor("/d", "/quiz/abend2.zvl"));
  EXPECT_EQ(SavePathFor("", "/quiz/abend.zvl"), "");
}

TEST(GameSave, WrittenAndReadInTheDataFolder) {
  TestDir dir;
  const std::string folder = dir.File("share/zorvik3");
  GameState state;
  // With nothing saved yet, reading just reports false. The folder is not made by the test;
  // WriteGame has to see to that.
  EXPECT_FALSE(ReadGame(folder, SmallGame().listPath, &state));
  ASSERT_TRUE(WriteGame(folder, SmallGame()));
  ASSERT_TRUE(ReadGame(folder, SmallGame().listPath, &state));
  ExpectSameState(state, SmallGame());
  EXPECT_EQ(ReadBytes(SavePathFor(folder, SmallGame().listPath)), kSmallGameBytes);

  // The next award replaces the save.
  GameState later = SmallGame();
  later.awards.push_back({1, "drei.jpg", 1, 4, 72400});
  ASSERT_TRUE(WriteGame(folder, later));
  ASSERT_TRUE(ReadGame(folder, later.listPath, &state));
  EXPECT_EQ(state.awards.size(), 3u);

  // A save that names another list (as a hash collision would) is not taken.
  WriteBytes(SavePathFor(folder, "/quiz/anders.zvl"), kSmallGameBytes);
  // The file is valid and lies under the right name, but its list line names another path.
  // ReadGame must compare that path with the one asked for.
  EXPECT_FALSE(ReadGame(folder, "/quiz/anders.zvl", &state));
  EXPECT_FALSE(WriteGame("", SmallGame()));
}

// An absolute data home wins, otherwise .local/share under an absolute home is taken, otherwise
// the result is empty. Relative values count as unset, and a slash at the end is not doubled.
TEST(GameDataFolder, ChosenFromTheEnvironment) {
  const struct {
    const char* dataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/daten", "/home/q", "/daten/zorvik3"},
      {"/daten/", "/home/q", "/daten/zorvik3"},
      {nullptr, "/home/q", "/home/q/.local/share/zorvik3"},
      {"", "/home/q/", "/home/q/.local/share/zorvik3"},
      {"relativ", "/home/q", "/home/q/.local/share/zorvik3"},
      {"/", "/home/q", "/zorvik3"},
      {nullptr, nullptr, ""},
      {"relativ", "auch", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseDataFolder(c.dataHome, c.home), c.expected)
        << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(GameDataFolder, MadeOnDemand) {
  TestDir dir;
  EXPECT_TRUE(MakeDataFolder(dir.File("a/b/zorvik3")));
  // A folder that already exists counts as success, so the call can be repeated before every save.
  EXPECT_TRUE(MakeDataFolder(dir.File("a/b/zorvik3")));
  WriteBytes(dir.File("datei"), "");
  EXPECT_FALSE(MakeDataFolder(dir.File("datei/zorvik3")));
  // ChooseDataFolder returns an empty path when it finds no place, and that has to end in a
  // refusal here.
  EXPECT_FALSE(MakeDataFolder(""));
}

TEST(GameResume, QuestionNamesDateAndTime) {
  const struct {
    int year, month, day, hour, minute;
    const char* expected;
  } cases[] = {
      {2026, 12, 16, 15, 40, "Spielstand vom 16.12.2026, 15:40 fortsetzen?"},
      {2027, 1, 2, 0, 5, "Spielstand vom 02.01.2027, 00:05 fortsetzen?"},
      {1970, 1, 1, 23, 59, "Spielstand vom 01.01.1970, 23:59 fortsetzen?"},
  };
  for (const auto& c : cases) {
    std::tm when{};
    when.tm_year = c.year - 1900;
    when.tm_mon = c.month - 1;
    when.tm_mday = c.day;
    when.tm_hour = c.hour;
    when.tm_min = c.minute;
    // Seconds are dropped, not rounded: 15:40:59 still reads 15:40.
    when.tm_sec = 59;
    EXPECT_EQ(ResumeQuestion(when), c.expected);
  }
}

// English orders the date its own way.
TEST(GameResume, QuestionInEnglish) {
  UseLanguage("en");
  std::tm when{};
  when.tm_year = 2027 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 9;
  when.tm_min = 5;
  const std::string question = ResumeQuestion(when);
  // The language is global, and the tests around this one expect German, so it is put back once
  // the question is worded.
  UseLanguage("de");
  EXPECT_EQ(question, "Resume the game saved on 2027-01-02 at 09:05?");
}

// The time zone comes from TZ, set here to POSIX rules that need no zone files.
class GameResumeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Kept apart from the text because an empty TZ and an unset one mean different things to the C
    // library.
    m_hadTz = tz != nullptr;
    // Copied, since the pointer from getenv may no longer be good after setenv.
    if (m_hadTz) m_tz = tz;
  }
  void TearDown() override {
    if (m_hadTz) {
      setenv("TZ", m_tz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps the zone it last worked out; tzset makes it read the restored variable.
    tzset();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  bool m_hadTz = false;
  std::string m_tz;
};

// POSIX counts the offset westwards, so CET-1 is one hour ahead of UTC: 14:40 becomes 15:40 in
// December, while July adds the summer hour and turns 10:00 into 12:00. Times outside the range
// are pulled to its ends, so -5 reads as the start of 1970 and not as the last minute of 1969.
TEST_F(GameResumeZone, SaveTimeIsShownInLocalTime) {
  const struct {
    const char* zone;
    int64_t savedAt;
    const char* expected;
  } cases[] = {
      {"UTC0", 1797432000, "Spielstand vom 16.12.2026, 14:40 fortsetzen?"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1797432000, "Spielstand vom 16.12.2026, 15:40 fortsetzen?"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1782900000, "Spielstand vom 01.07.2026, 12:00 fortsetzen?"},
      {"UTC0", -5, "Spielstand vom 01.01.1970, 00:00 fortsetzen?"},
      {"UTC0", kLatestSaveTime + 1000, "Spielstand vom 31.12.9999, 23:59 fortsetzen?"},
  };
  for (const auto& c : cases) {
    UseZone(c.zone);
    EXPECT_EQ(ResumeQuestion(c.savedAt), c.expected) << c.zone << " " << c.savedAt;
  }
}

}  // namespace

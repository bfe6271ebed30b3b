// The game's settings in [SPIEL] of Zorvik.cfg.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

#include "game/game_settings.h"
#include "settings/process_support.h"
#include "texts/text_catalogue.h"

namespace {

TEST(GameSettings, DefaultsAreDistinctTeams) {
  const GameSettings s;
  EXPECT_EQ(s.teams, 0);
  EXPECT_EQ(s.rule, 0);
  EXPECT_EQ(s.points, 10);
  const char* names[] = {"Team Rot", "Team Blau", "Team Gr\xC3\xBCn", "Team Gelb", "Team Lila", "Team Orange"};
  // A set drops duplicates, so it reaches six entries only if no two teams share a colour.
  std::set<ColorRef> colours;
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    EXPECT_EQ(s.team[slot].name, names[slot]);
    EXPECT_TRUE(s.team[slot].buzzer.empty());
    colours.insert(s.team[slot].colour);
  }
  EXPECT_EQ(colours.size(), 6u);
}

// The default names are worded when settings are made, not when the program
// starts (the language is chosen after that).
TEST(GameSettings, DefaultNamesInTheLanguageInForce) {
  UseLanguage("en");
  const GameSettings s;
  // Switched back before the checks: the names were stored when the object was made and must stay
  // English, while a new object gets German ones.
  UseLanguage("de");
  EXPECT_EQ(s.team[0].name, "Team Red");
  EXPECT_EQ(s.team[5].name, "Team Orange");
  EXPECT_EQ(GameSettings().team[2].name, "Team Gr\xC3\xBCn");
}

// A colour is a # and exactly six hex digits in either case, red first. The entry with a blank has
// the right length, so it fails only because each place must hold a digit.
TEST(GameSettings, HexColours) {
  const struct {
    const char* text;
    bool ok;
    ColorRef colour;
  } cases[] = {
      {"#FF8000", true, MakeColorRef(0xFF, 0x80, 0x00)},
      {"#ff8000", true, MakeColorRef(0xFF, 0x80, 0x00)},
      {"#0a0B0c", true, MakeColorRef(0x0A, 0x0B, 0x0C)},
      {"FF8000", false, 0},
      {"#FF800", false, 0},
      {"#FF80000", false, 0},
      {"#GG8000", false, 0},
      {"# F8000", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    // The 123 must survive a refusal, which lets a caller keep a fallback in the variable.
    ColorRef colour = 123;
    EXPECT_EQ(ParseHexColour(c.text, &colour), c.ok) << c.text;
    EXPECT_EQ(colour, c.ok ? c.colour : 123u) << c.text;
  }
  // Written in capitals and padded to two digits a channel: 0x0C gives 0C.
  EXPECT_EQ(HexColour(MakeColorRef(0xAB, 0x0C, 0xEF)), "#AB0CEF");
}

TEST(GameSettings, RoundTripThroughTheSettingsFile) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  CProcessSupport store(nullptr, file.c_str());
  GameSettings written;
  written.teams = 4;
  written.rule = 1;
  written.points = 25;
  written.team[0] = {"Die Füchse", MakeColorRef(0x12, 0xAB, 0xEF), "F1"};
  written.team[3] = {"  \"Quiz\"  ", MakeColorRef(1, 2, 3), "A"};  // blanks and quotes survive
  // Single quotes at both ends must come back as well, not be taken for quoting by the reader.
  written.team[5].name = "'x'";
  ASSERT_TRUE(WriteGameSettings(store, written));
  // Reads the raw file, because a round trip alone would not notice a changed key or line end.
  // Keys count from 1, slots from 0: slot 0 is name1 and farbe1.
  const std::string text = ReadBytes(file);
  EXPECT_NE(text.find("[SPIEL]\r\nteams=4\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("farbe1=#12ABEF\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("name1=Die Füchse\r\n"), std::string::npos) << text;

  // Starts from defaults, so the changed values can only have come from the file.
  GameSettings read;
  ReadGameSettings(store, &read);
  EXPECT_EQ(read.teams, 4);
  EXPECT_EQ(read.rule, 1);
  EXPECT_EQ(read.points, 25);
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    EXPECT_EQ(read.team[slot].name, written.team[slot].name) << slot;
    EXPECT_EQ(read.team[slot].colour, written.team[slot].colour) << slot;
    EXPECT_EQ(read.team[slot].buzzer, written.team[slot].buzzer) << slot;
  }
}

TEST(GameSettings, ValuesFromTheFileAreClampedOrFallBack) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  WriteBytes(file,
             "[SPIEL]\n"
             "teams=9\n"
             "regel=-2\n"
             "punkte=5000\n"
             "name1=\n"
             "name2=Blau\n"
             "farbe1=#12ab3c\n"
             "farbe2=rot\n"
             "farbe3=#12345\n"
             "buzzer1=  F2  \n"
             "buzzer2=\"  B \"\n");
  CProcessSupport store(nullptr, file.c_str());
  GameSettings s;
  // A colour unlike the default tells two cases apart: farbe3 is present but unreadable and resets
  // the slot to its default, whereas a missing key, as for name5 below, leaves the value alone.
  s.team[2].colour = MakeColorRef(9, 9, 9);
  s.team[4].name = "Vorher";
  ReadGameSettings(store, &s);
  // Numbers are pulled to the nearest end of their range: 9 teams become 6, rule -2 becomes 0 and
  // 5000 points become 1000.
  EXPECT_EQ(s.teams, 6);
  EXPECT_EQ(s.rule, 0);
  EXPECT_EQ(s.points, 1000);
  EXPECT_EQ(s.team[0].name, "Team Rot");
  EXPECT_EQ(s.team[1].name, "Blau");
  EXPECT_EQ(s.team[4].name, "Vorher");  // missing keys keep the current value
  EXPECT_EQ(s.team[0].colour, MakeColorRef(0x12, 0xAB, 0x3C));
  EXPECT_EQ(s.team[1].colour, DefaultTeamSetup(1).colour);
  EXPECT_EQ(s.team[2].colour, DefaultTeamSetup(2).colour);
  EXPECT_EQ(s.team[0].buzzer, "F2");
  // Blanks go even from inside the quotes of a buzzer key, while a team name keeps its own.
  EXPECT_EQ(s.team[1].buzzer, "B");

  // Shows the other ends: no fewer than 0 teams, rule 1 at most, at least 1 point. 99999999999
  // does not fit a 32-bit int and must still end at 1000 instead of wrapping round.
  const struct {
    const char* text;
    int teams, rule, points;
  } numbers[] = {
      {"teams=-1\nregel=7\npunkte=0\n", 0, 1, 1},
      {"teams=3\nregel=1\npunkte=1\n", 3, 1, 1},
      {"teams=abc\nregel=\npunkte=99999999999\n", 0, 0, 1000},
  };
  for (const auto& c : numbers) {
    // The store was made before this write, so reading has to follow the file as it now stands.
    WriteBytes(file, std::string("[SPIEL]\n") + c.text);
    GameSettings n;
    ReadGameSettings(store, &n);
    EXPECT_EQ(n.teams, c.teams) << c.text;
    EXPECT_EQ(n.rule, c.rule) << c.text;
    EXPECT_EQ(n.points, c.points) << c.text;
  }
}

TEST(GameSettings, WriteReportsAFailure) {
  TestDir dir;
  CProcessSupport store(nullptr, dir.File("kein-ordner/Zorvik.cfg").c_str());
  // A plain file takes the place of the folder, so the settings file cannot be created below it.
  WriteBytes(dir.File("kein-ordner"), "eine Datei, kein Ordner");
  EXPECT_FALSE(WriteGameSettings(store, GameSettings()));
  GameSettings withLineEnd;
  // A line end in a value would spill into a second line of the file, so that key is refused.
  withLineEnd.team[2].name = "zwei\nZeilen";
  CProcessSupport fine(nullptr, dir.File("Zorvik.cfg").c_str());
  EXPECT_FALSE(WriteGameSettings(fine, withLineEnd));
  // The keys after the refused one still reach the file.
  const std::string text = ReadBytes(dir.File("Zorvik.cfg"));
  EXPECT_EQ(text.find("name3="), std::string::npos) << text;
  EXPECT_NE(text.find("name4=Team Gelb\r\n"), std::string::npos) << text;
}

TEST(GameSettings, LongNamesAreCutAtACharacter) {
  TestDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  // The limit counts bytes, not characters. This name leaves one byte free: too little for the two
  // bytes of ü, which must go entirely rather than leave half a UTF-8 sequence, but enough for the
  // b in the second name.
  const std::string fits(kMaxTeamNameBytes - 1, 'a');
  // "ü" would straddle the limit, "€" lies beyond it, the emoji ends exactly on it.
  const std::string emoji = std::string(kMaxTeamNameBytes - 4, 'c') + "\xF0\x9F\x98\x80";
  WriteBytes(file, "[SPIEL]\nname1=" + fits + "\xC3\xBC" + "\nname2=" + fits + "b\xE2\x82\xAC\nname3=" + emoji + "z\n");
  CProcessSupport store(nullptr, file.c_str());
  GameSettings s;
  ReadGameSettings(store, &s);
  EXPECT_EQ(s.team[0].name, fits);
  EXPECT_EQ(s.team[1].name, fits + "b");
  EXPECT_EQ(s.team[2].name, emoji);
}

}  // namespace

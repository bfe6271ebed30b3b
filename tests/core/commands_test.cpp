// The named commands, key spellings and the [TASTEN] section.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "commands/command_table.h"
#include "commands/key_bindings.h"
#include "commands/key_names.h"
#include "settings/ini_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "texts/text_catalogue.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;
using Keys = std::vector<std::string>;

// A failed set insert exposes a duplicate name. Digits stop at 6 because numbered commands such as
// team1 to team6 carry their number in the name.
TEST(CommandTable, NamesAreShortLowerCaseWordsAndUnique) {
  std::set<std::string> seen;
  for (const Command& c : AllCommands()) {
    EXPECT_TRUE(seen.insert(c.name).second) << c.name;
    EXPECT_LE(c.name.size(), 14u) << c.name;
    for (char ch : c.name) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '1' && ch <= '6')) << c.name;
    // Compares addresses, not contents: FindCommand has to return a pointer to the very entry
    // AllCommands holds, so the loop variable must stay a reference.
    EXPECT_EQ(FindCommand(c.name), &c);
  }
  // Lookup takes whole names only; a number outside 1 to 6, or the bare stem, yields null.
  EXPECT_EQ(FindCommand("team0"), nullptr);
  EXPECT_EQ(FindCommand("team7"), nullptr);
  EXPECT_EQ(FindCommand("team"), nullptr);
}

// The number 4 shows up as arg, inside both texts and as the default key. Text() keeps the & that
// marks the menu mnemonic.
TEST(CommandTable, ArgumentsFillTextPromptAndKey) {
  const Command* team = FindCommand("team4");
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->arg, 4);
  EXPECT_EQ(team->Text(), "Team &4 bekommt das Bild");
  EXPECT_EQ(team->Prompt(), "Team 4 hat das Bild erraten und bekommt die Punkte");
  EXPECT_EQ(team->defaultKeys, Keys{"4"});
  // A single & is dropped, while a doubled one stands for a literal ampersand and leaves one
  // behind.
  EXPECT_EQ(PlainMenuText("Inf&o &&mehr"), "Info &mehr");
}

TEST(KeyNames, OneSpellingPerKey) {
  struct Case {
    const char* given;
    const char* key;  // nullptr: not a key
  } cases[] = {
      {"Space", "Space"},       {"space", "Space"},         {" PGDOWN ", "PgDown"},  {"b", "B"},
      {"ctrl+s", "Ctrl+S"},     {"Shift+Ctrl+F6", "Ctrl+Shift+F6"}, {"F35", "F35"}, {"f5", "F5"},
      {".", "."},               {"+", "+"},                 {"Ctrl++", "Ctrl++"},    {"Escape", "Esc"},
      {"\xC3\x84", "\xC3\x84"}, {"Return", "Return"},       {"F0", nullptr},         {"F36", nullptr},
      {"Ctrl+", nullptr},       {"Hyper+A", nullptr},       {"Ctrl+Ctrl+A", nullptr}, {"AB", nullptr},
      {"", nullptr},            {"Strg+S", nullptr},
  };
  for (const Case& c : cases) {
    std::string key;
    // The return value alone tells whether the spelling is a key, so the normalized text is
    // compared only for spellings that should be accepted.
    EXPECT_EQ(NormalizeKey(c.given, &key), c.key != nullptr) << c.given;
    if (c.key) {
      EXPECT_EQ(key, c.key) << c.given;
    }
  }
  // The comma is both the separator and a possible key. Directly after a + it belongs to the key:
  // "Ctrl+,,." gives "Ctrl+,", then a separator, then ".".
  EXPECT_EQ(SplitKeyList(" A, B ,Ctrl+,,."), (Keys{"A", "B", "Ctrl+,", "."}));
  EXPECT_EQ(SplitKeyList(""), Keys{});
  EXPECT_EQ(MenuKeyLabel("Esc"), "ESC");
  // The literal is split because c is a hex digit: unsplit, it would be read as part of the \xBC
  // escape.
  EXPECT_EQ(MenuKeyLabel("Backspace"), "R\xC3\xBC"
                                       "cktaste");
}

TEST(KeyBindings, DefaultsShareNoKey) {
  const KeyBindings b = KeyBindings::FromLines({});
  EXPECT_TRUE(b.Problems().empty());
  EXPECT_EQ(b.KeysOf("teil"), (Keys{"Space", "PgDown", "Right", "Return", "Enter"}));
  EXPECT_EQ(b.ShowCommandOf("Space")->name, "teil");
  // KeysOf lists no Shift+Space, yet the show window lets Shift through to the plain key; Ctrl
  // does not get the same treatment.
  EXPECT_EQ(b.ShowCommandOf("Shift+Space")->name, "teil");
  EXPECT_EQ(b.ShowCommandOf("Ctrl+Space"), nullptr);
  EXPECT_EQ(b.ShowCommandOf("3")->name, "team3");
  // Accelerators are the window's, not the show window's.
  EXPECT_EQ(b.ShowCommandOf("F11"), nullptr);
}

// A line is taken whole or not at all: "Space,Blitz" holds one good key, but teil still keeps all
// five defaults. Of two lines for one command the first counts. Clashes are judged on the final
// bindings, so B is free for teil once schwarz has been moved to "." alone.
TEST(KeyBindings, SectionCases) {
  struct Case {
    const char* what;
    Lines lines;
    const char* name;
    // Keys expected after the section is applied, in the order given there and in normalized
    // spelling.
    Keys keys;
    size_t problems;
  } cases[] = {
      {"rebind", {{"teil", "X, pgdown"}}, "teil", {"X", "PgDown"}, 0},
      {"unbind", {{"Teil", ""}}, "teil", {}, 0},
      {"accelerator", {{"vollbild", "F12"}}, "vollbild", {"F12"}, 0},
      {"unknown name keeps the rest", {{"tiel", "X"}, {"ganz", "Y"}}, "ganz", {"Y"}, 1},
      {"unknown key", {{"teil", "Space,Blitz"}}, "teil", {"Space", "PgDown", "Right", "Return", "Enter"}, 1},
      {"key of another's defaults", {{"teil", "B"}}, "teil", {"Space", "PgDown", "Right", "Return", "Enter"}, 1},
      {"two changed on one key", {{"punkte", "X"}, {"falsch", "X"}}, "falsch", {"F"}, 1},
      {"twice", {{"punkte", "X"}, {"punkte", "Y"}}, "punkte", {"X"}, 1},
      {"buzzer", {{"buzzer1", "X"}}, "buzzer1", {}, 1},
      {"moved away frees the key", {{"schwarz", "."}, {"teil", "B"}}, "teil", {"B"}, 0},
  };
  for (const Case& c : cases) {
    const KeyBindings b = KeyBindings::FromLines(c.lines);
    EXPECT_EQ(b.KeysOf(c.name), c.keys) << c.what;
    EXPECT_EQ(b.Problems().size(), c.problems) << c.what;
    // The message is empty exactly when there are no problems, so a caller can use it as the test
    // for whether to show anything.
    EXPECT_EQ(KeyProblemsMessage(b).empty(), c.problems == 0) << c.what;
  }
  // Both sides of a clash keep their defaults.
  const KeyBindings clash = KeyBindings::FromLines({{"punkte", "X"}, {"falsch", "X"}});
  EXPECT_EQ(clash.KeysOf("punkte"), Keys{"T"});
  const std::string message = KeyProblemsMessage(clash);
  // The bytes are the UTF-8 form of the German low and high quotation marks around the key.
  EXPECT_NE(message.find("\xE2\x80\x9EX\xE2\x80\x9C"), std::string::npos) << message;
  EXPECT_NE(message.find("punkte"), std::string::npos) << message;
  EXPECT_NE(message.find("falsch"), std::string::npos) << message;
  const KeyBindings unknown = KeyBindings::FromLines({{"tiel", "X"}});
  EXPECT_NE(KeyProblemsMessage(unknown).find("\xE2\x80\x9Etiel\xE2\x80\x9C"), std::string::npos);
}

TEST(KeyBindings, ReadsTheSectionOfTheFile) {
  TestDir dir;
  const std::string cfg = dir.File("Zorvik.cfg");
  // teil stands in two sections and ganz only in a later one, so reading past either edge of
  // [TASTEN] would change the results below.
  ASSERT_TRUE(WriteBytes(cfg, "[ABLAUF]\r\nteil=Q\r\n[TASTEN]\r\nteil = Q ,F12\r\nkommentar=\r\n[ANDERS]\r\nganz=W\r\n"));
  // The section name matches regardless of case. Blanks around the equals sign go, but the one
  // inside "Q ,F12" stays for the key list to trim. An empty value is still returned as an entry,
  // which is what lets it unbind a command.
  EXPECT_EQ(IniReadSection(cfg, "tasten"), (Lines{{"teil", "Q ,F12"}, {"kommentar", ""}}));
  const KeyBindings b = KeyBindings::FromFile(cfg);
  EXPECT_EQ(b.KeysOf("teil"), (Keys{"Q", "F12"}));
  EXPECT_EQ(b.KeysOf("kommentar"), Keys{});
  EXPECT_EQ(b.KeysOf("ganz"), Keys{"Esc"});
  // A file that does not exist counts as no settings, not as a problem.
  EXPECT_TRUE(KeyBindings::FromFile(dir.File("none.cfg")).Problems().empty());
}

TEST(KeyBindings, ListingAndMenuTexts) {
  KeyBindings b = KeyBindings::FromLines({{"teil", "PgDown,Space"}, {"kommentar", ""}});
  const std::string listing = CommandListing(b);
  EXPECT_NE(listing.find("teil\tPgDown,Space\tN\xC3\xA4"
                         "chstes Teilbild aufdecken\n"),
            std::string::npos);
  // A dash fills a column that would be empty, here both the keys and the text, so each row keeps
  // three columns.
  EXPECT_NE(listing.find("kommentar\t-\t-\n"), std::string::npos);
  EXPECT_NE(listing.find("vollbild\tF11\tVollbild\n"), std::string::npos);
  EXPECT_EQ(listing.substr(0, listing.find('\n')), "laden\t-\tBilder laden");
  size_t lines = 0;
  // Counting newlines against the commands also demands that the last row ends in one and that no
  // text contains one.
  for (char c : listing) lines += c == '\n';
  EXPECT_EQ(lines, AllCommands().size());
  // With several keys bound the menu shows only the first, so the order in the section matters.
  // The & stays here, whereas the listing drops it.
  EXPECT_EQ(MenuTextWithKey(*FindCommand("teil"), b), "&N\xC3\xA4"
                                                     "chstes Teilbild aufdecken\tPgDown");
  EXPECT_EQ(MenuTextWithKey(*FindCommand("ganz"), b), "Bild &komplett aufdecken\tESC");
  // Without a key there is no tab either, so the menu gets no empty key column.
  EXPECT_EQ(MenuTextWithKey(*FindCommand("laden"), b), "Bilder &laden");
}

// Puts a language in force for one test and German back afterwards.
struct InLanguage {
  explicit InLanguage(const char* code) { UseLanguage(code); }
  // Runs on an early return from a failed ASSERT too, so later tests still find German. It sets
  // German rather than the previous language, so nesting two of these would not bring back the
  // outer one.
  ~InLanguage() { UseLanguage("de"); }
};

TEST(CommandTable, EveryTextItNamesIsInTheCatalogue) {
  // A text missing from the catalogue shows as its id.
  for (const CommandRow& row : kCommandTable) {
    for (const char* id : {row.textId, row.promptId}) {
      // Either id may be null, since a command can lack a text or a prompt.
      if (id) {
        EXPECT_NE(Tr(id), id);
      }
    }
    const std::string menus = row.menus ? row.menus : "";
    for (size_t start = 0; start < menus.size();) {
      // The last id has no semicolon after it, so find gives npos and min cuts that to the length.
      // Without this, end + 1 would wrap to 0 and the loop would start over. For "a;b" the ends
      // are 1 and 3, and start = 4 finishes it.
      const size_t end = std::min(menus.find(';', start), menus.size());
      const std::string id = menus.substr(start, end - start);
      EXPECT_NE(Tr(id), id);
      start = end + 1;
    }
  }
}

TEST(CommandTable, TextsAreWordedWhenAsked) {
  // The help text's list is written once per language by one program.
  const KeyBindings b;
  // Fetched while German is in force and used in both languages below: a command must look up its
  // wording at each call and not keep it from the first.
  const Command& team = *FindCommand("team3");
  {
    // The inner block bounds the English part; the checks after it rely on the destructor having
    // run.
    InLanguage english("en");
    const std::string listing = CommandListing(b);
    EXPECT_NE(listing.find("teil\tSpace,PgDown,Right,Return,Enter\tReveal Next Piece\n"), std::string::npos);
    EXPECT_NE(listing.find("team3\t3\tTeam 3 Gets the Picture\n"), std::string::npos);
    // Names, key spellings and the dash stay the same in every language; only the text column is
    // translated.
    EXPECT_NE(listing.find("schwarz\tB,.\t-\n"), std::string::npos);
    EXPECT_EQ(team.Prompt(), "Team 3 guessed the picture and gets the points");
    EXPECT_EQ(MenuTextWithKey(*FindCommand("zuruecknehmen"), b), "&Undo Last Award\tBackspace");
    // Compared in full, so the heading, the one line for the problem and the closing sentence
    // without a final newline are all fixed. The quotation marks follow the language as well.
    EXPECT_EQ(KeyProblemsMessage(KeyBindings::FromLines({{"tiel", "X"}})),
              "Zorvik.cfg, section [TASTEN]: not understood and ignored:\n"
              "Unknown command \xE2\x80\x9Ctiel\xE2\x80\x9D\n"
              "These commands keep their default keys.");
  }
  EXPECT_EQ(team.Text(), "Team &3 bekommt das Bild");
  // The key label is translated along with the text: the same binding read Backspace in English.
  EXPECT_EQ(MenuTextWithKey(*FindCommand("zuruecknehmen"), b), "Letzte Vergabe &zur\xC3\xBC"
                                                               "cknehmen\tR\xC3\xBC"
                                                               "cktaste");
}

}  // namespace

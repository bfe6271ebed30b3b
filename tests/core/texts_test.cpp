// The text catalogues: every language has every text with the same values
// put in, placeholders fill as they should, and the language is chosen from
// the setting and the environment.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "texts/language_choice.h"
#include "texts/text_catalogue.h"

namespace {

// The pointer leads into the list itself, not to a copy, so a test can compare its address with an
// entry's. A code that no catalogue has gives nullptr, which callers must check before they use
// it.
const TextCatalogue* Catalogue(const std::string& code) {
  for (const TextCatalogue& c : BuiltInCatalogues())
    if (c.code == code) return &c;
  return nullptr;
}

TEST(TextCatalogue, EveryLanguageHasEveryTextWithTheSamePlaceholders) {
  const TextCatalogue* german = Catalogue("de");
  ASSERT_NE(german, nullptr);
  ASSERT_NE(Catalogue("en"), nullptr);
  EXPECT_EQ(&BuiltInCatalogues().front(), german) << "German comes first: it is the fallback";
  for (const TextCatalogue& c : BuiltInCatalogues()) {
    EXPECT_FALSE(c.entries.empty()) << c.code << " did not parse";
    // German is the yardstick. This loop finds texts a language lacks and the loop after it finds
    // ids German does not know, so together they hold both id sets equal.
    for (const auto& [id, text] : german->entries) {
      const std::string* other = c.Find(id);
      // A missing text is noted without ending the test, so one run names every gap; the continue
      // keeps the null pointer from being read below.
      if (!other) {
        ADD_FAILURE() << c.code << " has no text for " << id;
        continue;
      }
      EXPECT_FALSE(other->empty()) << c.code << " " << id;
      // The numbers come back sorted and without repeats, so a translation may reorder them: "{2}
      // vor {1}" and "{1} {2}" both give 1, 2.
      EXPECT_EQ(PlaceholdersOf(*other), PlaceholdersOf(text)) << c.code << " " << id;
    }
    for (const auto& entry : c.entries) EXPECT_NE(german->Find(entry.first), nullptr) << c.code << " " << entry.first;
  }
}

// German stays word for word as it was: the catalogue against the table
// taken from the sources before the texts moved into it.
TEST(TextCatalogue, GermanIsByteForByteTheTableTakenBefore) {
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(std::string(ZORVIK_SOURCE_DIR) + "/tests/core/german_texts.tsv", &bytes), FileReadStatus::Ok);
  TextCatalogue before;
  int line = 0;
  ASSERT_TRUE(ParseCatalogue(bytes, &before, &line)) << "line " << line;
  // A table cut short would still parse; this stops the test here instead of reporting every
  // absent id below.
  ASSERT_GT(before.entries.size(), 200u);
  const TextCatalogue* german = Catalogue("de");
  ASSERT_NE(german, nullptr);
  for (const auto& [id, text] : before.entries) {
    const std::string* now = german->Find(id);
    if (!now) {
      ADD_FAILURE() << id << " is gone";
      continue;
    }
    EXPECT_EQ(*now, text) << id;
  }
  // A text added to the German catalogue fails here until the table has its id too.
  for (const auto& entry : german->entries) EXPECT_NE(before.Find(entry.first), nullptr) << entry.first << " is new";
}

TEST(TextCatalogue, LinesParseAndBadOnesAreNamed) {
  TextCatalogue c;
  int line = 0;
  // The doubled backslashes reach the parser as two-character escapes, which it turns into
  // newline, tab and backslash. The comment and the blank line give no entry, the \r before the
  // line end is dropped, and an empty text after the tab is allowed.
  ASSERT_TRUE(ParseCatalogue("# a comment\n\nshow.end\tEnde!\\nNeu\\t{1} \\\\ {2}\r\nx.y\t\n", &c, &line));
  ASSERT_EQ(c.entries.size(), 2u);
  EXPECT_EQ(*c.Find("show.end"), "Ende!\nNeu\t{1} \\ {2}");
  EXPECT_EQ(*c.Find("x.y"), "");
  // In turn: no tab, a capital letter in the id, an id given twice, an empty id. Lines count from
  // 1, and a repeated id is reported at its second place.
  const struct {
    const char* bytes;
    int line;
  } bad[] = {{"ok\tja\nkein tab\n", 2}, {"Gross\tnein\n", 1}, {"a\teins\na\tzwei\n", 2}, {"\tleer\n", 1}};
  for (const auto& b : bad) {
    TextCatalogue kept;
    // Some inputs have a good line before the bad one, so a parser that stored entries as it went
    // would change this catalogue.
    kept.entries = {{"keep", "me"}};
    EXPECT_FALSE(ParseCatalogue(b.bytes, &kept, &line)) << b.bytes;
    EXPECT_EQ(line, b.line) << b.bytes;
    EXPECT_EQ(kept.entries.size(), 1u) << "untouched on failure";
  }
}

TEST(TextCatalogue, PlaceholdersAreFilledOnceAndInAnyOrder) {
  EXPECT_EQ(FillPlaceholders("{2} vor {1}", {"a", "b"}), "b vor a");
  EXPECT_EQ(FillPlaceholders("{1}{1}", {"x"}), "xx");
  // A value holding a placeholder is not filled again; one without a value stays.
  EXPECT_EQ(FillPlaceholders("{1} {2}", {"{2}"}), "{2} {2}");
  EXPECT_EQ(FillPlaceholders("{0} {x} {", {"v"}), "{0} {x} {");
  // Ascending, each number once; {10} does not count as a placeholder.
  EXPECT_EQ(PlaceholdersOf("{3} {1} {3} {10}"), (std::vector<int>{1, 3}));
}

TEST(TextCatalogue, TheLanguageInForceAndItsFallbacks) {
  UseLanguage("en");
  EXPECT_EQ(LanguageInForce(), "en");
  EXPECT_EQ(Tr("language.name"), "English");
  EXPECT_EQ(Tr("no.such.text"), "no.such.text");
  // English is in force at this point, so getting "de" shows that an unknown code switches to the
  // fallback rather than keeping the previous language.
  UseLanguage("xx");
  EXPECT_EQ(LanguageInForce(), "de");
  EXPECT_EQ(Tr("language.name"), "Deutsch");
}

TEST(LanguageChoice, SettingAndEnvironment) {
  const std::vector<std::string> available = {"de", "en"};
  // LANGUAGE goes before LC_ALL, then LC_MESSAGES, then LANG, and an empty value is passed over:
  // with LANGUAGE empty, LC_ALL=en_US.UTF-8 beats LANG=de_DE and gives "en". A locale in a
  // language not available gives English, while C, POSIX or nothing set gives German.
  const struct {
    const char* setting;
    std::map<std::string, std::string> env;
    const char* chosen;
  } cases[] = {
      {"auto", {}, "de"},
      {"auto", {{"LANG", "de_DE.UTF-8"}}, "de"},
      {"auto", {{"LANG", "de_AT"}}, "de"},
      {"auto", {{"LANG", "en_GB.UTF-8"}}, "en"},
      {"auto", {{"LANG", "fr_FR.UTF-8"}}, "en"},
      {"auto", {{"LANG", "C"}}, "de"},
      {"auto", {{"LANG", "C.UTF-8"}}, "de"},
      {"auto", {{"LANG", "POSIX"}}, "de"},
      {"auto", {{"LANG", ""}}, "de"},
      {"auto", {{"LANGUAGE", "en_US:de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {"auto", {{"LANGUAGE", "de:en"}, {"LC_ALL", "en_US.UTF-8"}}, "de"},
      {"auto", {{"LANGUAGE", ""}, {"LC_ALL", "en_US.UTF-8"}, {"LANG", "de_DE"}}, "en"},
      {"auto", {{"LC_ALL", "de_CH.UTF-8"}, {"LC_MESSAGES", "en_US"}}, "de"},
      {"auto", {{"LC_MESSAGES", "en_US"}, {"LANG", "de_DE"}}, "en"},
      {"auto", {{"LC_MESSAGES", "de_DE@euro"}, {"LANG", "en_US"}}, "de"},
      {"de", {{"LANG", "en_US.UTF-8"}}, "de"},
      {"en", {{"LANG", "de_DE.UTF-8"}}, "en"},
      {"en", {}, "en"},
      {"", {{"LANG", "en_US"}}, "en"},
      {"klingonisch", {{"LANG", "de_DE"}}, "de"},
      {"fr", {}, "de"},
  };
  for (const auto& c : cases) {
    // Answers like getenv: nullptr for an unset name, "" for one set to nothing. The pointer
    // belongs to the case's map, which outlives the call.
    const auto env = [&c](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string where = std::string("setting '") + c.setting + "'";
    for (const auto& [k, v] : c.env) where += " " + k + "=" + v;
    EXPECT_EQ(ChooseLanguage(c.setting, env, available), c.chosen) << where;
  }
  // A third language's file counts as soon as it is there.
  EXPECT_EQ(ChooseLanguage("auto", [](const char*) { return "fr_FR"; }, {"de", "en", "fr"}), "fr");
  // With no environment at all, the setting alone decides; the same setting gave "de" in the
  // table, where "fr" was not available.
  EXPECT_EQ(ChooseLanguage("fr", [](const char*) { return nullptr; }, {"de", "en", "fr"}), "fr");
}

}  // namespace

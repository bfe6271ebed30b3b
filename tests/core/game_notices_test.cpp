// What the host is told about the game's files, in German as always and in
// English: the sentences of a notice that cannot resume a save are put
// together per language.
#include <string>

#include <gtest/gtest.h>

#include "game/game_notices.h"
#include "texts/text_catalogue.h"

namespace {

// Compares whole notices with their expected wording, line breaks and paths included, first in
// German and then in English. UseLanguage sets state that later notice calls read, so InEnglish
// switches it for one scope and its destructor puts German back, even when a failed assertion
// leaves the test early. The German test chooses no language itself and relies on German being in
// force.
struct InEnglish {
  InEnglish() { UseLanguage("en"); }
  ~InEnglish() { UseLanguage("de"); }
};

// For a damaged save the picture number picks the reason: 8 gives the sentence about the shorter
// list, 0 the plain "beschädigt". An empty kept path swaps the closing sentence for the one saying
// the save could not be moved aside.
TEST(GameNotices, GermanWording) {
  const struct {
    std::string notice, expected;
  } cases[] = {
      {ResultsNotWrittenNotice("/a/b.csv"),
       "Die Ergebnisse konnten nicht gespeichert werden:\n/a/b.csv\nDas Spiel geht weiter."},
      {SaveNotWrittenNotice(NoDataFolderName()),
       "Der Spielstand konnte nicht gespeichert werden:\n(kein Datenordner)\nDas Spiel geht weiter."},
      {ResultsElsewhereNotice("/d/x.csv"),
       "Neben der Bilderliste können keine Ergebnisse gespeichert werden. Sie stehen in:\n/d/x.csv"},
      {EarlierResultsKeptNotice("/a/alt.csv"),
       "Ein neues Spiel beginnt. Die Ergebnisse des früheren Spiels stehen jetzt in:\n/a/alt.csv"},
      {SaveNotResumedNotice(SaveCheck::Damaged, 8, "/d/k.spiel"),
       "Der Spielstand kann nicht fortgesetzt werden. Er steht bei Bild 8, die Bilderliste ist kürzer.\n"
       "Er bleibt erhalten als:\n/d/k.spiel"},
      {SaveNotResumedNotice(SaveCheck::Newer, 0, ""),
       "Der Spielstand kann nicht fortgesetzt werden. Er stammt von einer neueren Programmversion.\n"
       "Er konnte nicht beiseitegelegt werden."},
      {SaveNotResumedNotice(SaveCheck::Damaged, 0, "/d/k.spiel"),
       "Der Spielstand kann nicht fortgesetzt werden. Er ist beschädigt.\nEr bleibt erhalten als:\n/d/k.spiel"},
      {ListPlayedElsewhereNotice("/a/abend.zvl"),
       "Diese Bilderliste wird schon in einem anderen Fenster gespielt:\n/a/abend.zvl\nHier läuft sie ohne Spiel."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.notice, c.expected);
}

// The path with {1} in it must come out unchanged, so text put into a sentence is not filled in a
// second time.
TEST(GameNotices, EnglishPutsTheReasonAndTheKeptSaveInItsSentence) {
  InEnglish english;
  const struct {
    SaveCheck why;
    int picture;
    const char* kept;
    const char* expected;
  } cases[] = {
      {SaveCheck::Damaged, 8, "/d/{1}.spiel",
       "The saved game cannot be resumed. It stands at picture 8, but the picture list is shorter.\n"
       "It is kept as:\n/d/{1}.spiel"},
      {SaveCheck::Newer, 0, "",
       "The saved game cannot be resumed. It comes from a newer version of the program.\n"
       "It could not be moved aside."},
      {SaveCheck::Damaged, 0, "/d/k.spiel",
       "The saved game cannot be resumed. It is damaged.\nIt is kept as:\n/d/k.spiel"},
  };
  // The notice is built here, while english is still alive.
  for (const auto& c : cases) EXPECT_EQ(SaveNotResumedNotice(c.why, c.picture, c.kept), c.expected);
  EXPECT_EQ(SaveNotWrittenNotice(NoDataFolderName()),
            "The game could not be saved:\n(no data folder)\nThe game goes on.");
}

}  // namespace

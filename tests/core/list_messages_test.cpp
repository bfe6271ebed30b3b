// The boxes about picture-list files and unsaved settings: the file named on
// its own line above the sentence, in German as always and in English.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lists/list_messages.h"
#include "settings/settings_not_saved.h"
#include "texts/text_catalogue.h"

namespace {

TEST(ListMessages, GermanWording) {
  const struct {
    std::string message, expected;
  } cases[] = {
      {FileMessage("/a/b.zvl", kMsgCannotOpen), "</a/b.zvl>\nDatei kann nicht geöffnet werden!"},
      {FileMessage("/a/b.txt", kMsgNotAList), "</a/b.txt>\nDatei ist keine Bilderliste!"},
      {FileMessage("/a/\nb.zvl", kMsgCannotCreate),
       "</a/\xE2\x8F\x8E"
       "b.zvl>\nDatei kann nicht angelegt werden!"},
      {kMsgNothingToSave, "Es läuft keine Bilderliste, die gespeichert werden könnte."},
      {PicturesNotLoadedMessage({"/a.jpg", "/b.jpg"}), "</a.jpg>\n</b.jpg>\nBild kann nicht geladen werden!"},
      {SettingsNotSavedMessage("/c/Zorvik.cfg"), "</c/Zorvik.cfg>\nEinstellungen können nicht gespeichert werden!"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

// Worded when used, so a constant made before the language was chosen
// speaks the language in force.
TEST(ListMessages, InEnglish) {
  UseLanguage("en");
  const std::vector<std::string> messages = {
      FileMessage("/a/b.zvl", kMsgCannotOpen),
      kMsgNothingToSave,
      PicturesNotLoadedMessage({"/a.jpg"}),
      SettingsNotSavedMessage("/c/Zorvik.cfg"),
  };
  UseLanguage("de");
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "</a/b.zvl>\nThe file cannot be opened!",
                          "No picture list is running that could be saved.",
                          "</a.jpg>\nThe picture cannot be loaded!",
                          "</c/Zorvik.cfg>\nThe settings cannot be saved!",
                      }));
}

}  // namespace

// Texts of the message boxes about picture-list files (UTF-8).
#pragma once

#include <string>
#include <vector>

inline constexpr char kMsgCannotOpen[] = "Datei kann nicht geöffnet werden!";
inline constexpr char kMsgNotAList[] = "Datei ist keine Bilderliste!";
inline constexpr char kMsgCannotCreate[] = "Datei kann nicht angelegt werden!";
inline constexpr char kMsgNameWithLineEnd[] =
    "Der Dateiname enthält einen Zeilenumbruch und kann nicht in eine Bilderliste aufgenommen werden!";
inline constexpr char kMsgNothingToSave[] = "Es läuft keine Bilderliste, die gespeichert werden könnte.";
inline constexpr char kMsgEntryWithLineEnd[] =
    "Ein Eintrag enthält einen Zeilenumbruch. Die Bilderliste wurde nicht gespeichert!";

// "<name>" and the text below it; a line break in the name shows as "⏎", so
// the name stays on its line.
inline std::string FileMessage(const std::string& name, const char* text) {
  std::string shown;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n') continue;
    shown += (name[i] == '\r' || name[i] == '\n') ? std::string("\xE2\x8F\x8E") : std::string(1, name[i]);
  }
  return "<" + shown + ">\n" + text;
}

// Pictures that cannot be loaded, named once together: "<name>" each on its
// own line, then the show's text for a picture that does not load.
inline std::string PicturesNotLoadedMessage(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) listed += FileMessage(name, "");
  return listed + "Bild kann nicht geladen werden!";
}

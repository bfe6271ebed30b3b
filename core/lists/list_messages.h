// Texts of the message boxes about picture-list files, worded when used.
#pragma once

#include <string>
#include <vector>

#include "texts/text_ref.h"

inline constexpr TextRef kMsgCannotOpen{"list.cannot_open"};
inline constexpr TextRef kMsgNotAList{"list.not_a_list"};
inline constexpr TextRef kMsgCannotCreate{"list.cannot_create"};
inline constexpr TextRef kMsgNameWithLineEnd{"list.name_with_line_end"};
inline constexpr TextRef kMsgNothingToSave{"list.nothing_to_save"};
inline constexpr TextRef kMsgEntryWithLineEnd{"list.entry_with_line_end"};

// "<name>" and the text below it; a line break in the name shows as "⏎", so
// the name stays on its line.
inline std::string FileMessage(const std::string& name, const std::string& text) {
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
  return listed + Tr("list.pictures_not_loaded");
}

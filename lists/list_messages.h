// Texts of the message boxes about picture-list files (UTF-8).
#pragma once

inline constexpr char kMsgCannotOpen[] = "Datei kann nicht geöffnet werden!";
inline constexpr char kMsgNotAList[] = "Datei ist keine Bilderliste!";
inline constexpr char kMsgCannotCreate[] = "Datei kann nicht angelegt werden!";

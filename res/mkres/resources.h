// The program's data files, one maker per kind. Each writes into the
// program directory `dir` (or its demo folder) and returns false on the
// first file it cannot write.
#pragma once

#include <string>

// The program's name on the desktop: its menu entry, icon and file type.
constexpr char kDesktopId[] = "de.zorvik3.Zorvik3";

bool MakeCoverTemplates(const std::string& dir);
// `target`: the help text `source` with the list of commands in it, their
// menu texts in `language` ("de", "en").
bool MakeHelpText(const std::string& source, const std::string& target, const std::string& language);
bool MakeIntroPicture(const std::string& dir);
bool MakeAppIcon(const std::string& dir);
bool MakeDemoPictures(const std::string& dir);
bool MakeDemoList(const std::string& dir);

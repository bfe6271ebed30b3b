// The program's data files, one maker per kind. Each writes into the
// program directory `dir` (or its demo folder) and returns false on the
// first file it cannot write.
#pragma once

#include <string>

bool MakeCoverTemplates(const std::string& dir);
bool MakeIntroPicture(const std::string& dir);
bool MakeAppIcon(const std::string& dir);
// `dir` must be absolute: the list names its pictures by absolute path.
bool MakeDemoPictures(const std::string& dir);
bool MakeDemoList(const std::string& dir);

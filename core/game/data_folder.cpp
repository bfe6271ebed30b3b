/*
 * Works out the games' folder from environment values and makes it on request; ChooseDataFolder
 * passes over a value that is not an absolute path.
 */
#include "game/data_folder.h"

#include <cstdlib>

#include "base/make_folder.h"

namespace {

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // For "/" the result is empty, so appending the name gives "/zorvik3" with a single slash.
  return path == "/" ? std::string() : path;
}

}  // namespace

std::string ChooseDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return WithoutTrailingSlashes(xdgDataHome) + "/zorvik3";
  if (home != nullptr && home[0] == '/') return WithoutTrailingSlashes(home) + "/.local/share/zorvik3";
  return std::string();
}

std::string GameDataFolder() {
  return ChooseDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool MakeDataFolder(const std::string& folder) {
  return !folder.empty() && MakeFolderTree(folder, 0700);
}

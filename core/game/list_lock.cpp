#include "game/list_lock.h"

#include <cstdlib>

#include "game/data_folder.h"
#include "game/game_save.h"

std::string CanonicalListPath(const std::string& path) {
  if (path.empty()) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string canonical = resolved;
  std::free(resolved);
  return canonical;
}

bool ListLock::Take(const std::string& dataFolder, const std::string& absoluteListPath) {
  if (dataFolder.empty()) return true;
  // A folder that cannot be made takes no lock, and no save either: the
  // failed write is told then.
  if (!MakeDataFolder(dataFolder)) return true;
  return m_lock.Acquire(dataFolder + "/" + ListKey(absoluteListPath) + ".sperre");
}

// One game per list: a lock in the data folder held while a window plays a
// game on the list, so that a second window cannot write the same results
// and saved game. A killed program's lock goes with it.
#pragma once

#include <string>

#include "base/file_lock.h"

// The list's path with symbolic links and "." / ".." resolved, so that a
// list opened through a link is the same game as the list itself; the path
// as given when it cannot be resolved.
std::string CanonicalListPath(const std::string& path);

class ListLock {
 public:
  // Holds "<dataFolder>/<ListKey>.sperre" for `absoluteListPath`; false when
  // another window holds it. Without a data folder there is no saved game to
  // guard and the lock counts as taken.
  bool Take(const std::string& dataFolder, const std::string& absoluteListPath);
  void Release() { m_lock.Release(); }
  bool Held() const { return m_lock.Held(); }

 private:
  FileLock m_lock;
};

// A lock held on a file for as long as the object lives: the first holder
// wins, others are refused at once. The system lets go of it when the
// process ends, also when it is killed, so a lock never outlives its holder.
#pragma once

#include <string>

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path` (made if missing, private to the user; a
  // symbolic link or anything but a regular file is refused). False when
  // another holder has it or the file cannot be made. A lock held before is
  // let go first.
  bool Acquire(const std::string& path);
  void Release();
  bool Held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

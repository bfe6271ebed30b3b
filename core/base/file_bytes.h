// Reading a whole text file (settings, picture lists) as raw bytes. Only
// regular files are read: a FIFO, device or directory is refused without
// blocking. Files above kMaxTextFileBytes are refused before any allocation.
#pragma once

#include <cstddef>
#include <string>

// Far above any real settings file or picture list.
constexpr size_t kMaxTextFileBytes = size_t{64} << 20;

enum class FileReadStatus {
  Ok,
  Missing,     // the name does not exist
  Unreadable,  // no access, not a regular file, too large, or a read error
};

// On Ok `bytes` holds the file's contents; otherwise it is left unchanged.
FileReadStatus ReadWholeFile(const std::string& path, std::string* bytes);

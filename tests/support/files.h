// Whole files as bytes, for tests that write their fixtures and check what
// the program left on disk; no test framework, so the widget tests, the core
// tests and the fuzz seed writer share them.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

// The file holds exactly `bytes` afterwards; false when it could not be written.
inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

// The whole file; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

// Whether anything (a file, a folder, a dangling link) stands at `path`.
inline bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

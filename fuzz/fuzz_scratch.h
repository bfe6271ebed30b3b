// A private folder for the files a fuzz target writes: under
// $ZORVIK_FUZZ_SCRATCH when set (scripts/fuzz.sh points it at a folder it
// removes afterwards), else under /dev/shm, so no input ever touches a disk.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Kept in a plain array: it must outlive the static destructors, as the
// folder is removed at exit.
inline char g_fuzzScratch[4096];

inline void RemoveFuzzScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(g_fuzzScratch, ignored);
}

inline std::string FuzzScratchDir() {
  if (!g_fuzzScratch[0]) {
    const char* base = getenv("ZORVIK_FUZZ_SCRATCH");
    std::snprintf(g_fuzzScratch, sizeof g_fuzzScratch, "%s/zorvik3-fuzz-XXXXXX", base && *base ? base : "/dev/shm");
    if (!mkdtemp(g_fuzzScratch)) abort();
    atexit(RemoveFuzzScratch);
  }
  return g_fuzzScratch;
}

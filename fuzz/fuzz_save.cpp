// The saved game: its reader, and what a save it takes writes back.
#include <cstdlib>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!FuzzSave(data, size)) abort();
  return 0;
}

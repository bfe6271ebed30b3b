// The settings file: the INI reader, the run settings read from it and one
// write into a copy of it.
#include <cstdlib>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!FuzzIni(FuzzScratchDir(), data, size)) abort();
  return 0;
}

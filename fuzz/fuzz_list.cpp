// Picture-list files: the reader and the region record of every info line.
#include <cstdlib>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!FuzzList(data, size)) abort();
  return 0;
}

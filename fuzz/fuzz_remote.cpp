// A phone's request: the HTTP parser and the phones' service behind it.
#include <cstdlib>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!FuzzRemote(data, size)) abort();
  return 0;
}

// One picture format through CRgbImage::Load; built once per format with
// ZORVIK_FUZZ_EXTENSION naming the extension that picks the decoder.
#include <cstdlib>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_scratch.h"

#ifndef ZORVIK_FUZZ_EXTENSION
#error "ZORVIK_FUZZ_EXTENSION must name the picture extension, e.g. \".jpg\""
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!FuzzPicture(FuzzScratchDir(), ZORVIK_FUZZ_EXTENSION, data, size)) abort();
  return 0;
}

// Leaks inside the picture libraries themselves, which LeakSanitizer is told
// to overlook in the fuzzers, the seed maker and the test suite; our own
// allocations are never among them, as no code of ours calls these two.
extern "C" const char* __lsan_default_suppressions() {
  // x265, the HEIC encoder behind fixtures and seeds: one block per encode.
  // dav1d, libheif's AV1 decoder: a few bytes for some broken AVIF streams.
  return "leak:libx265.so\n"
         "leak:libdav1d.so\n";
}

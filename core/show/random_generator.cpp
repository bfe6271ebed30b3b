#include "show/random_generator.h"

namespace {
// One per thread: an export in the background keeps its own order of tiles
// and leaves the window's alone.
thread_local uint32_t g_state = 1;
}  // namespace

int ShowRandom() {
  g_state = g_state * 214013u + 2531011u;
  return static_cast<int>((g_state >> 16) & 32767u);
}

void SeedShowRandom(uint32_t state) {
  g_state = state;
}

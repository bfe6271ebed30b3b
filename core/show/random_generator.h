// The one process-wide random generator of the show: a 32-bit linear
// congruential generator whose state starts at 1, so a run without random
// templates repeats the same reveal order at every start.
#pragma once

#include <cstdint>

// Next number 0..32767.
int ShowRandom();
void SeedShowRandom(uint32_t state);

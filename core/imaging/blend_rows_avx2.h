// The blend's row loops 32 pixels at a time with AVX2, for processors that
// have it (the caller asks Avx2Available() first). Same bytes as the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/colorref.h"
#include "imaging/blend_area.h"
#include "imaging/cpu_features.h"

// Both handle whole chunks of 32 pixels in every row and return how many
// pixels of each row they left for the caller.
size_t CopyUnlessKeyAvx2(const BlendArea& area, ColorRef key);
size_t BlendUnlessKeyAvx2(const BlendArea& area, ColorRef key, uint16_t targetFactor, uint16_t sourceFactor);

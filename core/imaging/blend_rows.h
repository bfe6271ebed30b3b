// Row loops of the blend for the case the show uses (exact colour key, no
// tolerance): each row of source pixels over the target pixels under it.
// They give the same bytes as the per-pixel rules; 16 pixels at a time with
// SSE2, 32 with AVX2 where the processor has it. Source and target must not
// overlap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/colorref.h"
#include "imaging/blend_area.h"

// Opacity 1: every source pixel that is not the key replaces its target pixel.
void CopyUnlessKey(const BlendArea& area, ColorRef key);

// A table of 256 truncated products and, where one exists, a 16-bit factor
// with (v * factor) >> 16 == table[v] for every byte v.
struct ByteScale {
  const uint8_t* table = nullptr;
  uint16_t factor = 0;
  bool hasFactor = false;
};

// Any other opacity, as tables: each channel of a pixel that is not the key
// becomes target.table[D] + source.table[S].
void BlendUnlessKey(const BlendArea& area, ColorRef key, ByteScale target, ByteScale source);

// The scale of `table`, with the factor that reproduces it when there is one.
ByteScale FindByteScale(const uint8_t table[256]);

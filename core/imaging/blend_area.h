// The rows a blend loop works on: source pixels over the target pixels
// under them.
#pragma once

#include <cstddef>
#include <cstdint>

// `rows` rows of `pixels` pixels each, row starts `stride` bytes apart.
struct BlendArea {
  const uint8_t* src;
  uint8_t* dst;
  size_t srcStride, dstStride, pixels;
  int rows;
};

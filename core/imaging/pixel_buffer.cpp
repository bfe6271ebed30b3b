#include "imaging/pixel_buffer.h"

#include <cstdlib>

size_t PixelBytes(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return 0;
  const uint64_t w = static_cast<uint64_t>(width);
  const uint64_t h = static_cast<uint64_t>(height);
  // w * 3 cannot overflow; the division guards the product.
  if (w * 3 > kMaxPixelBytes || h > kMaxPixelBytes / (w * 3)) return 0;
  return static_cast<size_t>(w * 3 * h);
}

void PixelFree::operator()(uint8_t* bits) const {
  std::free(bits);
}

PixelBlock AllocPixels(size_t bytes) {
  if (bytes == 0) return nullptr;
  return PixelBlock(static_cast<uint8_t*>(std::calloc(bytes, 1)));
}

void ShrinkPixels(PixelBlock* block, size_t bytes) {
  if (!*block || bytes == 0) return;
  // A large block is a mapping of its own: the tail goes back to the system
  // without a copy.
  void* shrunk = std::realloc(block->get(), bytes);
  if (!shrunk) return;
  (void)block->release();
  block->reset(static_cast<uint8_t*>(shrunk));
}

bool FitsBudget(uint64_t budget, std::initializer_list<uint64_t> sizes) {
  uint64_t left = budget;
  for (uint64_t size : sizes) {
    if (size > left) return false;
    left -= size;
  }
  return true;
}

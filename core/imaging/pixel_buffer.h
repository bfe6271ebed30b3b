// Pixel buffers: 24-bit RGB, three bytes per pixel (red, green, blue), top row
// first, rows packed without padding; width and height are kept by the owner.
// A buffer is one owned block; allocation failure yields an empty block, never
// an exception, so every caller can refuse cleanly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

// Blocks come from calloc: a large one is mapped zero pages, so a decoder
// that writes every row does not pay for clearing it first.
struct PixelFree {
  void operator()(uint8_t* bits) const;
};
using PixelBlock = std::unique_ptr<uint8_t[], PixelFree>;

// No decoder produces a buffer larger than this, and by default all the
// buffers one decode holds at once stay within it together (see
// DecodeOptions::budget).
constexpr uint64_t kMaxPixelBytes = 2147348478u;

// Bytes of a width x height 24-bit buffer, or 0 when a side is not positive or
// the buffer would pass kMaxPixelBytes. Safe for any 64-bit input.
size_t PixelBytes(int64_t width, int64_t height);

// A zero-filled block of `bytes` bytes; empty when bytes is 0 or memory is out.
PixelBlock AllocPixels(size_t bytes);

// Gives the memory of a block beyond its first `bytes` back; the block keeps
// those bytes, and stays as it was when the system cannot shrink it.
void ShrinkPixels(PixelBlock* block, size_t bytes);

// Whether buffers of these sizes, held at once, stay within `budget`.
bool FitsBudget(uint64_t budget, std::initializer_list<uint64_t> sizes);

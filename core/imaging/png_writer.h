// Writes a 24-bit RGB pixel buffer (see pixel_buffer.h) as an 8-bit RGB PNG
// without gamma information. The file is written beside the target under a
// temporary name and renamed over it, so a failed write leaves no partial file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Small: libpng's default filters and zlib level. Fast: zlib level 1 with the
// SUB filter on every row, about five times faster for files half again as
// large, the pixels the same (the export's frames).
enum class PngCompression { Small, Fast };

// False when the size is not positive, a library error occurs or the file
// cannot be written or renamed.
bool WritePngRgb(const std::string& path, const uint8_t* rgb, int w, int h);
// The same for rows `stride` bytes apart (at least w * 3), such as a drawing
// surface's: written as they lie, without a packed copy.
bool WritePngRgbRows(const std::string& path, const uint8_t* rgb, int w, int h, size_t stride,
                     PngCompression compression = PngCompression::Small);
// The same for 32-bit RGBA pixels (red, green, blue, alpha), as an RGBA PNG.
bool WritePngRgba(const std::string& path, const uint8_t* rgba, int w, int h);

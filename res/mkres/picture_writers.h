// Writers for the generated pictures. Each takes a 24-bit RGB buffer (see
// imaging/pixel_buffer.h) or, for the icon, 32-bit RGBA, writes the whole
// file and returns false when it cannot; the same pixels give the same bytes.
#pragma once

#include <cstdint>
#include <string>

// Baseline TIFF, RGB, deflate-compressed strips.
bool WriteTiffRgb(const std::string& path, const uint8_t* rgb, int w, int h);
// Truevision TGA, image type 10 (run-length encoded true colour), top row first.
bool WriteTgaRgb(const std::string& path, const uint8_t* rgb, int w, int h);
// ZSoft PCX version 5, three 8-bit planes, run-length encoded.
bool WritePcxRgb(const std::string& path, const uint8_t* rgb, int w, int h);
// JPEG and PNG (RGB, and RGBA for the window icon) come from the core's
// jpeg_writer.h and png_writer.h.

// Writes a 24-bit RGB pixel buffer (see pixel_buffer.h) as a baseline JPEG of
// the given quality (1-100, libjpeg's scale). The same pixels give the same
// bytes. False when the file cannot be written or libjpeg reports an error.
#pragma once

#include <cstdint>
#include <string>

bool WriteJpegRgb(const std::string& path, const uint8_t* rgb, int w, int h, int quality);

/*
 * Writes RGBA pixels as an 8-bit PNG through libpng. WritePngRgba opens the file and closes it
 * whether or not encoding worked, while Encode creates the libpng structures and frees them before
 * it returns.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "res/mkres/picture_writers.h"

namespace {

// An error handler must not return to libpng. The jump lands at the setjmp in Encode, which then
// returns false.
void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor lives in this frame: libpng leaves it with longjmp.
bool Encode(FILE* file, const uint8_t* rgba, int w, int h) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Must come before the calls below, since an error in one of them jumps back here. png and info
  // are not changed after this point, so both are still valid for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngRgba(const std::string& path, const uint8_t* rgba, int w, int h) {
  if (!rgba || w <= 0 || h <= 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = Encode(file, rgba, w, h);
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

/*
 * Feeds a packed RGB buffer to libjpeg one row at a time and writes the result to a file.
 * WriteJpegRgb owns the FILE and closes it on success and failure alike; Encode owns the
 * compressor and turns a libjpeg error into false.
 */
#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "imaging/jpeg_writer.h"

namespace {

struct ErrorJump {
  // Must stay the first member: libjpeg is given only &base, and OnError casts that pointer back
  // to reach jump.
  jpeg_error_mgr base;
  jmp_buf jump;
};

void OnError(j_common_ptr info) {
  longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// No C++ object with a destructor lives in this frame: libjpeg leaves it with longjmp.
bool Encode(FILE* file, const uint8_t* rgb, int w, int h, int quality) {
  jpeg_compress_struct info;
  ErrorJump error;
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = OnError;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * w * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool WriteJpegRgb(const std::string& path, const uint8_t* rgb, int w, int h, int quality) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = Encode(file, rgb, w, h, quality);
  // fclose flushes buffered bytes, so its failure also fails the write. It stands left of && so
  // that it runs even when ok is false.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

/*
 * Three public entry points differ only in channel count and row stride and all pass through
 * WritePng. It checks the arguments, opens a temporary file, has EncodeRows fill it through
 * libpng, then renames it into place. A libpng error jumps back into EncodeRows and comes out as
 * false, so closing and unlinking stay with WritePng on every encoding result.
 */
#include "imaging/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>

namespace {

// Opens a fresh file beside `path` with mode 0666 less the umask.
FILE* CreateTemporaryBeside(const std::string& path, std::string* tmpPath) {
  // Shared by all threads, so two simultaneous writes to one path get different names; the process
  // id separates processes.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    *tmpPath = path + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    // O_EXCL refuses a name that already exists instead of truncating that file; only this case
    // (EEXIST) moves on to another name.
    const int fd = open(tmpPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      FILE* file = fdopen(fd, "wb");
      if (!file) {
        close(fd);
        unlink(tmpPath->c_str());
      }
      return file;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// libpng requires that its error callback never return.
void ReportError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// No C++ object with a destructor lives in this frame: libpng leaves it with longjmp.
bool EncodeRows(FILE* file, const uint8_t* pixels, int w, int h, bool alpha, size_t stride,
                PngCompression compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReportError, IgnoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Both pointers are set before setjmp and not changed after it, so they still hold valid values
  // when the jump arrives.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  // The default limit of a million pixels per side is below what we can hold.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (compression == PngCompression::Fast) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  }
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

static bool WritePng(const std::string& path, const uint8_t* pixels, int w, int h, bool alpha, size_t stride,
                     PngCompression compression = PngCompression::Small) {
  // Five RGB pixels need a stride of at least 15, five RGBA pixels 20; extra bytes are skipped.
  if (!pixels || w <= 0 || h <= 0 || path.empty() || stride < static_cast<size_t>(w) * (alpha ? 4 : 3)) return false;
  std::string tmpPath;
  FILE* file = CreateTemporaryBeside(path, &tmpPath);
  if (!file) return false;
  bool ok = EncodeRows(file, pixels, w, h, alpha, stride, compression);
  // The call stands left of && so that it runs even after a failed encode; buffered data may hit a
  // full disk only here, before the rename.
  ok = (std::fflush(file) == 0) && ok;
  ok = (std::fclose(file) == 0) && ok;
  if (ok) ok = std::rename(tmpPath.c_str(), path.c_str()) == 0;
  if (!ok) unlink(tmpPath.c_str());
  return ok;
}

bool WritePngRgb(const std::string& path, const uint8_t* rgb, int w, int h) {
  // A negative width would turn into a huge size_t; it becomes 0 here and WritePng refuses it.
  return WritePng(path, rgb, w, h, false, static_cast<size_t>(w > 0 ? w : 0) * 3);
}

bool WritePngRgbRows(const std::string& path, const uint8_t* rgb, int w, int h, size_t stride,
                     PngCompression compression) {
  return WritePng(path, rgb, w, h, false, stride, compression);
}

bool WritePngRgba(const std::string& path, const uint8_t* rgba, int w, int h) {
  return WritePng(path, rgba, w, h, true, static_cast<size_t>(w > 0 ? w : 0) * 4);
}

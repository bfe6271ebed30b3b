// PNG through libpng, with its transformations turning every image type into
// 8-bit RGB: alpha and tRNS are composed over a background, and the samples
// are gamma-corrected for a screen gamma of 2.9. libpng errors jump back to the
// guarded function; its state and our buffers live in a PngSession owned by
// that function's caller, so the jump skips no destructor.
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include <png.h>

#include "imaging/decoders.h"

namespace {

constexpr double kScreenGamma = 2.9;
// libpng's own caps, set here whatever its build chose: a row of at most a
// million pixels keeps its row buffers to a few megabytes (the pixel limit
// alone would allow rows of gigabytes), and an ancillary chunk, inflated, to
// 8 MB.
constexpr png_uint_32 kMaxSide = 1000000;
constexpr png_alloc_size_t kMaxChunkBytes = 8000000;

[[noreturn]] void LeaveOnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

struct PngSession {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PixelBlock pixels;
  std::unique_ptr<png_bytep[]> rows;
  ~PngSession() { png_destroy_read_struct(&png, &info, nullptr); }
};

void SetBackground(png_structp png, png_infop info) {
  png_color_16p fileColour = nullptr;
  if (png_get_bKGD(png, info, &fileColour)) {
    png_set_background(png, fileColour, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
  } else {
    png_color_16 black{};
    png_set_background(png, &black, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
  }
}

// libpng reports an sRGB chunk as gamma 0.45455. A file that states no gamma
// gets the reciprocal of the screen gamma, which libpng leaves uncorrected.
void SetGamma(png_structp png, png_infop info) {
  double fileGamma = 0.0;
  if (!png_get_gAMA(png, info, &fileGamma)) fileGamma = 1.0 / kScreenGamma;
  png_set_gamma(png, kScreenGamma, fileGamma);
}

// The order matters: libpng applies them as set up here.
void SetTransformations(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (depth == 16) png_set_strip_16(png);
  SetBackground(png, info);
  SetGamma(png, info);
  png_set_interlace_handling(png);
}

// Deflate packs at most 1032 bytes into one (a match of 258 bytes in two
// bits), so a file too small for its pixel data even at that rate is cut
// short and would fail anyway: it is refused before the buffer is made.
constexpr uint64_t kMostInflatedPerByte = 1032;

bool FileCanHold(FILE* file, png_structp png, png_infop info) {
  const int64_t size = FileSizeOf(file);
  if (size < 0) return true;  // unknown: the reads decide
  const uint64_t bits = uint64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
  const uint64_t dataBytes =
      (uint64_t{png_get_image_width(png, info)} * png_get_image_height(png, info) * bits + 7) / 8;
  return size >= 0 && dataBytes <= static_cast<uint64_t>(size) * kMostInflatedPerByte;
}

bool DecodeGuarded(PngSession* s, FILE* file, uint64_t budget) {
  s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError, IgnoreWarning);
  if (!s->png) return false;
  s->info = png_create_info_struct(s->png);
  if (!s->info) return false;
  if (setjmp(png_jmpbuf(s->png))) return false;

  png_set_user_limits(s->png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(s->png, kMaxChunkBytes);
  png_init_io(s->png, file);
  png_read_info(s->png, s->info);
  const png_uint_32 width = png_get_image_width(s->png, s->info);
  const png_uint_32 height = png_get_image_height(s->png, s->info);
  const size_t bytes = PixelBytes(width, height);
  if (bytes == 0 || !FileCanHold(file, s->png, s->info)) return false;
  // The picture and the table of its rows.
  if (!FitsBudget(budget, {bytes, uint64_t{height} * sizeof(png_bytep)})) return false;
  SetTransformations(s->png, s->info);
  png_read_update_info(s->png, s->info);
  const size_t stride = static_cast<size_t>(width) * 3;
  if (png_get_rowbytes(s->png, s->info) != stride) return false;

  s->pixels = AllocPixels(bytes);
  s->rows.reset(new (std::nothrow) png_bytep[height]);
  if (!s->pixels || !s->rows) return false;
  for (png_uint_32 y = 0; y < height; ++y) s->rows[y] = s->pixels.get() + y * stride;
  png_read_image(s->png, s->rows.get());
  return true;
}

}  // namespace

PixelBlock DecodePng(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  PngSession session;
  if (!DecodeGuarded(&session, source->file, source->options.budget)) return nullptr;
  *width = static_cast<int>(png_get_image_width(session.png, session.info));
  *height = static_cast<int>(png_get_image_height(session.png, session.info));
  return std::move(session.pixels);
}

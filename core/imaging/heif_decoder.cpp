// HEIF through libheif: the primary image of a HEIC (HEVC) or AVIF (AV1)
// file, with the file's rotation, mirroring and cropping applied by libheif,
// high bit depths reduced to 8 and alpha shown over black. libheif reads the
// file through our reader; a file cut short or broken gives no picture.
#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <libheif/heif.h>

#include "imaging/alpha_over_black.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders.h"

namespace {

struct FileReader {
  FILE* file;
  int64_t size;
};

int64_t Position(void* user) {
  return ftello(static_cast<FileReader*>(user)->file);
}

int Read(void* data, size_t size, void* user) {
  return std::fread(data, 1, size, static_cast<FileReader*>(user)->file) == size ? 0 : 1;
}

int Seek(int64_t position, void* user) {
  return fseeko(static_cast<FileReader*>(user)->file, static_cast<off_t>(position), SEEK_SET) == 0 ? 0 : 1;
}

heif_reader_grow_status WaitForSize(int64_t target, void* user) {
  return target <= static_cast<FileReader*>(user)->size ? heif_reader_grow_status_size_reached
                                                        : heif_reader_grow_status_size_beyond_eof;
}

constexpr heif_reader kReader = {1, Position, Read, Seek, WaitForSize};

struct HeifSession {
  heif_context* context = nullptr;
  heif_image_handle* handle = nullptr;
  heif_decoding_options* options = nullptr;
  heif_image* image = nullptr;
  ~HeifSession() {
    heif_image_release(image);
    heif_decoding_options_free(options);
    heif_image_handle_release(handle);
    heif_context_free(context);
  }
};

bool Ok(heif_error e) {
  return e.code == heif_error_Ok;
}

// libheif makes the planes of every image it decodes on the way (the tiles
// and the canvas of a grid, the alpha image, each coded frame with its
// padding) before it finds data missing. None may have a side much longer
// than the picture's own.
constexpr int kCodingMargin = 512;

void LimitSides(heif_context* context, const heif_image_handle* handle) {
  const int sides[] = {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle),
                       heif_image_handle_get_ispe_width(handle), heif_image_handle_get_ispe_height(handle)};
  int longest = 0;
  for (int side : sides) longest = std::max(longest, side);
  heif_context_set_maximum_image_size_limit(context, longest + kCodingMargin);
}

// A picture of more than 64 MB from a file of less than a thousandth of that
// is refused before libheif makes planes several times its size: phones and
// the web never compress so far.
constexpr size_t kAlwaysDecodedBytes = size_t{64} << 20;
constexpr uint64_t kMostBufferPerFileByte = 1024;

bool FileCanHold(int64_t fileSize, size_t bufferBytes) {
  return bufferBytes <= kAlwaysDecodedBytes || static_cast<uint64_t>(fileSize) * kMostBufferPerFileByte >= bufferBytes;
}

// The decoded image's interleaved samples into a new buffer.
PixelBlock CopyPixels(const heif_image* image, bool alpha, bool premultiplied, int w, int h) {
  int stride = 0;
  const uint8_t* rows = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
  const size_t channels = alpha ? 4 : 3;
  if (!rows || stride < 0 || static_cast<size_t>(stride) < channels * static_cast<size_t>(w)) return nullptr;
  PixelBlock pixels = AllocPixels(PixelBytes(w, h));
  if (!pixels) return nullptr;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = rows + static_cast<size_t>(y) * static_cast<size_t>(stride);
    uint8_t* out = pixels.get() + static_cast<size_t>(y) * rowBytes;
    if (!alpha) {
      std::memcpy(out, in, rowBytes);
    } else if (premultiplied) {
      // Already composed over black by the writer.
      for (int x = 0; x < w; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
    } else {
      RgbaOverBlack(in, out, static_cast<size_t>(w));
    }
  }
  return pixels;
}

}  // namespace

PixelBlock DecodeHeif(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  FileReader reader{source->file, ByteReader(source->file).FileSize()};
  if (reader.size <= 0) return nullptr;
  HeifSession s;
  s.context = heif_context_alloc();
  if (!s.context) return nullptr;
  if (!Ok(heif_context_read_from_reader(s.context, &kReader, &reader, nullptr))) return nullptr;
  if (!Ok(heif_context_get_primary_image_handle(s.context, &s.handle))) return nullptr;
  // The size after the transformations; a rotation only swaps the sides.
  const size_t bytes = PixelBytes(heif_image_handle_get_width(s.handle), heif_image_handle_get_height(s.handle));
  // The library's decoded image and our copy live together for a moment.
  const uint64_t decoded = bytes / 3 * (heif_image_handle_has_alpha_channel(s.handle) ? 4 : 3);
  if (bytes == 0 || !FitsBudget(source->options.budget, {bytes, decoded}) || !FileCanHold(reader.size, bytes))
    return nullptr;
  LimitSides(s.context, s.handle);
  const bool alpha = heif_image_handle_has_alpha_channel(s.handle) != 0;
  s.options = heif_decoding_options_alloc();
  if (!s.options) return nullptr;
  s.options->convert_hdr_to_8bit = 1;
  if (!Ok(heif_decode_image(s.handle, &s.image, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, s.options)))
    return nullptr;
  const int w = heif_image_get_width(s.image, heif_channel_interleaved);
  const int h = heif_image_get_height(s.image, heif_channel_interleaved);
  if (PixelBytes(w, h) == 0 || heif_image_get_bits_per_pixel_range(s.image, heif_channel_interleaved) != 8)
    return nullptr;
  PixelBlock pixels = CopyPixels(s.image, alpha, heif_image_handle_is_premultiplied_alpha(s.handle) != 0, w, h);
  if (!pixels) return nullptr;
  *width = w;
  *height = h;
  return pixels;
}

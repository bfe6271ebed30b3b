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

// libheif reads the item list in time growing with the square of its length:
// 20000 items of a few bytes each take a quarter of a minute before anything
// is decoded. Phones write one item per 512 x 512 tile and a few more: 64 x 64
// tiles (a picture of 32768 x 32768) and room for what goes with them are
// far beyond any of them, and read in under a second.
constexpr uint64_t kMostItems = 64 * 64 + 256;

bool ReadAt(FILE* file, int64_t position, uint8_t* bytes, size_t count) {
  return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

uint64_t BigEndian(const uint8_t* bytes, int count) {
  uint64_t v = 0;
  for (int i = 0; i < count; ++i) v = v << 8 | bytes[i];
  return v;
}

// The box of `type` among the boxes in [from, to): its start and end.
bool FindBox(FILE* file, int64_t from, int64_t to, const char* type, int64_t* start, int64_t* end) {
  for (int64_t pos = from; pos + 8 <= to;) {
    uint8_t head[16];
    if (!ReadAt(file, pos, head, 8)) return false;
    uint64_t size = BigEndian(head, 4);
    if (size == 1 && ReadAt(file, pos + 8, head + 8, 8)) size = BigEndian(head + 8, 8);
    if (size == 0) size = static_cast<uint64_t>(to - pos);
    if (size < 8 || size > static_cast<uint64_t>(to - pos)) return false;
    if (std::memcmp(head + 4, type, 4) == 0) {
      *start = pos;
      *end = pos + static_cast<int64_t>(size);
      return true;
    }
    pos += static_cast<int64_t>(size);
  }
  return false;
}

// False for a file whose item list is longer than kMostItems; a file laid
// out otherwise is left to libheif.
bool FewEnoughItems(const FileReader& reader) {
  int64_t meta = 0, metaEnd = 0, iinf = 0, iinfEnd = 0;
  bool few = true;
  uint8_t head[8];
  // Past the size and type of the boxes, and the version and flags of the
  // full boxes; the count has 16 bits in version 0, 32 after.
  if (FindBox(reader.file, 0, reader.size, "meta", &meta, &metaEnd) &&
      FindBox(reader.file, meta + 12, metaEnd, "iinf", &iinf, &iinfEnd) && iinfEnd - iinf >= 16 &&
      ReadAt(reader.file, iinf + 8, head, 8))
    few = BigEndian(head + 4, head[0] == 0 ? 2 : 4) <= kMostItems;
  fseeko(reader.file, 0, SEEK_SET);
  return few;
}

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

// What libheif holds at once on the way to the RGB picture, besides it and
// our copy: the decoded planes of the image (a grid's canvas, which the
// tiles are pasted into) and the codec's frame (one tile at a time, as the
// tiles are decoded one after the other; or the whole picture). Neither is
// larger than the picture in 4:4:4, 16 bits a sample beyond 8 bits, alpha
// included.
uint64_t LibheifPlaneBytes(const heif_image_handle* handle, size_t rgbBytes) {
  const bool wide =
      heif_image_handle_get_luma_bits_per_pixel(handle) > 8 || heif_image_handle_get_chroma_bits_per_pixel(handle) > 8;
  const uint64_t pixels = rgbBytes / 3;
  const uint64_t samples = heif_image_handle_has_alpha_channel(handle) ? 4 : 3;
  return pixels * samples * (wide ? 2 : 1);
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
  if (reader.size <= 0 || !FewEnoughItems(reader)) return nullptr;
  HeifSession s;
  s.context = heif_context_alloc();
  if (!s.context) return nullptr;
  if (!Ok(heif_context_read_from_reader(s.context, &kReader, &reader, nullptr))) return nullptr;
  if (!Ok(heif_context_get_primary_image_handle(s.context, &s.handle))) return nullptr;
  // The size after the transformations; a rotation only swaps the sides.
  const size_t bytes = PixelBytes(heif_image_handle_get_width(s.handle), heif_image_handle_get_height(s.handle));
  // The library's decoded image and our copy live together for a moment.
  const uint64_t decoded = bytes / 3 * (heif_image_handle_has_alpha_channel(s.handle) ? 4 : 3);
  const uint64_t planes = LibheifPlaneBytes(s.handle, bytes);
  if (bytes == 0 || !FitsBudget(source->options.budget, {bytes, decoded, planes, planes}) ||
      !FileCanHold(reader.size, bytes))
    return nullptr;
  LimitSides(s.context, s.handle);
  // Tiles one after the other in this thread: never several of them at once.
  heif_context_set_max_decoding_threads(s.context, 0);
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

// WebP through libwebp: lossy, lossless, either with alpha (shown over
// black). The file streams into libwebp's incremental decoder, which writes
// straight into our buffer; a file that ends or breaks inside the pixel data
// keeps the rows decoded before, black below. Animations are not read.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <webp/decode.h>

#include "imaging/alpha_over_black.h"
#include "imaging/decoders.h"

namespace {

constexpr size_t kReadBytes = size_t{64} << 10;
// The headers come first: RIFF, the extended-format chunks (a colour profile
// among them) and the frame header. More than this is no picture we take.
constexpr size_t kMostHeaderBytes = size_t{16} << 20;

// The file's first bytes, gathered until libwebp can tell the picture's size.
class HeaderBytes {
 public:
  ~HeaderBytes() { std::free(data_); }

  // Reads one more block; false at the end of the file or the header limit.
  bool ReadMore(FILE* file) {
    if (size_ + kReadBytes > kMostHeaderBytes) return false;
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(data_, size_ + kReadBytes));
    if (!grown) return false;
    data_ = grown;
    const size_t got = std::fread(data_ + size_, 1, kReadBytes, file);
    size_ += got;
    return got > 0;
  }

  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

bool ReadFeatures(FILE* file, HeaderBytes* header, WebPBitstreamFeatures* features) {
  while (header->ReadMore(file)) {
    const VP8StatusCode status = WebPGetFeatures(header->Data(), header->Size(), features);
    if (status == VP8_STATUS_OK) return true;
    if (status != VP8_STATUS_NOT_ENOUGH_DATA) return false;
  }
  return false;
}

struct IncrementalDecoder {
  WebPIDecoder* decoder = nullptr;
  ~IncrementalDecoder() {
    if (decoder) WebPIDelete(decoder);
  }
};

// Feeds the header and then the rest of the file; the rows decoded, or 0.
int DecodeRows(FILE* file, const HeaderBytes& header, WebPIDecoder* decoder, int height) {
  VP8StatusCode status = WebPIAppend(decoder, header.Data(), header.Size());
  uint8_t block[kReadBytes];
  while (status == VP8_STATUS_SUSPENDED) {
    const size_t got = std::fread(block, 1, sizeof block, file);
    if (got == 0) break;
    status = WebPIAppend(decoder, block, got);
  }
  if (status == VP8_STATUS_OK) return height;
  int lastY = 0;
  if (!WebPIDecGetRGB(decoder, &lastY, nullptr, nullptr, nullptr)) return 0;
  return lastY > 0 && lastY <= height ? lastY : 0;
}

}  // namespace

PixelBlock DecodeWebp(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  HeaderBytes header;
  WebPBitstreamFeatures features;
  if (!ReadFeatures(source->file, &header, &features) || features.has_animation) return nullptr;
  const int w = features.width, h = features.height;
  const size_t bytes = PixelBytes(w, h);
  if (bytes == 0) return nullptr;
  // With alpha libwebp writes four bytes a pixel, composed to three in place.
  const int channels = features.has_alpha ? 4 : 3;
  const size_t outBytes = bytes / 3 * channels;
  if (!FitsBudget(source->options.budget, {outBytes})) return nullptr;
  // Mapped zero pages: a huge picture whose data soon ends costs no memory
  // for the rows that never come.
  PixelBlock pixels = AllocPixels(outBytes);
  if (!pixels) return nullptr;
  const int stride = w * channels;
  IncrementalDecoder session;
  session.decoder = WebPINewRGB(features.has_alpha ? MODE_RGBA : MODE_RGB, pixels.get(), outBytes, stride);
  if (!session.decoder) return nullptr;
  const int rows = DecodeRows(source->file, header, session.decoder, h);
  if (rows == 0) return nullptr;
  const size_t decoded = static_cast<size_t>(rows) * static_cast<size_t>(stride);
  std::memset(pixels.get() + decoded, 0, outBytes - decoded);
  if (features.has_alpha) {
    RgbaOverBlack(pixels.get(), pixels.get(), bytes / 3);
    ShrinkPixels(&pixels, bytes);
  }
  *width = w;
  *height = h;
  return pixels;
}

// Windows and OS/2 bitmaps: indexed at 1, 4 and 8 bits (plain or run-length
// encoded at 4 and 8), 16 and 32 bits with default or given channel masks,
// and 24 bits; rows bottom-up, or top-down where the height is negative. A
// file that ends inside its pixel data keeps the rows read, black elsewhere.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/alpha_over_black.h"
#include "imaging/byte_reader.h"
#include "imaging/decoders.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kLargestHeaderBytes = 124;

enum Compression : uint32_t { kPlain = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  static Channel Of(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask == 0) return c;
    while (((mask >> c.shift) & 1u) == 0) ++c.shift;
    c.max = mask >> c.shift;
    return c;
  }

  // The channel's bits of `value` stretched to 0..255.
  uint8_t From(uint32_t value) const {
    if (max == 0) return 0;
    const uint64_t v = (value & mask) >> shift;
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
  }
};

struct BmpHeader {
  uint32_t dataOffset = 0;
  uint32_t headerBytes = 0;
  int64_t width = 0;
  int64_t height = 0;
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kPlain;
  uint32_t coloursUsed = 0;
  uint32_t masks[4] = {};  // red, green, blue, alpha
  bool masksGiven = false;
};

uint32_t Le32(const uint8_t* b) {
  return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t{b[3]} << 24);
}
uint16_t Le16(const uint8_t* b) {
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

bool ReadHeader(ByteReader& in, BmpHeader* h) {
  uint8_t file[kFileHeaderBytes];
  uint8_t size[4];
  if (!in.ReadBytes(file, sizeof file) || file[0] != 'B' || file[1] != 'M') return false;
  if (!in.ReadBytes(size, sizeof size)) return false;
  h->dataOffset = Le32(file + 10);
  h->headerBytes = Le32(size);
  uint8_t info[kLargestHeaderBytes] = {};
  if (h->headerBytes == kCoreHeaderBytes) {
    if (!in.ReadBytes(info + 4, kCoreHeaderBytes - 4)) return false;
    h->width = Le16(info + 4);
    h->height = Le16(info + 6);
    h->bits = Le16(info + 10);
    return true;
  }
  if (h->headerBytes < kInfoHeaderBytes || h->headerBytes > kLargestHeaderBytes) return false;
  if (!in.ReadBytes(info + 4, h->headerBytes - 4)) return false;
  h->width = static_cast<int32_t>(Le32(info + 4));
  const int64_t height = static_cast<int32_t>(Le32(info + 8));
  h->topDown = height < 0;
  h->height = height < 0 ? -height : height;
  h->bits = Le16(info + 14);
  h->compression = Le32(info + 16);
  h->coloursUsed = Le32(info + 32);
  // Version 2 and later headers carry the masks; version 3 adds alpha.
  for (int i = 0; i < 4 && kInfoHeaderBytes + 4 * (i + 1) <= h->headerBytes; ++i) {
    h->masks[i] = Le32(info + kInfoHeaderBytes + 4 * i);
    h->masksGiven = true;
  }
  return true;
}

bool IsAccepted(const BmpHeader& h) {
  switch (h.compression) {
    case kPlain:
      return h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    case kRle8:
      return h.bits == 8;
    case kRle4:
      return h.bits == 4;
    case kBitfields:
    case kAlphaBitfields:
      return h.headerBytes != kCoreHeaderBytes && (h.bits == 16 || h.bits == 32);
    default:
      return false;
  }
}

// A 40-byte header is followed by the masks it does not hold.
bool ReadMasks(ByteReader& in, BmpHeader* h) {
  const bool wanted = h->compression == kBitfields || h->compression == kAlphaBitfields;
  if (wanted && !h->masksGiven) {
    const int count = h->compression == kAlphaBitfields ? 4 : 3;
    uint8_t b[16];
    if (!in.ReadBytes(b, 4 * count)) return false;
    for (int i = 0; i < count; ++i) h->masks[i] = Le32(b + 4 * i);
    return true;
  }
  if (wanted) return true;
  // Without bitfields the layout is fixed and masks in the header mean nothing.
  const uint32_t five[4] = {0x7C00, 0x03E0, 0x001F, 0};
  const uint32_t eight[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
  std::memcpy(h->masks, h->bits == 16 ? five : eight, sizeof h->masks);
  return true;
}

struct Palette {
  uint8_t rgb[256 * 3] = {};
  uint32_t entries = 0;
};

// Entries the header asks for, but never more than fit before the pixel data.
bool ReadPalette(ByteReader& in, const BmpHeader& h, int64_t position, Palette* p) {
  if (h.bits > 8) return true;
  const uint32_t entryBytes = h.headerBytes == kCoreHeaderBytes ? 3 : 4;
  uint32_t entries = h.coloursUsed != 0 && h.coloursUsed < (1u << h.bits) ? h.coloursUsed : 1u << h.bits;
  if (h.dataOffset != 0) {
    const int64_t room = (static_cast<int64_t>(h.dataOffset) - position) / entryBytes;
    if (room < entries) entries = room < 0 ? 0 : static_cast<uint32_t>(room);
  }
  for (uint32_t i = 0; i < entries; ++i) {
    uint8_t bgr[4];
    if (!in.ReadBytes(bgr, entryBytes)) return false;
    p->rgb[3 * i] = bgr[2], p->rgb[3 * i + 1] = bgr[1], p->rgb[3 * i + 2] = bgr[0];
  }
  p->entries = entries;
  return true;
}

// Where pixels land: stored rows count from the bottom unless top-down. The
// alpha plane, when there is one, holds a byte per pixel in the same places.
class Canvas {
 public:
  Canvas(uint8_t* pixels, uint8_t* alpha, const BmpHeader& h, const Palette& palette)
      : pixels_(pixels),
        alpha_(alpha),
        width_(static_cast<size_t>(h.width)),
        height_(h.height),
        topDown_(h.topDown),
        palette_(palette) {}

  bool Holds(int64_t x, int64_t stored) const {
    return x >= 0 && static_cast<uint64_t>(x) < width_ && stored >= 0 && stored < height_;
  }

  size_t At(int64_t x, int64_t stored) const {
    const int64_t y = topDown_ ? stored : height_ - 1 - stored;
    return static_cast<size_t>(y) * width_ + static_cast<size_t>(x);
  }

  uint8_t* Rgb(size_t at) const { return pixels_ + 3 * at; }
  uint8_t* Alpha(size_t at) const { return alpha_ ? alpha_ + at : nullptr; }

  // An index outside the palette is black.
  void PutIndex(int64_t x, int64_t stored, unsigned index) const {
    if (!Holds(x, stored) || index >= palette_.entries) return;
    std::memcpy(Rgb(At(x, stored)), palette_.rgb + 3 * index, 3);
  }

 private:
  uint8_t* pixels_;
  uint8_t* alpha_;
  size_t width_;
  int64_t height_;
  bool topDown_;
  const Palette& palette_;
};

class MaskedPixels {
 public:
  explicit MaskedPixels(const BmpHeader& h)
      : red_(Channel::Of(h.masks[0])),
        green_(Channel::Of(h.masks[1])),
        blue_(Channel::Of(h.masks[2])),
        alpha_(Channel::Of(h.masks[3])) {}

  void Put(uint32_t value, uint8_t* rgb, uint8_t* alpha) const {
    rgb[0] = red_.From(value), rgb[1] = green_.From(value), rgb[2] = blue_.From(value);
    if (alpha) *alpha = alpha_.From(value);
  }

 private:
  Channel red_, green_, blue_, alpha_;
};

// Rows padded to four bytes. Pixels of a row cut short are kept as far as
// their bytes came.
bool ReadPlainRows(ByteReader& in, const BmpHeader& h, const Canvas& canvas) {
  const size_t stride = ((static_cast<size_t>(h.width) * h.bits + 31) / 32) * 4;
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[stride]);
  if (!row) return false;
  const MaskedPixels masked(h);
  for (int64_t r = 0; r < h.height; ++r) {
    const size_t got = in.ReadUpTo(row.get(), stride);
    const int64_t whole = static_cast<int64_t>(std::min<uint64_t>(got * 8 / h.bits, h.width));
    const uint8_t* b = row.get();
    for (int64_t x = 0; x < whole; ++x) {
      const size_t at = canvas.At(x, r);
      uint8_t* out = canvas.Rgb(at);
      if (h.bits <= 8) {
        const size_t bit = static_cast<size_t>(x) * h.bits;
        canvas.PutIndex(x, r, (b[bit / 8] >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1));
      } else if (h.bits == 24) {
        out[0] = b[3 * x + 2], out[1] = b[3 * x + 1], out[2] = b[3 * x];
      } else {
        masked.Put(h.bits == 16 ? Le16(b + 2 * x) : Le32(b + 4 * x), out, canvas.Alpha(at));
      }
    }
    if (got < stride) break;
  }
  return true;
}

// Run-length pairs: a count and an index (two alternating ones at 4 bits), or
// 0 and an escape: end of line, end of picture, a move right and up, or that
// many literal indexes padded to two bytes. Runs past the row's end are cut.
void ReadRunLength(ByteReader& in, const BmpHeader& h, const Canvas& canvas) {
  const bool four = h.compression == kRle4;
  int64_t x = 0, stored = 0;
  while (stored < h.height) {
    uint8_t count = 0, value = 0;
    if (!in.Read(&count) || !in.Read(&value)) return;
    if (count > 0) {
      for (int i = 0; i < count && x < h.width; ++i, ++x) {
        canvas.PutIndex(x, stored, four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
      }
      continue;
    }
    if (value == 0) {
      x = 0, ++stored;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      uint8_t dx = 0, dy = 0;
      if (!in.Read(&dx) || !in.Read(&dy)) return;
      x += dx, stored += dy;
    } else {
      const size_t bytes = four ? (value + 1u) / 2 : value;
      for (size_t i = 0; i < bytes; ++i) {
        uint8_t b = 0;
        if (!in.Read(&b)) return;
        if (four) {
          canvas.PutIndex(x++, stored, b >> 4);
          if (2 * i + 1 < value) canvas.PutIndex(x++, stored, b & 15);
        } else {
          canvas.PutIndex(x++, stored, b);
        }
      }
      if (bytes % 2 == 1 && !in.Skip(1)) return;
    }
  }
}

// With an alpha mask the pixels are shown over black, unless every alpha is
// 0: then the writer left the channel unused and the picture is opaque.
void ApplyAlpha(uint8_t* pixels, const uint8_t* alpha, size_t count) {
  bool used = false;
  for (size_t i = 0; i < count && !used; ++i) used = alpha[i] != 0;
  if (!used) return;
  for (size_t i = 0; i < count; ++i) {
    uint8_t* c = pixels + 3 * i;
    c[0] = OverBlack(c[0], alpha[i]), c[1] = OverBlack(c[1], alpha[i]), c[2] = OverBlack(c[2], alpha[i]);
  }
}

// A short file decodes black where it ends, but a large picture from a file
// far too small to hold it is refused before its buffer is made.
constexpr size_t kAlwaysDecodedBytes = size_t{64} << 20;
constexpr uint64_t kMostBufferPerFileByte = 1024;

bool FileCanHold(int64_t fileSize, size_t bufferBytes) {
  if (bufferBytes <= kAlwaysDecodedBytes) return true;
  return fileSize < 0 || static_cast<uint64_t>(fileSize) * kMostBufferPerFileByte >= bufferBytes;
}

}  // namespace

PixelBlock DecodeBmp(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  ByteReader in(source->file);
  BmpHeader h;
  if (!ReadHeader(in, &h) || !IsAccepted(h) || !ReadMasks(in, &h)) return nullptr;
  const size_t bytes = PixelBytes(h.width, h.height);
  const int64_t fileSize = in.FileSize();
  if (bytes == 0 || !FileCanHold(fileSize, bytes)) return nullptr;
  Palette palette;
  int64_t position = static_cast<int64_t>(kFileHeaderBytes) + h.headerBytes;
  if (h.headerBytes == kInfoHeaderBytes && (h.compression == kBitfields || h.compression == kAlphaBitfields))
    position += h.compression == kAlphaBitfields ? 16 : 12;
  if (h.dataOffset != 0 && h.dataOffset < position) return nullptr;
  if (!ReadPalette(in, h, position, &palette)) return nullptr;
  if (h.dataOffset != 0 && !in.Seek(h.dataOffset)) return nullptr;
  // A file that ends before its first pixel byte holds no picture at all.
  if (fileSize >= 0 && fileSize <= (h.dataOffset != 0 ? int64_t{h.dataOffset} : position)) return nullptr;

  if (bytes > source->options.budget) return nullptr;
  PixelBlock pixels = AllocPixels(bytes);
  if (!pixels) return nullptr;
  const size_t count = bytes / 3;
  const bool withAlpha = (h.compression == kBitfields || h.compression == kAlphaBitfields) && h.masks[3] != 0;
  std::unique_ptr<uint8_t[]> alpha(withAlpha ? new (std::nothrow) uint8_t[count]() : nullptr);
  if (withAlpha && !alpha) return nullptr;
  const Canvas canvas(pixels.get(), alpha.get(), h, palette);
  if (h.compression == kRle8 || h.compression == kRle4) {
    ReadRunLength(in, h, canvas);
  } else if (!ReadPlainRows(in, h, canvas)) {
    return nullptr;
  }
  if (alpha) ApplyAlpha(pixels.get(), alpha.get(), count);
  *width = static_cast<int>(h.width);
  *height = static_cast<int>(h.height);
  return pixels;
}

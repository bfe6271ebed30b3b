// Truevision TGA: colour-mapped, true-colour and gray images, plain or
// run-length encoded, at 8, 15, 16, 24 and 32 bits. Every byte comes through a
// bounded reader; a file that ends early fails the decode.
#include <memory>
#include <new>

#include "imaging/byte_reader.h"
#include "imaging/decoders.h"

namespace {

struct TgaHeader {
  uint8_t idLength;
  uint8_t mapType;
  uint8_t imageType;
  uint16_t mapFirst;
  uint16_t mapLength;
  uint8_t mapEntryBits;
  uint16_t width;
  uint16_t height;
  uint8_t depth;
  uint8_t descriptor;
};

constexpr uint8_t kTopRowFirst = 0x20;

struct Rgb {
  uint8_t r, g, b;
};

// One stored value: its own colour and, for 8- and 16-bit values, the colour
// map index it stands for (-1 for none).
struct TgaValue {
  Rgb colour;
  int32_t index;
};

bool ReadHeader(ByteReader& in, TgaHeader* h) {
  uint8_t b[18];
  if (!in.ReadBytes(b, sizeof b)) return false;
  auto le16 = [&b](int i) { return static_cast<uint16_t>(b[i] | (b[i + 1] << 8)); };
  *h = {b[0], b[1], b[2], le16(3), le16(5), b[7], le16(12), le16(14), b[16], b[17]};
  return true;
}

bool IsAcceptedType(int type) {
  return type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
}
bool IsValueDepth(int bits) {
  return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}
bool IsRunLength(int type) {
  return type >= 9;
}
size_t BytesPerValue(int bits) {
  return static_cast<size_t>((bits + 7) / 8);
}

bool ReadValue(ByteReader& in, int bits, TgaValue* v) {
  uint8_t b[4] = {0, 0, 0, 0};
  const size_t n = BytesPerValue(bits);
  for (size_t i = 0; i < n; ++i) {
    if (!in.Read(&b[i])) return false;
  }
  if (bits == 8) {
    *v = {{b[0], b[0], b[0]}, b[0]};
  } else if (bits == 15 || bits == 16) {
    const int c = b[0] | (b[1] << 8);
    const auto five = [c](int shift) { return static_cast<uint8_t>(((c >> shift) & 31) << 3); };
    *v = {{five(10), five(5), five(0)}, c};
  } else {
    *v = {{b[2], b[1], b[0]}, -1};  // stored blue, green, red (, alpha: ignored)
  }
  return true;
}

// Bytes from the start of the file to the first pixel.
uint64_t DataStart(const TgaHeader& h) {
  const uint64_t map = h.mapType != 0 ? uint64_t{h.mapLength} * BytesPerValue(h.mapEntryBits) : 0;
  return 18 + uint64_t{h.idLength} + map;
}

// Turns away a file too short for what its header claims before the buffer
// is allocated; such a file would fail on its reads anyway. A run-length
// packet covers at most 128 pixels.
bool FileCanHold(ByteReader& in, const TgaHeader& h) {
  const int64_t size = in.FileSize();
  if (size < 0) return true;  // unknown: the reads decide
  const uint64_t pixels = uint64_t{h.width} * h.height;
  const uint64_t perValue = BytesPerValue(h.depth);
  const uint64_t least = IsRunLength(h.imageType) ? (pixels + 127) / 128 * (1 + perValue) : pixels * perValue;
  return static_cast<uint64_t>(size) >= DataStart(h) + least;
}

class ColourMap {
 public:
  bool Read(ByteReader& in, const TgaHeader& h) {
    first_ = h.mapFirst;
    length_ = h.mapLength;
    if (length_ == 0) return true;
    if (!IsValueDepth(h.mapEntryBits)) return false;
    entries_.reset(new (std::nothrow) Rgb[length_]);
    if (!entries_) return false;
    for (int i = 0; i < length_; ++i) {
      TgaValue v;
      if (!ReadValue(in, h.mapEntryBits, &v)) return false;
      entries_[i] = v.colour;
    }
    return true;
  }

  // Indexes count from the map's first entry; one outside the map is black.
  Rgb Lookup(int32_t index) const {
    const int32_t i = index - first_;
    if (i < 0 || i >= length_) return {0, 0, 0};
    return entries_[i];
  }

 private:
  int32_t first_ = 0;
  int32_t length_ = 0;
  std::unique_ptr<Rgb[]> entries_;
};

// Places pixels in stored order: left to right, rows bottom-up unless the
// descriptor says top-down.
class PixelCursor {
 public:
  PixelCursor(uint8_t* pixels, int width, int height, bool topFirst)
      : pixels_(pixels), width_(width), height_(height), topFirst_(topFirst), left_(size_t(width) * height) {
    StartRow();
  }

  size_t Left() const { return left_; }

  void Put(Rgb c) {
    out_[0] = c.r, out_[1] = c.g, out_[2] = c.b;
    out_ += 3;
    --left_;
    if (++x_ == width_ && left_ > 0) {
      x_ = 0;
      ++row_;
      StartRow();
    }
  }

 private:
  void StartRow() {
    const int y = topFirst_ ? row_ : height_ - 1 - row_;
    out_ = pixels_ + static_cast<size_t>(y) * width_ * 3;
  }

  uint8_t* pixels_;
  int width_, height_;
  bool topFirst_;
  size_t left_;
  int x_ = 0, row_ = 0;
  uint8_t* out_ = nullptr;
};

struct TgaDecoder {
  ByteReader& in;
  const TgaHeader& header;
  const ColourMap& map;
  bool usePalette;

  bool ReadPixel(Rgb* c) {
    TgaValue v;
    if (!ReadValue(in, header.depth, &v)) return false;
    *c = usePalette && v.index >= 0 ? map.Lookup(v.index) : v.colour;
    return true;
  }

  bool ReadPlain(PixelCursor& cursor) {
    Rgb c{0, 0, 0};
    while (cursor.Left() > 0) {
      if (!ReadPixel(&c)) return false;
      cursor.Put(c);
    }
    return true;
  }

  // Packets run on across row ends but are cut at the end of the image.
  bool ReadRunLength(PixelCursor& cursor) {
    Rgb c{0, 0, 0};
    while (cursor.Left() > 0) {
      uint8_t packet = 0;
      if (!in.Read(&packet)) return false;
      size_t n = (packet & 0x7F) + 1u;
      if (n > cursor.Left()) n = cursor.Left();
      const bool repeat = (packet & 0x80) != 0;
      if (repeat && !ReadPixel(&c)) return false;
      for (size_t i = 0; i < n; ++i) {
        if (!repeat && !ReadPixel(&c)) return false;
        cursor.Put(c);
      }
    }
    return true;
  }
};

}  // namespace

PixelBlock DecodeTga(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  ByteReader in(source->file);
  TgaHeader h;
  if (!ReadHeader(in, &h)) return nullptr;
  if (!IsAcceptedType(h.imageType) || !IsValueDepth(h.depth)) return nullptr;
  const size_t bytes = PixelBytes(h.width, h.height);
  if (bytes == 0 || bytes > source->options.budget || !FileCanHold(in, h)) return nullptr;
  if (!in.Skip(h.idLength)) return nullptr;
  ColourMap map;
  if (h.mapType != 0 && !map.Read(in, h)) return nullptr;

  PixelBlock pixels = AllocPixels(bytes);
  if (!pixels) return nullptr;
  const bool usePalette = h.mapType != 0 && (h.imageType == 1 || h.imageType == 9 || h.imageType == 11);
  TgaDecoder decoder{in, h, map, usePalette};
  PixelCursor cursor(pixels.get(), h.width, h.height, (h.descriptor & kTopRowFirst) != 0);
  const bool ok = IsRunLength(h.imageType) ? decoder.ReadRunLength(cursor) : decoder.ReadPlain(cursor);
  if (!ok) return nullptr;
  *width = h.width;
  *height = h.height;
  return pixels;
}

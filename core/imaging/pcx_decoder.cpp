// ZSoft PCX: run-length encoded scan lines of one or more planes. Indexed
// pictures (1, 4 or 8 bits per pixel) go through a 256-entry palette, 24-bit
// ones are three planes of red, green and blue. Bytes past the end of the file
// read as 0, so a short file still decodes, black where bytes are missing.
#include <cstring>
#include <memory>
#include <new>

#include "imaging/byte_reader.h"
#include "imaging/decoders.h"

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr int64_t kVgaPaletteFromEnd = 769;  // marker byte 12, then 256 x RGB
constexpr uint8_t kVgaPaletteMarker = 12;

struct PcxHeader {
  uint8_t version;
  int bitsPerPlane;
  int planes;
  int width;
  int height;
  size_t bytesPerLine;
  uint8_t palette[48];
};

enum class PcxLayout { kTrueColour, kIndexed, kUnsupported };

struct Palette {
  uint8_t rgb[256 * 3] = {};
};

bool ReadHeader(ByteReader& in, PcxHeader* h) {
  uint8_t b[kHeaderBytes];
  in.ReadBytes(b, sizeof b);
  if (b[0] != 10) return false;
  if (b[1] != 0 && b[1] != 2 && b[1] != 3 && b[1] != 5) return false;
  auto le16 = [&b](int i) { return b[i] | (b[i + 1] << 8); };
  h->version = b[1];
  h->bitsPerPlane = b[3];
  h->planes = b[65];
  h->width = le16(8) - le16(4) + 1;
  h->height = le16(10) - le16(6) + 1;
  h->bytesPerLine = static_cast<size_t>(le16(66));
  std::memcpy(h->palette, b + 16, sizeof h->palette);
  return true;
}

PcxLayout LayoutOf(const PcxHeader& h) {
  const int depth = h.bitsPerPlane * h.planes;
  if (depth == 24 && h.bitsPerPlane == 8) return PcxLayout::kTrueColour;
  const bool packable = h.bitsPerPlane == 1 || h.bitsPerPlane == 2 || h.bitsPerPlane == 4 || h.bitsPerPlane == 8;
  if (packable && (depth == 1 || depth == 4 || depth == 8)) return PcxLayout::kIndexed;
  return PcxLayout::kUnsupported;
}

void GrayRamp(Palette* p) {
  for (int i = 0; i < 256; ++i) p->rgb[3 * i] = p->rgb[3 * i + 1] = p->rgb[3 * i + 2] = static_cast<uint8_t>(i);
}

// The 256-colour palette of version 5 sits at the end of the file, after the
// marker byte; without it an 8-bit picture is gray. A file that ended inside
// the header has no palette and nothing to seek back to.
bool ReadVgaPalette(ByteReader& in, const PcxHeader& h, Palette* p) {
  GrayRamp(p);
  if (h.version != 5 || in.AtEnd()) return true;
  const int64_t size = in.FileSize();
  if (size < kVgaPaletteFromEnd) return true;
  uint8_t marker = 0;
  if (in.Seek(size - kVgaPaletteFromEnd) && in.Read(&marker) && marker == kVgaPaletteMarker) {
    in.ReadBytes(p->rgb, sizeof p->rgb);
  }
  return in.Seek(kHeaderBytes);
}

bool BuildPalette(ByteReader& in, const PcxHeader& h, Palette* p) {
  const int depth = h.bitsPerPlane * h.planes;
  if (depth == 8) return ReadVgaPalette(in, h, p);
  std::memcpy(p->rgb, h.palette, size_t{3} << depth);
  if (depth == 1) {
    std::memset(p->rgb, 0, 3);
    std::memset(p->rgb + 3, 255, 3);
  }
  return true;
}

// One scan line of all planes. A run that passes the end of the line is cut.
void ReadLine(ByteReader& in, uint8_t* line, size_t size) {
  size_t filled = 0;
  while (filled < size) {
    if (in.AtEnd()) {
      std::memset(line + filled, 0, size - filled);
      return;
    }
    const uint8_t b = in.ReadOrZero();
    if ((b & 0xC0) != 0xC0) {
      line[filled++] = b;
      continue;
    }
    const uint8_t value = in.ReadOrZero();
    size_t count = b & 0x3F;
    if (count > size - filled) count = size - filled;
    std::memset(line + filled, value, count);
    filled += count;
  }
}

class LineConverter {
 public:
  LineConverter(const PcxHeader& h, PcxLayout layout, const Palette& palette)
      : h_(h), layout_(layout), palette_(palette) {}

  void Convert(const uint8_t* line, uint8_t* out) const {
    for (int x = 0; x < h_.width; ++x, out += 3) {
      if (layout_ == PcxLayout::kTrueColour) {
        out[0] = Sample(line, 0, x), out[1] = Sample(line, 1, x), out[2] = Sample(line, 2, x);
      } else {
        const uint8_t* c = palette_.rgb + 3 * Index(line, x);
        out[0] = c[0], out[1] = c[1], out[2] = c[2];
      }
    }
  }

 private:
  // Plane k of a pixel gives the index bits from k x bits-per-plane up.
  unsigned Index(const uint8_t* line, int x) const {
    unsigned index = 0;
    for (int k = 0; k < h_.planes; ++k) index |= unsigned{Sample(line, k, x)} << (k * h_.bitsPerPlane);
    return index;
  }

  // Pixel x of one plane, most significant bits first; 0 past the line's bytes.
  uint8_t Sample(const uint8_t* line, int plane, int x) const {
    const size_t bit = static_cast<size_t>(x) * h_.bitsPerPlane;
    if (bit / 8 >= h_.bytesPerLine) return 0;
    const uint8_t byte = line[plane * h_.bytesPerLine + bit / 8];
    const int shift = 8 - h_.bitsPerPlane - static_cast<int>(bit % 8);
    return static_cast<uint8_t>((byte >> shift) & ((1 << h_.bitsPerPlane) - 1));
  }

  const PcxHeader& h_;
  PcxLayout layout_;
  const Palette& palette_;
};

// A short file decodes black where it ends, but a large picture from a file
// far too small to hold it is refused before its buffer is made: even one
// colour at one bit per pixel, in runs of 63 bytes, needs a file byte for
// every 756 bytes of the 24-bit buffer.
constexpr size_t kAlwaysDecodedBytes = size_t{64} << 20;
constexpr uint64_t kMostBufferPerFileByte = 1024;

bool FileCanHold(ByteReader& in, size_t bufferBytes) {
  if (bufferBytes <= kAlwaysDecodedBytes) return true;
  const int64_t size = in.FileSize();
  return size < 0 || static_cast<uint64_t>(size) * kMostBufferPerFileByte >= bufferBytes;
}

// Once the file has ended every further line is all zero bytes, so the rest
// of the rows are copies of one; a tiny file claiming many rows stays cheap.
bool DecodeRows(ByteReader& in, const PcxHeader& h, PcxLayout layout, uint8_t* pixels) {
  Palette palette;
  if (layout == PcxLayout::kIndexed && !BuildPalette(in, h, &palette)) return false;
  const size_t lineBytes = h.bytesPerLine * static_cast<size_t>(h.planes);
  std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[lineBytes + 1]);
  if (!line) return false;
  const LineConverter converter(h, layout, palette);
  const size_t stride = static_cast<size_t>(h.width) * 3;
  int y = 0;
  for (; y < h.height && !in.AtEnd(); ++y) {
    ReadLine(in, line.get(), lineBytes);
    converter.Convert(line.get(), pixels + y * stride);
  }
  if (y == h.height) return true;
  std::memset(line.get(), 0, lineBytes);
  uint8_t* first = pixels + y * stride;
  converter.Convert(line.get(), first);
  for (++y; y < h.height; ++y) std::memcpy(pixels + y * stride, first, stride);
  return true;
}

}  // namespace

PixelBlock DecodePcx(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  ByteReader in(source->file);
  PcxHeader h;
  if (!ReadHeader(in, &h)) return nullptr;
  const size_t bytes = PixelBytes(h.width, h.height);
  // The picture and one line of the file.
  const uint64_t lineBytes = uint64_t{h.bytesPerLine} * h.planes + 1;
  if (bytes == 0 || !FitsBudget(source->options.budget, {bytes, lineBytes}) || !FileCanHold(in, bytes)) return nullptr;
  PixelBlock pixels = AllocPixels(bytes);
  if (!pixels) return nullptr;
  // Other depths leave the zero-filled rows black.
  const PcxLayout layout = LayoutOf(h);
  if (layout != PcxLayout::kUnsupported && !DecodeRows(in, h, layout, pixels.get())) return nullptr;
  *width = h.width;
  *height = h.height;
  return pixels;
}

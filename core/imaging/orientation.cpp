/*
 * Reads the orientation out of Exif data and turns decoded rows to match it. ExifOrientation
 * checks the prefix and byte order, then walks the directory through a bounds-checked TiffView.
 * PlacementFor turns the resulting number into an origin and two signed steps, and PlaceRows
 * applies these to a band of stored rows.
 */
#include "imaging/orientation.h"

#include <cstring>

namespace {

class TiffView {
 public:
  TiffView(const uint8_t* data, size_t size, bool bigEndian) : m_data(data), m_size(size), m_big(bigEndian) {}
  // False when the field does not lie wholly inside the data.
  bool U16(uint64_t at, uint32_t* out) const {
    // Testing at first keeps the subtraction from wrapping, so any offset taken from the data can
    // be passed in.
    if (at > m_size || m_size - at < 2) return false;
    const uint8_t* p = m_data + at;
    *out = m_big ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    return true;
  }
  bool U32(uint64_t at, uint32_t* out) const {
    uint32_t a = 0, b = 0;
    if (!U16(at, &a) || !U16(at + 2, &b)) return false;
    *out = m_big ? (a << 16 | b) : (b << 16 | a);
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  bool m_big;
};

constexpr uint32_t kOrientationTag = 0x0112;
constexpr uint32_t kTypeShort = 3;
constexpr size_t kEntryBytes = 12;

int OrientationInDirectory(const TiffView& tiff) {
  uint32_t magic = 0, directory = 0, entries = 0;
  if (!tiff.U16(2, &magic) || magic != 42 || !tiff.U32(4, &directory) || !tiff.U16(directory, &entries))
    return kOrientationAsStored;
  for (uint32_t i = 0; i < entries; ++i) {
    // Entries follow the two-byte count: with the directory at 8, entry 1 starts at 8 + 2 + 12 =
    // 22. The sum is 64-bit because a directory offset near 2^32 would wrap.
    const uint64_t entry = uint64_t{directory} + 2 + i * kEntryBytes;
    uint32_t tag = 0, type = 0, count = 0, value = 0;
    if (!tiff.U16(entry, &tag)) return kOrientationAsStored;
    if (tag != kOrientationTag) continue;
    // A single SHORT fills the first two bytes of the four-byte value field in either byte order,
    // hence U16 here.
    if (!tiff.U16(entry + 2, &type) || !tiff.U32(entry + 4, &count) || !tiff.U16(entry + 8, &value))
      return kOrientationAsStored;
    if (type != kTypeShort || count != 1 || value < 1 || value > 8) return kOrientationAsStored;
    return static_cast<int>(value);
  }
  return kOrientationAsStored;
}

}  // namespace

int ExifOrientation(const uint8_t* app1, size_t size) {
  static const uint8_t kExif[6] = {'E', 'x', 'i', 'f', 0, 0};
  // The 8 extra bytes are the TIFF header, so tiff[0] and tiff[1] below are in range.
  if (!app1 || size < sizeof kExif + 8 || std::memcmp(app1, kExif, sizeof kExif) != 0) return kOrientationAsStored;
  const uint8_t* tiff = app1 + sizeof kExif;
  const size_t tiffSize = size - sizeof kExif;
  if (tiff[0] == 'I' && tiff[1] == 'I') return OrientationInDirectory(TiffView(tiff, tiffSize, false));
  if (tiff[0] == 'M' && tiff[1] == 'M') return OrientationInDirectory(TiffView(tiff, tiffSize, true));
  return kOrientationAsStored;
}

Placement PlacementFor(int orientation, int w, int h) {
  const int64_t W = w, H = h;
  Placement p;
  // 5 to 8 exchange the sides: a stored row becomes a column.
  switch (orientation) {
    case 2:
      p = {W - 1, -1, W, w, h};
      break;
    case 3:
      p = {(H - 1) * W + W - 1, -1, -W, w, h};
      break;
    case 4:
      p = {(H - 1) * W, 1, -W, w, h};
      break;
    case 5:
      p = {0, H, 1, h, w};
      break;
    case 6:
      // For a stored 3 x 2 picture this is origin 1, across 2, down -1, in a picture 2 wide and 3
      // high. Stored (0, 0) lands at index 1, the top right, and (2, 1) at 1 + 4 - 1 = 4, the
      // bottom left.
      p = {H - 1, H, -1, h, w};
      break;
    case 7:
      p = {(W - 1) * H + H - 1, -H, -1, h, w};
      break;
    case 8:
      p = {(W - 1) * H, -H, 1, h, w};
      break;
    default:
      p = {0, 1, W, w, h};
      break;
  }
  return p;
}

void PlaceRows(const Placement& p, const uint8_t* rows, int first, int count, int storedWidth, uint8_t* out) {
  const size_t stride = static_cast<size_t>(storedWidth) * 3;
  // A turned picture with H of 1 also has across 1 or -1 and comes this way; both loops follow the
  // same formula, so the choice affects only the order of writes.
  if (p.across == 1 || p.across == -1) {
    for (int r = 0; r < count; ++r) {
      const uint8_t* in = rows + r * stride;
      // first + r is the row within the whole picture, so bands can be placed in separate calls.
      uint8_t* to = out + (p.origin + (first + r) * p.down) * 3;
      for (int x = 0; x < storedWidth; ++x, in += 3, to += p.across * 3) std::memcpy(to, in, 3);
    }
    return;
  }
  // A stored row runs down a column: the rows of the band go across together,
  // so each turned row is written in one short run.
  for (int x = 0; x < storedWidth; ++x) {
    uint8_t* to = out + (p.origin + x * p.across + first * p.down) * 3;
    const uint8_t* in = rows + static_cast<size_t>(x) * 3;
    for (int r = 0; r < count; ++r, in += stride, to += p.down * 3) std::memcpy(to, in, 3);
  }
}

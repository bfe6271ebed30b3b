// Windows bitmaps written byte by byte, for the tests' fixtures and the fuzz
// seeds: every row order, depth and compression the reader knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BmpLayout {
  int bits = 24;              // 1, 4, 8, 16, 24 or 32
  uint32_t compression = 0;   // 0 plain, 1 RLE8, 2 RLE4, 3 bitfields, 6 bitfields with alpha
  uint32_t headerBytes = 40;  // 12 (OS/2), 40, 52, 56, 108 or 124
  bool topDown = false;       // a negative height
  uint32_t masks[4] = {};     // red, green, blue, alpha, for bitfields
  uint32_t coloursUsed = 0;   // written into the header as it is
};

// The picture: palette indexes (with an RGB palette) for 1, 4 and 8 bits,
// else RGBA samples; top row first.
struct BmpPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indexes;
  std::vector<uint8_t> paletteRgb;
  std::vector<uint8_t> rgba;
};

namespace bmp_bytes {

inline void Le(std::string* b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline uint32_t Field(uint8_t sample, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint64_t max = mask >> shift;
  return static_cast<uint32_t>(((sample * max + 127) / 255) << shift) & mask;
}

// Runs of two or more as count and value, three or more differing values as
// a literal block, each row closed by end of line and the last by end of
// picture. At 4 bits a run repeats one index (both halves of its byte).
inline void RunLengthRow(const uint8_t* row, int width, bool four, std::string* out) {
  int x = 0;
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
    if (run >= 2) {
      out->push_back(static_cast<char>(run));
      out->push_back(static_cast<char>(four ? (row[x] << 4) | row[x] : row[x]));
      x += run;
      continue;
    }
    int literal = 1;
    while (x + literal < width && literal < 255 &&
           !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1]))
      ++literal;
    if (literal < 3) {
      out->push_back(1);
      out->push_back(static_cast<char>(four ? row[x] << 4 : row[x]));
      ++x;
      continue;
    }
    out->push_back(0);
    out->push_back(static_cast<char>(literal));
    const size_t start = out->size();
    for (int i = 0; i < literal; ++i) {
      if (!four) {
        out->push_back(static_cast<char>(row[x + i]));
      } else if (i % 2 == 0) {
        out->push_back(static_cast<char>(row[x + i] << 4));
      } else {
        out->back() = static_cast<char>(out->back() | row[x + i]);
      }
    }
    if ((out->size() - start) % 2 == 1) out->push_back(0);
    x += literal;
  }
}

}  // namespace bmp_bytes

inline std::string BmpBytes(const BmpLayout& l, const BmpPicture& p) {
  using bmp_bytes::Le;
  const bool core = l.headerBytes == 12;
  const bool indexed = l.bits <= 8;
  const bool maskTable = l.headerBytes == 40 && (l.compression == 3 || l.compression == 6);
  const size_t entryBytes = core ? 3 : 4;
  const size_t paletteBytes = indexed ? p.paletteRgb.size() / 3 * entryBytes : 0;
  const size_t offset = 14 + l.headerBytes + (maskTable ? (l.compression == 6 ? 16 : 12) : 0) + paletteBytes;

  // Pixel data, rows in stored order.
  std::string data;
  const bool rle = l.compression == 1 || l.compression == 2;
  for (int r = 0; r < p.height; ++r) {
    const int y = l.topDown ? r : p.height - 1 - r;
    if (rle) {
      bmp_bytes::RunLengthRow(&p.indexes[static_cast<size_t>(y) * p.width], p.width, l.compression == 2, &data);
      data.push_back(0);
      data.push_back(r + 1 == p.height ? 1 : 0);
      continue;
    }
    std::string row;
    uint32_t bitsFilled = 0, acc = 0;
    for (int x = 0; x < p.width; ++x) {
      const size_t i = static_cast<size_t>(y) * p.width + x;
      if (indexed) {
        acc = (acc << l.bits) | p.indexes[i];
        bitsFilled += l.bits;
        if (bitsFilled == 8) row.push_back(static_cast<char>(acc)), acc = 0, bitsFilled = 0;
        continue;
      }
      const uint8_t* c = &p.rgba[4 * i];
      if (l.bits == 24) {
        row += {static_cast<char>(c[2]), static_cast<char>(c[1]), static_cast<char>(c[0])};
        continue;
      }
      const uint32_t five[4] = {0x7C00, 0x03E0, 0x001F, 0};
      const uint32_t eight[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0};
      const uint32_t* m = l.compression == 3 || l.compression == 6 ? l.masks : (l.bits == 16 ? five : eight);
      uint32_t v = 0;
      for (int k = 0; k < 4; ++k) v |= bmp_bytes::Field(c[k], m[k]);
      if (l.compression == 0 && l.bits == 32) v |= uint32_t{c[3]} << 24;  // unused byte, written anyway
      Le(&row, v, l.bits / 8);
    }
    if (bitsFilled > 0) row.push_back(static_cast<char>(acc << (8 - bitsFilled)));
    while (row.size() % 4 != 0) row.push_back(0);
    data += row;
  }

  std::string b = "BM";
  Le(&b, static_cast<uint32_t>(offset + data.size()), 4);
  Le(&b, 0, 4);
  Le(&b, static_cast<uint32_t>(offset), 4);
  Le(&b, l.headerBytes, 4);
  if (core) {
    Le(&b, static_cast<uint32_t>(p.width), 2);
    Le(&b, static_cast<uint32_t>(p.height), 2);
    Le(&b, 1, 2);
    Le(&b, static_cast<uint32_t>(l.bits), 2);
  } else {
    Le(&b, static_cast<uint32_t>(p.width), 4);
    Le(&b, static_cast<uint32_t>(l.topDown ? -p.height : p.height), 4);
    Le(&b, 1, 2);
    Le(&b, static_cast<uint32_t>(l.bits), 2);
    Le(&b, l.compression, 4);
    Le(&b, static_cast<uint32_t>(data.size()), 4);
    Le(&b, 2835, 4);  // 72 dpi
    Le(&b, 2835, 4);
    Le(&b, l.coloursUsed, 4);
    Le(&b, 0, 4);
    for (uint32_t at = 40; at < l.headerBytes; at += 4) Le(&b, at < 56 ? l.masks[(at - 40) / 4] : 0, 4);
  }
  if (maskTable) {
    for (int k = 0; k < (l.compression == 6 ? 4 : 3); ++k) Le(&b, l.masks[k], 4);
  }
  for (size_t i = 0; indexed && i + 2 < p.paletteRgb.size(); i += 3) {
    b += {static_cast<char>(p.paletteRgb[i + 2]), static_cast<char>(p.paletteRgb[i + 1]),
          static_cast<char>(p.paletteRgb[i])};
    if (!core) b.push_back(0);
  }
  return b + data;
}

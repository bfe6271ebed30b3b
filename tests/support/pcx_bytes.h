// PCX files written byte by byte: the 128-byte header, run-length coded scan
// lines and the 256-colour palette at the end.
#pragma once

#include <cstdint>
#include <string>

struct PcxLayout {
  int version = 5;
  int bitsPerPlane = 8;
  int planes = 1;
  int width = 1, height = 1;
  int bytesPerLine = 0;  // 0: the least that holds a row of one plane
  int xmin = 0, ymin = 0;
  std::string headerPalette = {};  // the 16 colours of the header, 48 bytes at most; zeros after
  int paletteInfo = 0;
};

inline std::string PcxHeader(const PcxLayout& l) {
  std::string b(128, '\0');
  const auto put16 = [&b](size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  b[0] = 10;
  b[1] = static_cast<char>(l.version);
  b[2] = 1;  // run-length coded
  b[3] = static_cast<char>(l.bitsPerPlane);
  put16(4, l.xmin);
  put16(6, l.ymin);
  put16(8, l.xmin + l.width - 1);
  put16(10, l.ymin + l.height - 1);
  const std::string palette = l.headerPalette.substr(0, 48);
  b.replace(16, palette.size(), palette);
  b[65] = static_cast<char>(l.planes);
  put16(66, l.bytesPerLine ? l.bytesPerLine : (l.width * l.bitsPerPlane + 7) / 8);
  put16(68, l.paletteInfo);
  return b;
}

// Runs of equal bytes as a count byte and the value; a single byte with both
// top bits set needs a run of one.
inline std::string PcxRunLength(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || static_cast<uint8_t>(line[i]) >= 0xC0) out += static_cast<char>(0xC0 | run);
    out += line[i];
    i += run;
  }
  return out;
}

// The trailer of a 256-colour file: the marker (12), then 768 bytes of RGB.
inline std::string PcxVgaPalette(const std::string& rgb, int marker = 12) {
  std::string b(1, static_cast<char>(marker));
  b += rgb;
  b.resize(1 + 768, '\0');
  return b;
}

/*
 * Builds a whole PCX file in memory, a 128-byte header and then the packed lines, and writes it in
 * one go. Each row is split into its red, green and blue planes, and each plane is packed on its
 * own, so no run crosses into the next plane or row.
 */
#include <cstdio>
#include <vector>

#include "res/mkres/picture_writers.h"

namespace {

void Put16(std::vector<uint8_t>* out, size_t at, int v) {
  (*out)[at] = static_cast<uint8_t>(v & 0xFF);
  (*out)[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Runs of up to 63 bytes; a single byte of 0xC0 or more needs a run of one.
void EncodePlane(const std::vector<uint8_t>& line, std::vector<uint8_t>* out) {
  size_t x = 0;
  while (x < line.size()) {
    size_t run = 1;
    while (x + run < line.size() && run < 63 && line[x + run] == line[x]) ++run;
    // Seventy bytes of 5 become 0xFF 5, 0xC7 5, while a lone 0x12 stands as itself.
    if (run > 1 || line[x] >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | run));
    out->push_back(line[x]);
    x += run;
  }
}

}  // namespace

bool WritePcxRgb(const std::string& path, const uint8_t* rgb, int w, int h) {
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
  const int bytesPerLine = w + (w & 1);  // lines hold an even number of bytes
  std::vector<uint8_t> data(128, 0);
  data[0] = 10;
  data[1] = 5;
  data[2] = 1;  // run-length encoded
  data[3] = 8;
  // The header holds the last column and row, not the size: a width of 900 is stored as 899.
  Put16(&data, 8, w - 1);
  Put16(&data, 10, h - 1);
  Put16(&data, 12, 96);
  Put16(&data, 14, 96);
  data[65] = 3;
  Put16(&data, 66, bytesPerLine);
  Put16(&data, 68, 1);
  std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgb + static_cast<size_t>(y) * w * 3;
    for (int plane = 0; plane < 3; ++plane) {
      for (int x = 0; x < bytesPerLine; ++x) line[x] = x < w ? row[x * 3 + plane] : 0;
      EncodePlane(line, &data);
    }
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // fclose comes first so that the file is closed even after a failed write; it also reports
  // errors from flushing.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

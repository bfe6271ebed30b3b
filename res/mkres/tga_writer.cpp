/*
 * Builds the complete file in memory, header first, then each row run-length encoded, and opens
 * the target only afterwards, so a refused size leaves an existing file alone.
 */
#include <cstdio>
#include <vector>

#include "res/mkres/picture_writers.h"

namespace {

bool SamePixel(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Input pixels are RGB, while TGA stores blue first.
void PutBgr(std::vector<uint8_t>* out, const uint8_t* p) {
  out->push_back(p[2]);
  out->push_back(p[1]);
  out->push_back(p[0]);
}

// Packets of at most 128 pixels; they stay within a row, which every reader accepts.
void EncodeRow(const uint8_t* row, int w, std::vector<uint8_t>* out) {
  int x = 0;
  while (x < w) {
    int run = 1;
    while (x + run < w && run < 128 && SamePixel(row + x * 3, row + (x + run) * 3)) ++run;
    if (run >= 2) {
      // The high bit marks a run and the rest holds the count less one: 5 equal pixels give 0x84.
      out->push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      PutBgr(out, row + x * 3);
      x += run;
      continue;
    }
    int raw = 1;
    // Stops before a pixel that equals its successor, so that the pair opens a run: A B C C gives
    // a raw packet of 2, then a run of 2.
    while (x + raw < w && raw < 128 && !(x + raw + 1 < w && SamePixel(row + (x + raw) * 3, row + (x + raw + 1) * 3)))
      ++raw;
    out->push_back(static_cast<uint8_t>(raw - 1));
    for (int i = 0; i < raw; ++i) PutBgr(out, row + (x + i) * 3);
    x += raw;
  }
}

}  // namespace

bool WriteTgaRgb(const std::string& path, const uint8_t* rgb, int w, int h) {
  // The header has 16 bits for each side.
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
  std::vector<uint8_t> data(18, 0);
  data[2] = 10;  // run-length encoded true colour
  data[12] = static_cast<uint8_t>(w & 0xFF);
  data[13] = static_cast<uint8_t>(w >> 8);
  data[14] = static_cast<uint8_t>(h & 0xFF);
  data[15] = static_cast<uint8_t>(h >> 8);
  data[16] = 24;
  data[17] = 0x20;  // first stored row is the top row
  for (int y = 0; y < h; ++y) EncodeRow(rgb + static_cast<size_t>(y) * w * 3, w, &data);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // Closes even after a short write; a failed final flush counts as failure too.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

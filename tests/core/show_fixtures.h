// Small files and helpers the show's tests make for themselves: a temporary
// program directory, pictures written byte by byte (24-bit TGA) and with the
// program's own writers (8-bit RGB PNG without gamma, JPEG), list files, and
// an independent copy of the show's random generator.
#pragma once

#include <png.h>
#include <stdlib.h>
#include "tests/support/temp_dir.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/jpeg_writer.h"
#include "imaging/png_writer.h"
#include "tests/support/files.h"
#include "tests/support/tga_bytes.h"

namespace show_test {

using TempDir = TestDir;

// Packed 24-bit RGB pixels with their size.
struct Rgb24 {
  int w = 0, h = 0;
  std::vector<uint8_t> px;

  Rgb24() = default;
  Rgb24(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 3) {}
  uint8_t* At(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 3]; }
  const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 3]; }
};

// A picture whose every pixel is different from its neighbours, so a shift of
// one pixel anywhere shows.
inline Rgb24 PatternPicture(int w, int h, int salt = 0) {
  Rgb24 p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = p.At(x, y);
      d[0] = static_cast<uint8_t>(x * 7 + y * 3 + salt);
      d[1] = static_cast<uint8_t>(y * 11 + x + salt * 5);
      d[2] = static_cast<uint8_t>((x ^ y) * 13 + salt * 3);
    }
  return p;
}

using ::WriteBytes;

// As an uncompressed TGA: it decodes to exactly these pixels.
inline bool WriteTga(const std::string& path, const Rgb24& p) {
  return WriteBytes(path, UncompressedTga(p.px.data(), p.w, p.h));
}

// 8-bit RGB PNG without gamma, background or alpha: it decodes to exactly
// these pixels.
inline bool WritePng(const std::string& path, const Rgb24& p) {
  return WritePngRgb(path, p.px.data(), p.w, p.h);
}

// Reads an 8-bit RGB PNG back without any transformation.
inline bool ReadPng(const std::string& path, Rgb24* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    if (ok) {
      *out = Rgb24(static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info)));
      png_bytepp rows = png_get_rows(png, info);
      for (int y = 0; y < out->h; ++y) std::copy(rows[y], rows[y] + out->w * 3, out->At(0, y));
    }
  } else {
    ok = false;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

// libjpeg's default quality.
inline bool WriteJpeg(const std::string& path, const Rgb24& p) {
  return WriteJpegRgb(path, p.px.data(), p.w, p.h, 75);
}

// A list file with LF line ends: the header, then info line and path of
// each entry.
struct ListLine {
  std::string info, path;
};
inline bool WriteList(const std::string& file, const std::vector<ListLine>& entries) {
  std::string text = "#EXTZVL\n";
  for (const ListLine& e : entries) text += e.info + "\n" + e.path + "\n";
  return WriteBytes(file, text);
}

constexpr const char* kNoRegion = "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]";

// The generator's formula, written out again: s = s * 214013 + 2531011,
// draw (s >> 16) & 32767.
struct ModelRandom {
  uint32_t s = 1;
  int Next() {
    s = s * 214013u + 2531011u;
    return static_cast<int>((s >> 16) & 32767u);
  }
};

// The reveal search read straight from its rules, on a 101 x 101 grid held
// as bytes: start row, rows above it up to row 0, then rows below it up to
// row Y + 1; per row a new start column, the first covered cell from it to
// column X, else the last covered one from X down to 0. Only a cell in rows
// 0..Y is taken. Returns false when none is.
inline bool ModelUncover(uint8_t* grid, int X, int Y, ModelRandom* rnd, int* col, int* row) {
  auto covered = [grid](int c, int r) { return grid[c * 101 + r] == 0; };
  const int r0 = rnd->Next() % Y;
  std::vector<int> rows;
  for (int r = r0; r >= 0; --r) rows.push_back(r);
  for (int r = r0 + 1; r <= Y + 1; ++r) rows.push_back(r);
  for (int r : rows) {
    const int c0 = rnd->Next() % X;
    int found = -1;
    for (int c = c0; c <= X && found < 0; ++c)
      if (covered(c, r)) found = c;
    for (int c = X; c >= 0 && found < 0; --c)
      if (covered(c, r)) found = c;
    if (found < 0) continue;
    if (r > Y) return false;
    grid[found * 101 + r] = 1;
    *col = found;
    *row = r;
    return true;
  }
  return false;
}

}  // namespace show_test

// JPEG files made with libjpeg's encoder, for the tests' fixtures and the fuzz
// seeds: any colour space, sampling, progression, restarts and entropy
// coding, and a frame header that claims another size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <jpeglib.h>

struct JpegLayout {
  int width = 0, height = 0;
  int components = 3;
  J_COLOR_SPACE input = JCS_RGB;
  J_COLOR_SPACE stored = JCS_UNKNOWN;  // JCS_UNKNOWN: the library's choice for the input
  int quality = 75;                    // libjpeg's own default
  bool progressive = false;
  int lumaH = 0, lumaV = 0;  // sampling of the first component; 0: the library's
  unsigned restartInterval = 0;
  bool arithmetic = false;
  bool optimize = false;
};

// `fillRow(y, row)` writes the samples of row y (width x components).
inline std::string JpegBytes(const JpegLayout& l, const std::function<void(int, uint8_t*)>& fillRow) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(l.width);
  info.image_height = static_cast<JDIMENSION>(l.height);
  info.input_components = l.components;
  info.in_color_space = l.input;
  jpeg_set_defaults(&info);
  if (l.stored != JCS_UNKNOWN) jpeg_set_colorspace(&info, l.stored);
  jpeg_set_quality(&info, l.quality, TRUE);
  if (l.lumaH > 0) info.comp_info[0].h_samp_factor = l.lumaH;
  if (l.lumaV > 0) info.comp_info[0].v_samp_factor = l.lumaV;
  if (l.progressive) jpeg_simple_progression(&info);
  info.restart_interval = l.restartInterval;
  info.arith_code = l.arithmetic ? TRUE : FALSE;
  info.optimize_coding = l.optimize ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  std::string row(static_cast<size_t>(l.width) * l.components, '\0');
  while (info.next_scanline < info.image_height) {
    JSAMPROW p = reinterpret_cast<JSAMPROW>(&row[0]);
    fillRow(static_cast<int>(info.next_scanline), p);
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string file(reinterpret_cast<const char*>(out), size);
  std::free(out);
  return file;
}

// `samples` packed, top row first.
inline std::string JpegBytes(const JpegLayout& l, const uint8_t* samples) {
  const size_t stride = static_cast<size_t>(l.width) * l.components;
  return JpegBytes(l, [samples, stride](int y, uint8_t* row) { std::memcpy(row, samples + y * stride, stride); });
}

// The file with its frame header (SOF0 or SOF2) claiming w x h; unchanged
// when it has none.
inline std::string ClaimingJpegSize(std::string file, unsigned w, unsigned h) {
  size_t at = 2;  // the segments after SOI: marker, big-endian length
  while (at + 9 <= file.size() && file[at] == '\xFF') {
    const uint8_t marker = static_cast<uint8_t>(file[at + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      // Length, precision, then height and width.
      file[at + 5] = static_cast<char>(h >> 8), file[at + 6] = static_cast<char>(h & 0xFF);
      file[at + 7] = static_cast<char>(w >> 8), file[at + 8] = static_cast<char>(w & 0xFF);
      return file;
    }
    at += 2 + (static_cast<uint8_t>(file[at + 2]) << 8 | static_cast<uint8_t>(file[at + 3]));
  }
  return file;
}

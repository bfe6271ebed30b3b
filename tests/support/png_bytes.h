// PNG files made with libpng's encoder, for the tests' fixtures and the fuzz
// seeds: every colour type and depth, interlacing and the chunks that change
// what a reader shows (palette, transparency, background, gamma, sRGB);
// and a header written byte by byte that claims any size. A plain RGB or
// RGBA picture goes through the program's own writer (imaging/png_writer.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

struct PngText {
  const char* key;
  const char* text;
  bool compressed;  // zTXt instead of tEXt
};

struct PngLayout {
  int width = 1, height = 1;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  std::string paletteAlpha;                 // tRNS of a palette picture
  std::optional<png_color_16> transparent;  // tRNS of any other picture
  std::optional<png_color_16> background;   // bKGD
  std::optional<double> gamma;              // gAMA
  bool srgb = false;
  std::vector<PngText> texts;
};

namespace png_bytes {

inline void Append(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

inline void AppendBe32(std::string* b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b->push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline void AppendChunk(std::string* file, const char* type, const std::string& data) {
  AppendBe32(file, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  *file += body;
  AppendBe32(file, static_cast<uint32_t>(
                       crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace png_bytes

// `rows` packed as PNG stores them (16-bit samples big-endian), all of one
// length. A layout libpng refuses ends the program (no jump point is set).
inline std::string PngBytes(const PngLayout& l, const std::string& rows) {
  std::vector<png_text> texts(l.texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i].compression = l.texts[i].compressed ? PNG_TEXT_COMPRESSION_zTXt : PNG_TEXT_COMPRESSION_NONE;
    texts[i].key = const_cast<char*>(l.texts[i].key);
    texts[i].text = const_cast<char*>(l.texts[i].text);
  }
  std::vector<png_bytep> pointers;
  const size_t stride = rows.size() / l.height;
  for (int y = 0; y < l.height; ++y)
    pointers.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(&rows[y * stride])));
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, png_bytes::Append, nullptr);
  png_set_IHDR(png, info, l.width, l.height, l.bitDepth, l.colorType,
               l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!l.palette.empty()) png_set_PLTE(png, info, l.palette.data(), static_cast<int>(l.palette.size()));
  if (!l.paletteAlpha.empty()) {
    png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(l.paletteAlpha.data()),
                 static_cast<int>(l.paletteAlpha.size()), nullptr);
  }
  if (l.transparent) png_set_tRNS(png, info, nullptr, 0, &*l.transparent);
  if (l.background) png_set_bKGD(png, info, &*l.background);
  if (l.gamma) png_set_gAMA(png, info, *l.gamma);
  if (l.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  if (!texts.empty()) png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An 8-bit RGB header for w x h and one IDAT of a few bytes.
inline std::string PngClaiming(uint32_t w, uint32_t h) {
  std::string file = "\x89PNG\r\n\x1A\n";
  std::string ihdr;
  png_bytes::AppendBe32(&ihdr, w);
  png_bytes::AppendBe32(&ihdr, h);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  png_bytes::AppendChunk(&file, "IHDR", ihdr);
  png_bytes::AppendChunk(&file, "IDAT", std::string("\x78\x9C\x63\x00\x00\x00\x01\x00\x01", 9));
  png_bytes::AppendChunk(&file, "IEND", "");
  return file;
}

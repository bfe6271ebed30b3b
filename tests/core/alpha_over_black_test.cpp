// Alpha over black: the readers of other formats must show a half-transparent
// pixel as the PNG reader shows one from a PNG without a background colour,
// for every channel value and alpha.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "imaging/alpha_over_black.h"
#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

// A 256 x 256 RGBA PNG: red x, green 255 - x, blue x / 2 and alpha y.
std::string EveryPairPng() {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  png_set_write_fn(png, &out, AppendToString, nullptr);
  png_set_IHDR(png, info, 256, 256, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(256 * 4);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      row[4 * x] = static_cast<uint8_t>(x), row[4 * x + 1] = static_cast<uint8_t>(255 - x);
      row[4 * x + 2] = static_cast<uint8_t>(x / 2), row[4 * x + 3] = static_cast<uint8_t>(y);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(AlphaOverBlack, SameBytesAsThePngReader) {
  const decoded::Picture png = decoded::Decode(DecodePng, EveryPairPng());
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 256);
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) rgba.insert(rgba.end(), {uint8_t(x), uint8_t(255 - x), uint8_t(x / 2), uint8_t(y)});
  std::vector<uint8_t> rgb(256 * 256 * 3);
  RgbaOverBlack(rgba.data(), rgb.data(), 256 * 256);
  EXPECT_EQ(rgb, png.rgb);
}

TEST(AlphaOverBlack, OpaqueStaysAndTransparentIsBlack) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(OverBlack(static_cast<uint8_t>(c), 255), c);
    EXPECT_EQ(OverBlack(static_cast<uint8_t>(c), 0), 0);
  }
}

TEST(AlphaOverBlack, ComposesInPlace) {
  uint8_t pixels[] = {200, 100, 50, 255, 200, 100, 50, 0, 255, 16, 1, 128, 1, 2, 3, 4};
  RgbaOverBlack(pixels, pixels, 4);
  const std::vector<uint8_t> expected = {200,
                                         100,
                                         50,
                                         0,
                                         0,
                                         0,
                                         OverBlack(255, 128),
                                         OverBlack(16, 128),
                                         OverBlack(1, 128),
                                         OverBlack(1, 4),
                                         OverBlack(2, 4),
                                         OverBlack(3, 4)};
  EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 12), expected);
}

}  // namespace

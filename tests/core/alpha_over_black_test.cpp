// Alpha over black: the readers of other formats must show a half-transparent
// pixel as the PNG reader shows one from a PNG without a background colour,
// for every channel value and alpha.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/alpha_over_black.h"
#include "imaging/decoders.h"
#include "imaging/png_writer.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Red x, green 255 - x, blue x / 2 and alpha y: every channel value under
// every alpha.
std::vector<uint8_t> EveryPair() {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) rgba.insert(rgba.end(), {uint8_t(x), uint8_t(255 - x), uint8_t(x / 2), uint8_t(y)});
  return rgba;
}

TEST(AlphaOverBlack, SameBytesAsThePngReader) {
  TestDir dir;
  const std::vector<uint8_t> rgba = EveryPair();
  ASSERT_TRUE(WritePngRgba(dir.File("pairs.png"), rgba.data(), 256, 256));
  const decoded::Picture png = decoded::Decode(DecodePng, ReadBytes(dir.File("pairs.png")));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 256);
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

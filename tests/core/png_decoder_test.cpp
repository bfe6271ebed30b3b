// PNG: every colour type and depth the library writes here, with the chunks
// that change what is shown (transparency over black or the background,
// gamma, sRGB), interlaced or not; damaged files fail. Files that claim more
// than the limits allow are in the table of robustness_test.cpp.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/pattern_samples.h"
#include "tests/support/png_bytes.h"

namespace {

using decoded::Decode;
using decoded::Picture;
using decoded::Pixels;
using Rgb = std::array<int, 3>;

// Each picture starts as a PngSpec: a layout plus rows already packed. Png fills in the basics,
// the With functions return altered copies, and EncodePng turns the result into file bytes that
// Decode passes to DecodePng. PngCases supplies the table for the parameterised test, which
// compares the size and the full RGB output. Separate tests cover half alpha, interlacing and
// damage, because they check a blend, compare two files or expect failure.
struct PngSpec {
  PngLayout layout;
  Pixels rows;  // packed as PNG stores them, 16-bit samples big-endian
};

std::string EncodePng(const PngSpec& s) {
  // Built from a range and not from a C string, so zero bytes among the samples do not end the
  // rows early.
  return PngBytes(s.layout, std::string(s.rows.begin(), s.rows.end()));
}

// The rows must hold whole bytes per line: four gray pixels of 1 bit take one byte, with the low
// four bits unused, while one 16-bit RGB pixel takes six.
PngSpec Png(int width, int height, int colorType, int bitDepth, Pixels rows) {
  PngSpec s;
  s.layout.width = width;
  s.layout.height = height;
  s.layout.colorType = colorType;
  s.layout.bitDepth = bitDepth;
  s.rows = std::move(rows);
  return s;
}

png_color_16 RgbBackground(int r, int g, int b) {
  png_color_16 c{};
  c.red = static_cast<png_uint_16>(r), c.green = static_cast<png_uint_16>(g), c.blue = static_cast<png_uint_16>(b);
  return c;
}

struct PngCase {
  const char* name;
  PngSpec setup;
  Pixels expected;  // the whole result, RGB
};

// Takes the spec by value, so shared constants such as kRgba stay unchanged for the other cases.
PngSpec WithBackground(PngSpec s, png_color_16 c) {
  s.layout.background = c;
  return s;
}
PngSpec WithGamma(PngSpec s, double g) {
  s.layout.gamma = g;
  return s;
}
PngSpec WithSrgb(PngSpec s) {
  s.layout.srgb = true;
  return s;
}

const PngSpec kGrayLevels = Png(5, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 64, 128, 192, 255});
// Alpha 0, 255, 0: the outer pixels must vanish whatever colour they carry, and the middle one
// must come through untouched.
const PngSpec kRgba = Png(3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {10, 20, 30, 0, 10, 20, 30, 255, 200, 100, 0, 0});

PngSpec PaletteWithTransparency() {
  PngSpec s = Png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
  s.layout.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // The length is given because the first byte is zero and would otherwise end the string. Two
  // alphas serve three colours: red is transparent, green opaque, and blue, having no entry,
  // counts as opaque.
  s.layout.paletteAlpha = std::string("\x00\xFF", 2);
  return s;
}

std::vector<PngCase> PngCases() {
  png_color_16 paletteBackground{};
  // A palette picture names its background by index, so 2 means blue here; gray pictures use the
  // gray field instead.
  paletteBackground.index = 2;
  png_color_16 grayBackground{};
  grayBackground.gray = 77;
  // Low depths are stretched to 0..255: 0x1B is 00 01 10 11, giving 0, 85, 170, 255, and 16-bit
  // samples come out as their high byte. With a gamma g the exponent is 1/(g x 2.9): for 0.45455
  // that is about 0.759, so 64 becomes 89. For 1/2.9 it is 1 and nothing changes.
  return {
      {"rgb8", Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 200, 100, 50}), {10, 20, 30, 200, 100, 50}},
      {"gray1", Png(4, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}), {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}},
      {"gray2", Png(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}), {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}},
      {"gray4", Png(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x3C}), {51, 51, 51, 204, 204, 204}},
      {"gray8", kGrayLevels, {0, 0, 0, 64, 64, 64, 128, 128, 128, 192, 192, 192, 255, 255, 255}},
      {"gray16", Png(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}), {0x12, 0x12, 0x12, 0xAB, 0xAB, 0xAB}},
      {"rgb16", Png(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), {0x12, 0x56, 0x9A}},
      {"rgba_over_black", kRgba, {0, 0, 0, 10, 20, 30, 0, 0, 0}},
      {"rgba_over_bkgd", WithBackground(kRgba, RgbBackground(40, 50, 60)), {40, 50, 60, 10, 20, 30, 40, 50, 60}},
      {"gray_alpha", Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 0, 100, 255}), {0, 0, 0, 100, 100, 100}},
      {"gray_alpha_bkgd",
       WithBackground(Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 0, 100, 255}), grayBackground),
       {77, 77, 77, 100, 100, 100}},
      {"palette_trns", PaletteWithTransparency(), {0, 0, 0, 0, 255, 0, 0, 0, 255}},
      {"palette_trns_bkgd",
       WithBackground(PaletteWithTransparency(), paletteBackground),
       {0, 0, 255, 0, 255, 0, 0, 0, 255}},
      {"gamma_045455",
       WithGamma(kGrayLevels, 0.45455),
       {0, 0, 0, 89, 89, 89, 151, 151, 151, 206, 206, 206, 255, 255, 255}},
      {"srgb", WithSrgb(kGrayLevels), {0, 0, 0, 89, 89, 89, 151, 151, 151, 206, 206, 206, 255, 255, 255}},
      {"gamma_of_the_screen",
       WithGamma(kGrayLevels, 1 / 2.9),
       {0, 0, 0, 64, 64, 64, 128, 128, 128, 192, 192, 192, 255, 255, 255}},
  };
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PngCase; failures
// then show the case name.
void PrintTo(const PngCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodePngCase : public testing::TestWithParam<PngCase> {};

TEST_P(DecodePngCase, GivesTheExpectedPixels) {
  const PngCase& c = GetParam();
  const Picture p = Decode(DecodePng, EncodePng(c.setup));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.setup.layout.width);
  EXPECT_EQ(p.height, c.setup.layout.height);
  EXPECT_EQ(p.rgb, c.expected);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(DecodePng, DecodePngCase, testing::ValuesIn(PngCases()),
                         [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

TEST(DecodePng, HalfAlphaBlendsInLinearLight) {
  // With the gamma set, libpng composes in linear light: (200/255)^2.9 x 128/255
  // brought back with 1/2.9 is 157, not the 100 of a plain mix.
  const Picture p = Decode(DecodePng, EncodePng(Png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128})));
  ASSERT_TRUE(p.ok);
  // Rounding to whole steps in linear light shows in the darker channels: 100 becomes 17, half of
  // it 9, and back 80, where exact arithmetic gives about 79.
  EXPECT_EQ(p.At(0, 0), (Rgb{157, 80, 38}));
}

TEST(DecodePng, InterlacedGivesTheSamePixels) {
  PngSpec plain = Png(9, 7, PNG_COLOR_TYPE_RGB, 8, PatternSamples(9, 7, 3));
  // Both specs carry the same rows and differ only in the flag. At 9 x 7 each of the seven
  // interlace passes has pixels, and the ninth column starts a second, incomplete 8 x 8 block.
  PngSpec interlaced = plain;
  interlaced.layout.interlaced = true;
  const Picture a = Decode(DecodePng, EncodePng(plain));
  const Picture b = Decode(DecodePng, EncodePng(interlaced));
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.rgb, PatternSamples(9, 7, 3));
  EXPECT_EQ(b.rgb, a.rgb);
}

TEST(DecodePng, DamagedFilesFailCleanly) {
  const std::string file = EncodePng(Png(9, 7, PNG_COLOR_TYPE_RGB, 8, PatternSamples(9, 7, 3)));
  decoded::ExpectCleanOnDamage(DecodePng, file, 9, 7, 1, 0);
  // Cut inside the image data: no partial PNG.
  EXPECT_FALSE(Decode(DecodePng, file.substr(0, file.size() / 2)).ok);
  // Four bytes are only half of the eight-byte PNG signature.
  EXPECT_FALSE(Decode(DecodePng, "\x89PNG").ok);
}

}  // namespace

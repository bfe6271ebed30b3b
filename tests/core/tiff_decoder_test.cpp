// TIFF: the sample layouts, compressions and alpha the library writes here,
// read from a file and from memory, from the first page only; damaged files
// fail cleanly. Files that claim more than the limits allow are in the table
// of robustness_test.cpp; reading in bands is in decode_budget_test.cpp.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiffio.h>

#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/files.h"
#include "tests/support/pattern_samples.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tiff_bytes.h"
#include "tests/support/tiff_file.h"

namespace {

using decoded::Decode;
using decoded::Picture;
using decoded::Pixels;

// Checks the TIFF decoder against pictures whose right answer is worked out in the test. TiffCases
// pairs stored samples with the RGB they must decode to, WriteCase turns such a spec into a file
// on disk, and the parameterised test decodes that file through an open source and again from its
// bytes in memory. The other tests cover alpha, damage and a strip whose bytes are absent, without
// using the expected RGB of a spec.
void Append(Pixels* b, std::initializer_list<int> values) {
  for (int v : values) b->push_back(static_cast<uint8_t>(v));
}

struct TiffSpec {
  const char* name;
  int width;
  int height;
  int samplesPerPixel;
  int bitsPerSample;
  int photometric;
  int compression;
  int extraSample;  // -1: none
  bool colourMap;
  Pixels data;      // contiguous rows
  Pixels expected;  // RGB result
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of a dump
// of the struct's bytes.
void PrintTo(const TiffSpec& s, std::ostream* os) {
  *os << s.name;
}

// Strips of two rows; with `secondPage` the picture again, inverted, so
// picking that page would show.
bool WriteCase(const std::string& path, const TiffSpec& s, bool secondPage) {
  TiffLayout l;
  l.width = s.width, l.height = s.height;
  l.samples = static_cast<uint16_t>(s.samplesPerPixel), l.bits = static_cast<uint16_t>(s.bitsPerSample);
  l.photometric = static_cast<uint16_t>(s.photometric), l.compression = static_cast<uint16_t>(s.compression);
  l.extraSample = s.extraSample;
  l.rowsPerStrip = 2;
  // The channel loop is the outer one, so the map holds 256 reds, then 256 greens, then 256 blues.
  // Multiplying by 257 widens 8 bits to the 16 of a TIFF colour map: 255 becomes 65535 and 128
  // becomes 32896. Without colourMap the vector stays empty.
  for (int c = 0; c < 3 && s.colourMap; ++c)
    for (int i = 0; i < 256; ++i) {
      const int level[] = {i, 255 - i, i / 2};
      l.colourMap.push_back(static_cast<uint16_t>(level[c] * 257));
    }
  // Bytes per stored row, taken from the data so that packed bits work too: the bilevel case has 4
  // bytes for 4 rows, hence 1. The height must not be zero.
  const size_t stride = s.data.size() / s.height;
  return WriteTiff(
      path, l,
      [&s, stride](int page, uint16_t, uint32_t y, uint8_t* row) {
        for (size_t i = 0; i < stride; ++i) {
          const uint8_t v = s.data[y * stride + i];
          row[i] = page == 0 ? v : static_cast<uint8_t>(~v);
        }
      },
      secondPage ? 2 : 1);
}

Pixels GrayToRgb(const Pixels& gray) {
  Pixels rgb;
  for (uint8_t g : gray) Append(&rgb, {g, g, g});
  return rgb;
}

std::vector<TiffSpec> TiffCases() {
  const Pixels rgb = PatternSamples(5, 4, 3);
  const Pixels gray = PatternSamples(5, 4, 1);
  Pixels paletteRgb;
  // Must stay the same formula as the colour map in WriteCase; index 200 gives 200, 55, 100 in
  // both places.
  for (uint8_t i : gray) Append(&paletteRgb, {i, 255 - i, i / 2});
  // 1-bit, white is zero: 10100 / 01011 per row.
  const Pixels bilevel = {0xA0, 0x58, 0xA0, 0x58};
  Pixels bilevelRgb;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The leftmost pixel is the highest bit: 0xA0 is 10100000, so x = 0 and x = 2 are set and
      // come out black. The low three bits are padding. Indexing by y alone works because a row of
      // 5 pixels fits one byte.
      const bool set = (bilevel[y] >> (7 - x)) & 1;
      const int v = set ? 0 : 255;
      Append(&bilevelRgb, {v, v, v});
    }
  }
  Pixels rgba;
  for (int i = 0; i < 20; ++i) {
    // With alpha at 255, premultiplied and plain colours are equal, so both RGBA cases can expect
    // the same RGB.
    Append(&rgba, {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255});
  }
  // DamagedFilesFailCleanly picks entry 1 by position, so a case inserted before it changes which
  // file gets damaged.
  return {
      {"rgb", 5, 4, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, -1, false, rgb, rgb},
      {"rgb_lzw", 5, 4, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, -1, false, rgb, rgb},
      {"rgb_deflate", 5, 4, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, -1, false, rgb, rgb},
      {"gray", 5, 4, 1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, -1, false, gray, GrayToRgb(gray)},
      {"bilevel", 5, 4, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE, -1, false, bilevel, bilevelRgb},
      {"palette", 5, 4, 1, 8, PHOTOMETRIC_PALETTE, COMPRESSION_LZW, -1, true, gray, paletteRgb},
      {"rgba_associated", 5, 4, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, EXTRASAMPLE_ASSOCALPHA, false, rgba, rgb},
      {"rgba_unassociated", 5, 4, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, EXTRASAMPLE_UNASSALPHA, false, rgba,
       rgb},
  };
}

class DecodeTiffCase : public testing::TestWithParam<TiffSpec> {};

TEST_P(DecodeTiffCase, FromFileAndFromMemory) {
  const TiffSpec& setup = GetParam();
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("picture.tif");
  ASSERT_TRUE(WriteCase(path, setup, true));

  PictureSource* source = OpenPictureFile(path.c_str());
  ASSERT_NE(source, nullptr);
  const Picture fromFile = decoded::DecodeSource(DecodeTiff, source);
  // Closed before the assertion, which would otherwise return early and leave the source open. The
  // Picture holds its own copy of the pixels.
  ClosePictureFile(source);
  ASSERT_TRUE(fromFile.ok);
  EXPECT_EQ(fromFile.width, setup.width);
  EXPECT_EQ(fromFile.height, setup.height);
  EXPECT_EQ(fromFile.rgb, setup.expected);

  const Picture fromMemory = Decode(DecodeTiff, ReadBytes(path));
  ASSERT_TRUE(fromMemory.ok);
  EXPECT_EQ(fromMemory.rgb, setup.expected);
}

// The names become part of the test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(DecodeTiff, DecodeTiffCase, testing::ValuesIn(TiffCases()),
                         [](const testing::TestParamInfo<TiffSpec>& info) { return std::string(info.param.name); });

TEST(DecodeTiff, AlphaIsDroppedNotComposed) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("alpha.tif");
  // Associated alpha: the colour is stored premultiplied and comes out as is.
  const TiffSpec setup{"alpha",
                       2,
                       1,
                       4,
                       8,
                       PHOTOMETRIC_RGB,
                       COMPRESSION_NONE,
                       EXTRASAMPLE_ASSOCALPHA,
                       false,
                       {40, 50, 60, 0, 90, 80, 70, 128},
                       {}};
  // The first pixel has alpha 0 and would turn black if composed, and the second, at 128, would
  // lose about half its brightness.
  ASSERT_TRUE(WriteCase(path, setup, false));
  const Picture p = Decode(DecodeTiff, ReadBytes(path));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.rgb, (Pixels{40, 50, 60, 90, 80, 70}));
}

TEST(DecodeTiff, DamagedFilesFailCleanly) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("damaged.tif");
  const TiffSpec setup = TiffCases()[1];  // LZW
  ASSERT_TRUE(WriteCase(path, setup, false));
  // Step 1 tries each cut and each flipped byte from offset 1 on; with 0 as the last argument,
  // even the shortest cut that decodes must report 5 x 4.
  decoded::ExpectCleanOnDamage(DecodeTiff, ReadBytes(path), setup.width, setup.height, 1, 0);
  // The explicit length keeps the trailing zero byte, which a plain C string would lose.
  EXPECT_FALSE(Decode(DecodeTiff, std::string("II\x2A\x00", 4)).ok);
  EXPECT_FALSE(Decode(DecodeTiff, "not tiff").ok);
}

// A strip the file does not hold fails the picture; with its bytes there the
// same directory decodes.
TEST(DecodeTiff, StripBeyondTheFileFails) {
  const Picture small = Decode(DecodeTiff, tiff_bytes::RawRgbTiff(4, 4, 200, 48, true));
  ASSERT_TRUE(small.ok);
  // 48 is 4 x 4 pixels of 3 bytes.
  EXPECT_EQ(small.rgb, Pixels(48, 0));
  EXPECT_FALSE(Decode(DecodeTiff, tiff_bytes::RawRgbTiff(4, 4, 200, 48, false)).ok);
}

}  // namespace

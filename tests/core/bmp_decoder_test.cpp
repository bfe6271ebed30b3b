// BMP: every variant written byte by byte (tests/support/bmp_bytes.h) from one source
// picture must decode to exactly that picture; hand-made run-length streams,
// broken headers and files cut short must give the documented result.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/decoders.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/decoded_picture.h"

namespace {

using decoded::Decode;
using decoded::Pixels;

// A palette of 2^bits colours, none black, and indexes in runs and singles.
BmpPicture IndexedSource(int bits, int w, int h) {
  BmpPicture p;
  p.width = w, p.height = h;
  const int colours = 1 << bits;
  for (int i = 0; i < colours; ++i) {
    p.paletteRgb.insert(p.paletteRgb.end(), {uint8_t(10 + i * 7), uint8_t(250 - i * 3), uint8_t(i * 11 + 1)});
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.indexes.push_back(static_cast<uint8_t>((x < 5 ? y : x * 3 + y * 5) % colours));
  return p;
}

// Levels that survive `bitsPerChannel` bits (green: `greenBits`, when given)
// exactly: level l of max shows as (l x 255 + max / 2) / max, the reader's
// stretch. Alpha varies too unless `opaque`.
BmpPicture ColourSource(int w, int h, int bitsPerChannel, bool opaque, int greenBits = 0) {
  BmpPicture p;
  p.width = w, p.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int v = x * 5 + y * 3;
      const int steps[4] = {1, 7, 13, 29};
      for (int k = 0; k < 4; ++k) {
        const int max = (1 << (k == 1 && greenBits ? greenBits : bitsPerChannel)) - 1;
        const int level = (v * steps[k] + k) % (max + 1);
        p.rgba.push_back(k == 3 && opaque ? 255 : static_cast<uint8_t>((level * 255 + max / 2) / max));
      }
    }
  }
  return p;
}

Pixels Expected(const BmpPicture& p, bool alpha) {
  Pixels rgb;
  if (!p.indexes.empty()) {
    for (uint8_t i : p.indexes) rgb.insert(rgb.end(), &p.paletteRgb[3 * i], &p.paletteRgb[3 * i] + 3);
    return rgb;
  }
  if (alpha) return decoded::OverBlack(p.rgba);
  for (size_t i = 0; i < p.rgba.size(); i += 4) rgb.insert(rgb.end(), &p.rgba[i], &p.rgba[i] + 3);
  return rgb;
}

struct Variant {
  const char* name;
  BmpLayout layout;
  BmpPicture source;
  bool alpha = false;  // the source's alpha is shown
};

void PrintTo(const Variant& v, std::ostream* os) {
  *os << v.name;
}

BmpLayout Layout(int bits, uint32_t compression = 0, uint32_t header = 40, bool topDown = false) {
  BmpLayout l;
  l.bits = bits, l.compression = compression, l.headerBytes = header, l.topDown = topDown;
  return l;
}

BmpLayout Masked(int bits, uint32_t compression, uint32_t header, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  BmpLayout l = Layout(bits, compression, header);
  l.masks[0] = r, l.masks[1] = g, l.masks[2] = b, l.masks[3] = a;
  return l;
}

std::vector<Variant> Variants() {
  // Odd widths leave padding at every row's end, at every depth.
  return {
      {"indexed1", Layout(1), IndexedSource(1, 13, 5)},
      {"indexed4", Layout(4), IndexedSource(4, 11, 5)},
      {"indexed8", Layout(8), IndexedSource(8, 9, 6)},
      {"indexed8_top_down", Layout(8, 0, 40, true), IndexedSource(8, 9, 6)},
      {"indexed8_os2", Layout(8, 0, 12), IndexedSource(8, 7, 4)},
      {"indexed4_os2", Layout(4, 0, 12), IndexedSource(4, 7, 4)},
      {"rle8", Layout(8, 1), IndexedSource(8, 21, 6)},
      {"rle8_top_down", Layout(8, 1, 40, true), IndexedSource(8, 21, 6)},
      {"rle4", Layout(4, 2), IndexedSource(4, 21, 6)},
      {"rgb24", Layout(24), ColourSource(7, 5, 8, true)},
      {"rgb24_top_down", Layout(24, 0, 40, true), ColourSource(7, 5, 8, true)},
      {"rgb24_v5_header", Layout(24, 0, 124), ColourSource(7, 5, 8, true)},
      {"rgb32_fourth_byte_unused", Layout(32), ColourSource(7, 5, 8, false)},
      {"rgb16_555", Layout(16), ColourSource(7, 5, 5, true)},
      {"bitfields16_565", Masked(16, 3, 40, 0xF800, 0x07E0, 0x001F, 0), ColourSource(7, 5, 5, true, 6)},
      {"bitfields32_bgr", Masked(32, 3, 40, 0x000000FF, 0x0000FF00, 0x00FF0000, 0), ColourSource(7, 5, 8, true)},
      {"bitfields32_v3_alpha", Masked(32, 3, 56, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), ColourSource(7, 5, 8, false),
       true},
      {"bitfields32_v5_alpha", Masked(32, 3, 124, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), ColourSource(7, 5, 8, false),
       true},
      {"alpha_bitfields32", Masked(32, 6, 40, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), ColourSource(7, 5, 8, false), true},
      {"bitfields16_4444_alpha", Masked(16, 3, 108, 0x0F00, 0x00F0, 0x000F, 0xF000), ColourSource(6, 4, 4, false),
       true},
  };
}

class DecodeBmpVariant : public testing::TestWithParam<Variant> {};

TEST_P(DecodeBmpVariant, EqualsItsSource) {
  const Variant& v = GetParam();
  const decoded::Picture p = Decode(DecodeBmp, BmpBytes(v.layout, v.source));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, v.source.width);
  EXPECT_EQ(p.height, v.source.height);
  EXPECT_EQ(p.rgb, Expected(v.source, v.alpha));
}

INSTANTIATE_TEST_SUITE_P(DecodeBmp, DecodeBmpVariant, testing::ValuesIn(Variants()),
                         [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- hand-made data

// A bottom-up 8-bit file (4 x 3 unless given) with a four-entry palette:
// 0 (1,2,3), 1 (10,20,30), 2 (40,50,60), 3 (70,80,90).
std::string Handmade(BmpLayout l, const std::string& data, int w = 4, int h = 3) {
  BmpPicture p;
  p.width = 0, p.height = 0;
  p.paletteRgb = {1, 2, 3, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  std::string file = BmpBytes(l, p) + data;
  // Sizes written after the fact: the writer had no pixels to write.
  const uint32_t sizes[2] = {static_cast<uint32_t>(w), static_cast<uint32_t>(l.topDown ? -h : h)};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i) file[18 + 4 * k + i] = static_cast<char>((sizes[k] >> (8 * i)) & 0xFF);
  return file;
}

struct HandCase {
  const char* name;
  std::string file;
  int width, height;
  Pixels rgb;  // top row first
};

void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.name;
}

Pixels Colours(std::initializer_list<int> indexes) {
  const uint8_t palette[] = {1, 2, 3, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  Pixels rgb;
  for (int i : indexes) {
    if (i < 0) {
      rgb.insert(rgb.end(), {0, 0, 0});
    } else {
      rgb.insert(rgb.end(), palette + 3 * i, palette + 3 * i + 3);
    }
  }
  return rgb;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string b;
  for (int v : values) b.push_back(static_cast<char>(v));
  return b;
}

std::vector<HandCase> HandCases() {
  const BmpLayout rle8 = Layout(8, 1);
  const BmpLayout rle4 = Layout(4, 2);
  const int _ = -1;  // never written: black
  return {
      // Stored bottom row first: a run of 4, then the next row.
      {"rle8_runs", Handmade(rle8, Bytes({4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 4, 0, 0, 1})), 4, 3,
       Colours({0, 0, 0, 0, 2, 2, 3, 3, 1, 1, 1, 1})},
      // Move two right and one up, then one pixel; end of picture at once.
      {"rle8_delta_and_early_end", Handmade(rle8, Bytes({1, 3, 0, 2, 2, 1, 1, 2, 0, 1})), 4, 3,
       Colours({_, _, _, _, _, _, _, 2, 3, _, _, _})},
      // A literal block of three is padded to four bytes.
      {"rle8_literal_padded", Handmade(rle8, Bytes({0, 3, 1, 2, 3, 0, 1, 1, 0, 1})), 4, 3,
       Colours({_, _, _, _, _, _, _, _, 1, 2, 3, 1})},
      {"rle8_run_cut_at_row_end", Handmade(rle8, Bytes({9, 3, 0, 0, 1, 2, 0, 1})), 4, 3,
       Colours({_, _, _, _, 2, _, _, _, 3, 3, 3, 3})},
      {"rle8_index_beyond_palette", Handmade(rle8, Bytes({2, 7, 2, 1, 0, 1})), 4, 3,
       Colours({_, _, _, _, _, _, _, _, _, _, 1, 1})},
      {"rle8_top_down", Handmade(Layout(8, 1, 40, true), Bytes({4, 1, 0, 0, 4, 2, 0, 1})), 4, 3,
       Colours({1, 1, 1, 1, 2, 2, 2, 2, _, _, _, _})},
      // A run of 5 alternates the two halves of its byte.
      {"rle4_alternating_run", Handmade(rle4, Bytes({5, 0x12, 0, 1}), 5, 1), 5, 1, Colours({1, 2, 1, 2, 1})},
      // Literal of three nibbles: two bytes, already even.
      {"rle4_literal", Handmade(rle4, Bytes({0, 3, 0x31, 0x20, 0, 1}), 4, 1), 4, 1, Colours({3, 1, 2, _})},
      // Literal of five nibbles: three bytes and a pad byte.
      {"rle4_literal_padded", Handmade(rle4, Bytes({0, 5, 0x12, 0x31, 0x00, 0, 1, 0x30, 0, 1}), 6, 1), 6, 1,
       Colours({1, 2, 3, 1, 0, 3})},
      // Plain data stops part-way through the second stored row.
      {"plain_cut_in_a_row", Handmade(Layout(8), Bytes({1, 1, 2, 2, 3})), 4, 3,
       Colours({_, _, _, _, 3, _, _, _, 1, 1, 2, 2})},
      {"plain_index_beyond_palette", Handmade(Layout(8), Bytes({9, 0, 1, 2}), 4, 1), 4, 1, Colours({_, 0, 1, 2})},
      // Fewer colours used than the depth allows.
      {"palette_of_colours_used",
       [] {
         BmpLayout l = Layout(8);
         l.coloursUsed = 2;
         BmpPicture p;
         p.width = 3, p.height = 1;
         p.paletteRgb = {1, 2, 3, 10, 20, 30};
         p.indexes = {1, 0, 2};
         return BmpBytes(l, p);
       }(),
       3, 1, Colours({1, 0, _})},
  };
}

class DecodeBmpHandmade : public testing::TestWithParam<HandCase> {};

TEST_P(DecodeBmpHandmade, GivesTheExpectedPixels) {
  const HandCase& c = GetParam();
  const decoded::Picture p = Decode(DecodeBmp, c.file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.width);
  EXPECT_EQ(p.height, c.height);
  EXPECT_EQ(p.rgb, c.rgb);
}

INSTANTIATE_TEST_SUITE_P(DecodeBmp, DecodeBmpHandmade, testing::ValuesIn(HandCases()),
                         [](const testing::TestParamInfo<HandCase>& info) { return std::string(info.param.name); });

// An alpha channel that is 0 everywhere was left unused by its writer.
TEST(DecodeBmp, AlphaThatIsZeroEverywhereIsOpaque) {
  BmpPicture p = ColourSource(5, 3, 8, true);
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 0;
  const decoded::Picture d = Decode(DecodeBmp, BmpBytes(Masked(32, 3, 124, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), p));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rgb, Expected(p, false));
}

// ---------------------------------------------------------------- broken files

struct BadFile {
  const char* name;
  std::string file;
};

void PrintTo(const BadFile& f, std::ostream* os) {
  *os << f.name;
}

std::string WithField(std::string file, size_t at, uint32_t value, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return file;
}

std::vector<BadFile> BadFiles() {
  const std::string good = BmpBytes(Layout(24), ColourSource(4, 2, 8, true));
  const std::string indexed = BmpBytes(Layout(8), IndexedSource(8, 4, 2));
  return {
      {"not_bm", "BA" + good.substr(2)},
      {"header_cut", good.substr(0, 30)},
      {"header_size_0", WithField(good, 14, 0)},
      {"header_size_16", WithField(good, 14, 16)},
      {"header_size_huge", WithField(good, 14, 0x7FFFFFFF)},
      {"depth_2", WithField(indexed, 28, 2, 2)},
      {"depth_64", WithField(good, 28, 64, 2)},
      {"rle8_at_4_bits", WithField(WithField(indexed, 28, 4, 2), 30, 1)},
      {"rle4_at_8_bits", WithField(indexed, 30, 2)},
      {"bitfields_at_24_bits", WithField(good, 30, 3)},
      {"embedded_jpeg", WithField(good, 30, 4)},
      {"embedded_png", WithField(good, 30, 5)},
      {"width_0", WithField(good, 18, 0)},
      {"width_negative", WithField(good, 18, static_cast<uint32_t>(-4))},
      {"height_0", WithField(good, 22, 0)},
      {"height_most_negative", WithField(good, 22, 0x80000000u)},
      {"beyond_the_limit", WithField(WithField(good, 18, 100000), 22, 100000)},
      {"data_offset_inside_the_header", WithField(good, 10, 20)},
      {"palette_cut", indexed.substr(0, 14 + 40 + 100)},
      {"no_pixel_data", good.substr(0, 54)},
      // 64 MB of pixels and more from a file of a few dozen bytes.
      {"claims_far_more_than_it_holds", WithField(WithField(good, 18, 20000), 22, 20000)},
  };
}

class DecodeBmpBad : public testing::TestWithParam<BadFile> {};

TEST_P(DecodeBmpBad, Fails) {
  EXPECT_FALSE(Decode(DecodeBmp, GetParam().file).ok);
}

INSTANTIATE_TEST_SUITE_P(DecodeBmp, DecodeBmpBad, testing::ValuesIn(BadFiles()),
                         [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(DecodeBmp, FileCutInsideThePixelsKeepsTheRowsRead) {
  const BmpPicture source = ColourSource(6, 4, 8, true);
  const std::string file = BmpBytes(Layout(24, 0, 40, true), source);
  const decoded::Picture full = Decode(DecodeBmp, file);
  ASSERT_TRUE(full.ok);
  // Rows of 18 bytes and 2 of padding: two whole rows and half the third.
  const decoded::Picture cut = Decode(DecodeBmp, file.substr(0, 54 + 2 * 20 + 9));
  ASSERT_TRUE(cut.ok);
  ASSERT_EQ(cut.height, 4);
  EXPECT_EQ(cut.Rows(0, 2), full.Rows(0, 2));
  EXPECT_EQ(Pixels(cut.rgb.begin() + 36, cut.rgb.begin() + 45), Pixels(full.rgb.begin() + 36, full.rgb.begin() + 45));
  EXPECT_EQ(cut.Rows(3, 4), Pixels(18, 0));
}

TEST(DecodeBmp, DamagedFilesNeverCrash) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    const size_t header = 14 + (v.layout.headerBytes == 12 ? 12 : 16);
    decoded::ExpectCleanOnDamage(DecodeBmp, BmpBytes(v.layout, v.source), v.source.width, v.source.height, 1, header);
  }
}

TEST(DecodeBmp, RefusesNoSource) {
  int w = 0, h = 0;
  EXPECT_EQ(DecodeBmp(nullptr, &w, &h), nullptr);
}

}  // namespace

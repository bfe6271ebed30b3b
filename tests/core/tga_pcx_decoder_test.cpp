// TGA and PCX, the readers written here: one table of files written byte by
// byte with the pixels each must give, one of files each must refuse, broken
// copies of every good file, and what a file cut short gives (a TGA nothing,
// a PCX the picture with black where the file ends). Files that claim more
// than the limits allow are in the table of robustness_test.cpp.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/files.h"
#include "tests/support/pcx_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tga_bytes.h"

namespace {

using decoded::Decode;
using decoded::Decoder;
using decoded::Picture;
using decoded::Pixels;
using Rgb = std::array<int, 3>;

// Takes ints so that the tables can write 0xFF without a narrowing error; each value is cut to one
// byte. Zero bytes are kept, since the string grows by push_back and not from a C string.
std::string Bytes(std::initializer_list<int> values) {
  std::string b;
  for (int v : values) b.push_back(static_cast<char>(v));
  return b;
}

// One file and the picture it must give. `expected` holds R, G, B per pixel, top row first,
// whatever order the file stores them in.
struct DecodeCase {
  std::string name;  // the format, then what the file shows
  Decoder decode;
  size_t sizeKnownFrom;  // a cut this long keeps the size fields
  std::string file;
  int width;
  int height;
  Pixels expected;
};

// googletest finds this by argument lookup, so it must stay in the namespace of DecodeCase.
// Without it a failure would dump the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

// A table row before Cases() adds what all rows of a format share: the name prefix, the decoder
// and sizeKnownFrom.
struct Good {
  const char* name;
  std::string file;
  int width;
  int height;
  Pixels expected;
};

// Joins the format and the row's name with an underscore, as in "tga_gray8". The result becomes a
// googletest parameter name, so row names must be unique within a format and use letters, digits
// and underscores alone.
std::vector<DecodeCase> Cases(const char* format, Decoder decode, size_t sizeKnownFrom, std::vector<Good> goods) {
  std::vector<DecodeCase> cases;
  for (Good& g : goods)
    cases.push_back({std::string(format) + "_" + g.name, decode, sizeKnownFrom, std::move(g.file), g.width, g.height,
                     std::move(g.expected)});
  return cases;
}

struct BadFile {
  std::string name;
  Decoder decode;
  std::string file;
};

void PrintTo(const BadFile& f, std::ostream* os) {
  *os << f.name;
}

struct NamedFile {
  const char* name;
  std::string file;
};

// The counterpart of Cases() for files that must be refused; there is no picture to compare, so
// name, decoder and bytes are enough.
std::vector<BadFile> BadFiles(const char* format, Decoder decode, std::vector<NamedFile> bads) {
  std::vector<BadFile> files;
  for (NamedFile& b : bads) files.push_back({std::string(format) + "_" + b.name, decode, std::move(b.file)});
  return files;
}

// ---------------------------------------------------------------- TGA

std::string Tga(const TgaLayout& l, std::initializer_list<int> body) {
  // The header only announces an id field and a colour map. Their bytes must come first in `body`,
  // id before map, followed by the pixel data or packets.
  return TgaHeader(l) + Bytes(body);
}

// Colours are stored blue first, so 30, 20, 10 gives (10, 20, 30). In 15 and 16 bit pixels the low
// byte comes first and each 5-bit channel is multiplied by 8: 0x00, 0x7C is 0x7C00, red 31, hence
// 248 and not 255. In packets a first byte from 0x80 up repeats one pixel (low 7 bits + 1) times,
// so 0x82 means 3; below 0x80 that many pixels follow singly. Add no unneeded bytes after the
// pixels: EveryShortenedFileFails expects the loss of even the last byte to matter.
std::vector<DecodeCase> TgaCases() {
  // Type 1, 2 x 2, 8-bit indices, top row first (0x20), no id, and a map of 3 entries of 24 bits
  // starting at index 0. Index 5 in the row using it therefore lies past the map and must give
  // black.
  const TgaLayout map3{1, 2, 2, 8, 0x20, 0, 1, 0, 3, 24};
  // 0 because no shortened TGA decodes at all, so there is no cut whose size would have to be
  // excused.
  return Cases(
      "tga", DecodeTga, 0,
      {
          // Stored rows: first (10,20,30) (40,50,60), then (70,80,90) (1,2,3); bottom-up.
          {"rgb24_bottom_up",
           Tga({2, 2, 2, 24}, {30, 20, 10, 60, 50, 40, 90, 80, 70, 3, 2, 1}),
           2,
           2,
           {70, 80, 90, 1, 2, 3, 10, 20, 30, 40, 50, 60}},
          {"rgb24_top_down",
           Tga({2, 2, 2, 24, 0x20}, {30, 20, 10, 60, 50, 40, 90, 80, 70, 3, 2, 1}),
           2,
           2,
           {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3}},
          {"right_to_left_bit_ignored",
           Tga({2, 2, 1, 24, 0x30}, {30, 20, 10, 60, 50, 40}),
           2,
           1,
           {10, 20, 30, 40, 50, 60}},
          {"rgb32_alpha_ignored", Tga({2, 1, 1, 32}, {30, 20, 10, 0}), 1, 1, {10, 20, 30}},
          {"rgb16_white", Tga({2, 1, 1, 16}, {0xFF, 0xFF}), 1, 1, {248, 248, 248}},
          {"rgb15_channels",
           Tga({2, 3, 1, 15}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}),
           3,
           1,
           {248, 0, 0, 0, 248, 0, 0, 0, 248}},
          {"gray8", Tga({3, 2, 1, 8}, {7, 200}), 2, 1, {7, 7, 7, 200, 200, 200}},
          {"id_field_skipped", Tga({3, 1, 1, 8, 0, 3}, {1, 2, 3, 99}), 1, 1, {99, 99, 99}},
          {"mapped8_map24",
           Tga(map3, {30, 20, 10, 60, 50, 40, 90, 80, 70, 0, 1, 2, 5}),
           2,
           2,
           {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0}},
          {"mapped8_map16",
           Tga({1, 2, 1, 8, 0, 0, 1, 0, 2, 16}, {0xFF, 0x7F, 0x00, 0x7C, 1, 0}),
           2,
           1,
           {248, 0, 0, 248, 248, 248}},
          {"mapped16_index", Tga({1, 1, 1, 16, 0, 0, 1, 0, 2, 24}, {1, 2, 3, 4, 5, 6, 1, 0}), 1, 1, {6, 5, 4}},
          {"map_first_index_offsets",
           Tga({1, 3, 1, 8, 0, 0, 1, 2, 1, 24}, {30, 20, 10, 2, 0, 3}),
           3,
           1,
           {10, 20, 30, 0, 0, 0, 0, 0, 0}},
          {"truecolour_skips_its_map", Tga({2, 1, 1, 24, 0, 0, 1, 0, 2, 8}, {1, 2, 30, 20, 10}), 1, 1, {10, 20, 30}},
          // One repeat packet of 3 crossing the row end, then a raw packet of 1.
          {"rle24_run_across_rows",
           Tga({10, 2, 2, 24, 0x20}, {0x82, 30, 20, 10, 0x00, 3, 2, 1}),
           2,
           2,
           {10, 20, 30, 10, 20, 30, 10, 20, 30, 1, 2, 3}},
          {"rle32_raw_packet", Tga({10, 2, 1, 32, 0x20}, {0x01, 1, 2, 3, 9, 4, 5, 6, 9}), 2, 1, {3, 2, 1, 6, 5, 4}},
          {"rle_run_cut_at_image_end", Tga({11, 2, 1, 8}, {0xFF, 42}), 2, 1, {42, 42, 42, 42, 42, 42}},
          {"rle_gray", Tga({11, 3, 1, 8, 0x20}, {0x81, 5, 0x00, 9}), 3, 1, {5, 5, 5, 5, 5, 5, 9, 9, 9}},
          {"rle_mapped",
           Tga({9, 3, 1, 8, 0x20, 0, 1, 0, 2, 24}, {30, 20, 10, 60, 50, 40, 0x81, 1, 0x00, 0}),
           3,
           1,
           {40, 50, 60, 40, 50, 60, 10, 20, 30}},
          {"rle_gray_with_map_uses_it",
           Tga({11, 1, 1, 8, 0, 0, 1, 0, 1, 24}, {30, 20, 10, 0x80, 0}),
           1,
           1,
           {10, 20, 30}},
          {"rle16_bottom_up",
           Tga({10, 1, 2, 16}, {0x80, 0xFF, 0x7F, 0x80, 0x00, 0x00}),
           1,
           2,
           {0, 0, 0, 248, 248, 248}},
      });
}

// Each row is meant to have one defect. The cut ones fall short by countable bytes: header_cut has
// 17 of 18, pixels_cut 5 of 6, map_cut 4 where 4 entries of 3 need 12. In rle_raw_cut the packet
// 0x03 promises 4 pixels, 12 bytes, and 6 follow; in rle_packet_missing 0x81 fills 2 of the 4
// pixels and the data ends.
std::vector<BadFile> BadTgaFiles() {
  return BadFiles("tga", DecodeTga,
                  {
                      {"header_cut", Tga({2, 1, 1, 24}, {}).substr(0, 17)},
                      {"type_0", Tga({0, 1, 1, 24}, {1, 2, 3})},
                      {"type_4", Tga({4, 1, 1, 24}, {1, 2, 3})},
                      {"type_32", Tga({32, 1, 1, 24}, {1, 2, 3})},
                      {"depth_7", Tga({3, 1, 1, 7}, {1})},
                      {"depth_12", Tga({3, 1, 1, 12}, {1, 2})},
                      {"depth_33", Tga({2, 1, 1, 33}, {1, 2, 3, 4, 5})},
                      {"width_0", Tga({2, 0, 1, 24}, {1, 2, 3})},
                      {"height_0", Tga({2, 1, 0, 24}, {1, 2, 3})},
                      {"id_cut", Tga({3, 1, 1, 8, 0, 9}, {1, 2})},
                      {"map_cut", Tga({1, 1, 1, 8, 0, 0, 1, 0, 4, 24}, {1, 2, 3, 0})},
                      {"map_entry_size_12", Tga({1, 1, 1, 8, 0, 0, 1, 0, 1, 12}, {1, 2, 0})},
                      {"pixels_cut", Tga({2, 2, 1, 24}, {1, 2, 3, 4, 5})},
                      {"rle_raw_cut", Tga({10, 4, 1, 24}, {0x03, 1, 2, 3, 4, 5, 6})},
                      {"rle_packet_missing", Tga({11, 4, 1, 8}, {0x81, 5})},
                  });
}

// ---------------------------------------------------------------- PCX

// A header palette that is never plain black and white: entry i = (16i, 255-16i, 3i).
Rgb HeaderColour(int i) {
  // Valid for i from 0 to 15, where all three parts fit a byte: entry 15 is (240, 15, 45).
  return {16 * i, 255 - 16 * i, 3 * i};
}

// Takes the layout by value because the palette is appended to it; callers leave headerPalette
// empty, or the 48 bytes added here would land behind theirs.
std::string Pcx(PcxLayout l, std::initializer_list<int> data) {
  // Every PCX here carries this coloured palette, even those that must not use it. A reader that
  // wrongly applied it to the 1-bit or gray cases would give visibly different pixels.
  for (int i = 0; i < 16; ++i) {
    const Rgb c = HeaderColour(i);
    l.headerPalette += Bytes({c[0], c[1], c[2]});
  }
  return PcxHeader(l) + Bytes(data);
}

// Flattens the colours into the R, G, B byte order of the decoded picture. The explicit casts are
// needed, as int to uint8_t inside braces would be a narrowing error.
Pixels Colours(std::initializer_list<Rgb> colours) {
  Pixels b;
  for (const Rgb& c : colours) b.insert(b.end(), {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])});
  return b;
}

// A version-5 256-colour trailer: entry i = (i, 2i, 255 - i).
std::string WithVgaPalette(const std::string& f, int marker = 12) {
  std::string rgb;
  // Green wraps from entry 128 on, where 2i no longer fits a byte. Entry 100 is (100, 200, 155),
  // the colour expected for index 100 in depth8_vga_palette.
  for (int i = 0; i < 256; ++i) rgb += Bytes({i, (2 * i) & 0xFF, 255 - i});
  // A marker other than 12 keeps the file's length but makes the palette invalid, so the index
  // itself must come out as gray: 100 gives (100, 100, 100).
  return f + PcxVgaPalette(rgb, marker);
}

// A data byte with its top two bits set is a run count for the next byte: 0xC2, 100 is two bytes
// of 100. A value such as 200 (0xC8) thus needs a run of one, 0xC1, 0xC8, and 0xC0 drops the byte
// after it. With eight 1-bit planes, plane p supplies bit p: pixel 0 is set in planes 0 and 7, so
// 1 + 128 = 129. Depths of 2 and 32 bits are accepted but give a black picture.
std::vector<DecodeCase> PcxCases() {
  // Version 5, 8 bits, one plane, 2 x 2 pixels, 2 bytes per line.
  const PcxLayout eight{5, 8, 1, 2, 2, 2};
  // 4 pixels wide but with only 2 bytes per line, so pixels 2 and 3 have no data and must be
  // black.
  const PcxLayout wideEight{5, 8, 1, 4, 1, 2};
  // 128 is the length of the PCX header; a cut from there on still holds the size fields.
  return Cases(
      "pcx", DecodePcx, 128,
      {
          {"depth8_vga_palette", WithVgaPalette(Pcx(eight, {1, 2, 0xC2, 100})), 2, 2,
           Colours({{1, 2, 254}, {2, 4, 253}, {100, 200, 155}, {100, 200, 155}})},
          {"depth8_no_marker_gray", WithVgaPalette(Pcx(eight, {1, 2, 0xC2, 100}), 11), 2, 2,
           Colours({{1, 1, 1}, {2, 2, 2}, {100, 100, 100}, {100, 100, 100}})},
          {"depth8_version3_gray", WithVgaPalette(Pcx({3, 8, 1, 2, 2, 2}, {1, 2, 0xC2, 100})), 2, 2,
           Colours({{1, 1, 1}, {2, 2, 2}, {100, 100, 100}, {100, 100, 100}})},
          {"depth8_eight_bit_planes", Pcx({5, 1, 8, 2, 1, 1}, {0x80, 0x40, 0, 0, 0, 0, 0, 0x80}), 2, 1,
           Colours({{129, 129, 129}, {2, 2, 2}})},
          {"literal_escape_and_empty_run", Pcx({0, 8, 1, 2, 1, 2}, {0xC1, 0xC8, 0xC0, 0x05, 0x07}), 2, 1,
           Colours({{200, 200, 200}, {7, 7, 7}})},
          {"depth24_planes", Pcx({5, 8, 3, 2, 1, 2}, {10, 40, 20, 50, 30, 60}), 2, 1,
           Colours({{10, 20, 30}, {40, 50, 60}})},
          {"depth1_black_white", Pcx({2, 1, 1, 4, 1, 1}, {0xA0}), 4, 1,
           Colours({{255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}})},
          {"depth4_packed", Pcx({2, 4, 1, 3, 1, 2}, {0x1F, 0x70}), 3, 1,
           Colours({HeaderColour(1), HeaderColour(15), HeaderColour(7)})},
          // Pixel 0: planes give bits 1,0,1,1 -> 13; pixel 1: 0,1,0,0 -> 2.
          {"depth4_four_planes", Pcx({2, 1, 4, 2, 1, 1}, {0x80, 0x40, 0x80, 0x80}), 2, 1,
           Colours({HeaderColour(13), HeaderColour(2)})},
          // The run of 5 is cut at the end of line 0; line 1 starts afresh.
          {"run_cut_at_line_end", Pcx({0, 8, 1, 2, 2, 2}, {0xC5, 9, 3, 4}), 2, 2,
           Colours({{9, 9, 9}, {9, 9, 9}, {3, 3, 3}, {4, 4, 4}})},
          {"line_shorter_than_width", Pcx(wideEight, {5, 6}), 4, 1,
           Colours({{5, 5, 5}, {6, 6, 6}, {0, 0, 0}, {0, 0, 0}})},
          {"depth2_black", Pcx({5, 2, 1, 2, 1, 1}, {0xFF}), 2, 1, Pixels(6, 0)},
          {"depth32_black", Pcx({5, 8, 4, 1, 1, 1}, {9, 9, 9, 9}), 1, 1, Pixels(3, 0)},
          {"short_file_black_rest", Pcx({5, 8, 3, 1, 2, 1}, {10, 20, 30}), 1, 2, Colours({{10, 20, 30}, {0, 0, 0}})},
          {"header_only", Pcx({5, 8, 3, 3, 2, 3}, {}), 3, 2, Pixels(18, 0)},
          {"origin_not_zero", Pcx({5, 8, 3, 1, 1, 1, 100, 200}, {1, 2, 3}), 1, 1, Pixels{1, 2, 3}},
      });
}

std::vector<BadFile> BadPcxFiles() {
  // Otherwise built like the good files, so that the changed first byte alone is the reason for
  // refusal.
  std::string notPcx = Pcx({5, 8, 1, 1, 1, 1}, {0});
  notPcx[0] = 11;
  // Versions 0, 2, 3 and 5 occur among the good files; 1 and 4 must be refused. A width of 0 at
  // xmin 5 puts xmax at 4, one below xmin, and the height row does the same with y.
  return BadFiles("pcx", DecodePcx,
                  {
                      {"not_pcx", notPcx},
                      {"version_1", Pcx({1, 8, 1, 1, 1, 1}, {0})},
                      {"version_4", Pcx({4, 8, 1, 1, 1, 1}, {0})},
                      {"xmax_below_xmin", Pcx({5, 8, 1, 0, 1, 1, 5, 0}, {0})},
                      {"ymax_below_ymin", Pcx({5, 8, 1, 1, 0, 1, 0, 5}, {0})},
                  });
}

std::vector<DecodeCase> AllCases() {
  std::vector<DecodeCase> cases = TgaCases();
  // The loop keeps the returned vector alive to its end, so moving out of its elements is fine.
  // The same holds in AllBadFiles().
  for (DecodeCase& c : PcxCases()) cases.push_back(std::move(c));
  return cases;
}

std::vector<BadFile> AllBadFiles() {
  std::vector<BadFile> files = BadTgaFiles();
  for (BadFile& f : BadPcxFiles()) files.push_back(std::move(f));
  return files;
}

// Carries only the parameter. Its instantiated tests run under "TgaPcx/DecodeTgaPcx", which keeps
// them apart from the plain TEST that uses the same suite name.
class DecodeTgaPcx : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTgaPcx, GivesTheExpectedPixels) {
  const DecodeCase& c = GetParam();
  const Picture p = Decode(c.decode, c.file);
  // Stops here on failure, since size and pixels mean nothing without a decoded picture.
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.width);
  EXPECT_EQ(p.height, c.height);
  // Compares whole vectors, so a buffer of the wrong length fails as well as a wrong colour.
  EXPECT_EQ(p.rgb, c.expected);
}

INSTANTIATE_TEST_SUITE_P(TgaPcx, DecodeTgaPcx, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// A broken copy of a good file never crashes the reader: it fails, or gives a
// picture of the size the header claims (once the cut keeps it).
TEST(DecodeTgaPcx, DamagedCopiesFailCleanly) {
  for (const DecodeCase& c : AllCases()) {
    // The checks happen inside a shared helper, whose failure messages would not say which case
    // was being damaged.
    SCOPED_TRACE(c.name);
    decoded::ExpectCleanOnDamage(c.decode, c.file, c.width, c.height, 1, c.sizeKnownFrom);
  }
}

class DecodeTgaPcxBad : public testing::TestWithParam<BadFile> {};

// Only the refusal is checked, not what the decoder leaves in the size or pixels.
TEST_P(DecodeTgaPcxBad, Fails) {
  EXPECT_FALSE(Decode(GetParam().decode, GetParam().file).ok);
}

INSTANTIATE_TEST_SUITE_P(TgaPcx, DecodeTgaPcxBad, testing::ValuesIn(AllBadFiles()),
                         [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(DecodeTga, EveryShortenedFileFails) {
  for (const DecodeCase& c : TgaCases()) {
    // Runs up to one byte less than the full file, so each case must need its very last byte.
    for (size_t n = 1; n < c.file.size(); ++n) {
      EXPECT_FALSE(Decode(DecodeTga, c.file.substr(0, n)).ok) << c.name << " cut at " << n;
    }
  }
}

TEST(DecodePcx, ShortenedFilesStillDecode) {
  // 128 header bytes, 4 data bytes, then the palette, so the cuts pass through all three parts.
  const std::string file = WithVgaPalette(Pcx({5, 8, 1, 2, 2, 2}, {1, 2, 0xC2, 100}));
  for (size_t n = 1; n < file.size(); ++n) {
    const Picture p = Decode(DecodePcx, file.substr(0, n));
    // Must hold even for a single byte: a PCX is refused for wrong header values, not for being
    // short.
    ASSERT_TRUE(p.ok) << "cut at " << n;
    if (n < 128) continue;  // the size fields may be cut off too
    // Pixels are left unchecked because they change with the cut: without a whole palette the
    // indices turn gray, and lost data turns black.
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 2);
  }
}

TEST(DecodePcx, TinyFileClaimingManyRowsGivesBlackRows) {
  // 2000 lines of 3 x 2000 bytes from a file that holds one byte of data.
  const Picture p = Decode(DecodePcx, Pcx({5, 8, 3, 2000, 2000, 2000}, {0xC3, 77}));
  ASSERT_TRUE(p.ok);
  // 0xC3, 77 is a run of three, and the first plane of a line is red, so pixels 0 to 2 get red 77
  // while green and blue stay 0. Pixel 3 is the first one without data.
  EXPECT_EQ(p.At(0, 0), (Rgb{77, 0, 0}));
  EXPECT_EQ(p.At(3, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.At(1999, 1999), (Rgb{0, 0, 0}));
}

TEST(DecodeFromFile, OwnFormatsReadThroughAFileSource) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  // The braces copy both cases, so `c` stays valid although the vectors they came from are gone.
  for (const DecodeCase& c : {TgaCases()[0], PcxCases()[0]}) {
    const std::string path = dir.File(c.name);
    ASSERT_TRUE(WriteBytes(path, c.file));
    PictureSource* source = OpenPictureFile(path.c_str());
    ASSERT_NE(source, nullptr);
    // The other tests decode from a string in memory; this one sends the same bytes through a real
    // file.
    const Picture p = decoded::DecodeSource(c.decode, source);
    // Closed before the assertion below, which would leave the test early and keep the file open.
    // The picture owns its pixels and no longer needs the source.
    ClosePictureFile(source);
    ASSERT_TRUE(p.ok) << c.name;
    EXPECT_EQ(p.rgb, c.expected) << c.name;
  }
}

}  // namespace

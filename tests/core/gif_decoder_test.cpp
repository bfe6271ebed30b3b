// GIF: files made with giflib's encoder (tests/support/gif_bytes.h) must decode to
// exactly the colour-map colours of their first frame's indexes, black where
// the frame is transparent or leaves the canvas uncovered.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/gif_bytes.h"

namespace {

using decoded::Decode;
using decoded::Pixels;

// `entries` colours, none of them black.
std::vector<uint8_t> Palette(int entries, int seed) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < entries; ++i)
    rgb.insert(rgb.end(), {uint8_t(20 + i * 9 + seed), uint8_t(240 - i * 5), uint8_t(1 + i * 13 + seed * 3)});
  return rgb;
}

GifFrame Frame(int left, int top, int w, int h, int colours) {
  GifFrame f;
  f.left = left, f.top = top, f.width = w, f.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) f.indexes.push_back(static_cast<uint8_t>((x < 3 ? y : x * 7 + y * 3) % colours));
  return f;
}

// What the first frame shows: its colours on a black canvas of the screen's
// size, grown to hold the frame.
Pixels Expected(const GifFile& file, int* width, int* height) {
  const GifFrame& f = file.frames[0];
  *width = std::max(file.width, f.left + f.width);
  *height = std::max(file.height, f.top + f.height);
  const std::vector<uint8_t>& map = f.localRgb.empty() ? file.globalRgb : f.localRgb;
  Pixels rgb(static_cast<size_t>(*width) * *height * 3, 0);
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const int index = f.indexes[static_cast<size_t>(y) * f.width + x];
      if (index == f.transparent || static_cast<size_t>(3 * index) >= map.size()) continue;
      std::copy(&map[3 * index], &map[3 * index] + 3,
                rgb.begin() + ((static_cast<size_t>(f.top) + y) * *width + f.left + x) * 3);
    }
  }
  return rgb;
}

struct GifCase {
  const char* name;
  GifFile file;
};

void PrintTo(const GifCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<GifCase> Cases() {
  std::vector<GifCase> cases;
  auto add = [&cases](const char* name, int w, int h, std::vector<uint8_t> global, std::vector<GifFrame> frames) {
    GifFile f;
    f.width = w, f.height = h, f.globalRgb = std::move(global), f.frames = std::move(frames);
    cases.push_back({name, f});
  };
  add("global_map", 9, 7, Palette(16, 0), {Frame(0, 0, 9, 7, 16)});
  add("two_colours", 11, 3, Palette(2, 1), {Frame(0, 0, 11, 3, 2)});
  add("full_256_colours", 40, 9, Palette(256, 2), {Frame(0, 0, 40, 9, 256)});
  GifFrame local = Frame(0, 0, 6, 5, 8);
  local.localRgb = Palette(8, 5);
  add("local_map_wins", 6, 5, Palette(8, 0), {local});
  add("local_map_only", 6, 5, {}, {local});
  GifFrame interlaced = Frame(0, 0, 5, 13, 16);
  interlaced.interlaced = true;
  add("interlaced", 5, 13, Palette(16, 3), {interlaced});
  GifFrame interlacedTwo = Frame(0, 0, 3, 2, 4);
  interlacedTwo.interlaced = true;
  add("interlaced_two_rows", 3, 2, Palette(4, 3), {interlacedTwo});
  GifFrame transparent = Frame(0, 0, 7, 4, 4);
  transparent.transparent = 2;
  add("transparent_index_black", 7, 4, Palette(4, 4), {transparent});
  add("frame_on_a_larger_screen", 12, 9, Palette(16, 6), {Frame(3, 2, 5, 4, 16)});
  add("frame_beyond_the_screen", 4, 4, Palette(16, 7), {Frame(2, 1, 5, 5, 16)});
  add("screen_of_no_size", 0, 0, Palette(4, 8), {Frame(1, 1, 3, 2, 4)});
  GifFrame second = Frame(0, 0, 6, 4, 4);
  for (uint8_t& i : second.indexes) i = 3;
  add("second_frame_ignored", 6, 4, Palette(4, 9), {Frame(0, 0, 6, 4, 4), second});
  return cases;
}

class DecodeGifCase : public testing::TestWithParam<GifCase> {};

TEST_P(DecodeGifCase, ShowsThePaletteColoursOfTheFirstFrame) {
  const GifCase& c = GetParam();
  const std::string bytes = GifBytes(c.file);
  ASSERT_FALSE(bytes.empty());
  int w = 0, h = 0;
  const Pixels expected = Expected(c.file, &w, &h);
  const decoded::Picture p = Decode(DecodeGif, bytes);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, w);
  EXPECT_EQ(p.height, h);
  EXPECT_EQ(p.rgb, expected);
}

INSTANTIATE_TEST_SUITE_P(DecodeGif, DecodeGifCase, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<GifCase>& info) { return std::string(info.param.name); });

std::string Bytes(std::initializer_list<int> values) {
  std::string b;
  for (int v : values) b.push_back(static_cast<char>(v));
  return b;
}

// A 2 x 1 GIF with a global map of `mapEntries` colours (given as 2^n by the
// flags) whose LZW data (minimum code size 2) holds the indexes 3 and 0.
std::string IndexThreeThenZero(bool withMap) {
  std::string b = "GIF89a";
  b += Bytes({2, 0, 1, 0, withMap ? 0x80 : 0x00, 0, 0});
  if (withMap) b += Bytes({200, 100, 50, 10, 20, 30});
  // Image descriptor at 0,0, 2 x 1, no local map; codes clear, 3, 0, end.
  b += Bytes({0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x1C, 0x0A, 0, 0x3B});
  return b;
}

TEST(DecodeGif, IndexBeyondTheColourMapIsBlack) {
  const decoded::Picture p = Decode(DecodeGif, IndexThreeThenZero(true));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.rgb, (Pixels{0, 0, 0, 200, 100, 50}));
}

TEST(DecodeGif, NoColourMapAtAllIsRefused) {
  EXPECT_FALSE(Decode(DecodeGif, IndexThreeThenZero(false)).ok);
}

GifFile Photo(int w, int h) {
  GifFile f;
  f.width = w, f.height = h, f.globalRgb = Palette(256, 0);
  f.frames = {Frame(0, 0, w, h, 256)};
  return f;
}

// The rows before the cut are the whole file's, every later row is black.
TEST(DecodeGif, FileCutInsideTheFrameKeepsTheRowsRead) {
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "sequential");
    // Sub-blocks of 255 bytes arrive whole or not at all: a frame of many.
    GifFile f = Photo(64, 64);
    f.frames[0].interlaced = interlaced;
    const std::string bytes = GifBytes(f);
    const decoded::Picture full = Decode(DecodeGif, bytes);
    ASSERT_TRUE(full.ok);
    const decoded::Picture cut = Decode(DecodeGif, bytes.substr(0, bytes.size() * 2 / 3));
    ASSERT_TRUE(cut.ok);
    ASSERT_EQ(cut.height, 64);
    int same = 0, black = 0;
    for (int y = 0; y < 64; ++y) {
      if (cut.Rows(y, y + 1) == full.Rows(y, y + 1)) {
        ++same;
      } else if (cut.Rows(y, y + 1) == Pixels(64 * 3, 0)) {
        ++black;
      }
    }
    EXPECT_GT(same, 0);
    EXPECT_GT(black, 0);
    EXPECT_EQ(same + black, 64);
    if (!interlaced) {
      EXPECT_EQ(cut.Rows(0, same), full.Rows(0, same));
    }
  }
}

TEST(DecodeGif, BrokenFilesFail) {
  const std::string good = GifBytes(Photo(8, 8));
  const size_t descriptor = good.find('\x2C', 13 + 256 * 3);
  ASSERT_NE(descriptor, std::string::npos);
  const std::string cases[] = {
      "",
      "GIF89",
      "JIF89a" + good.substr(6),
      good.substr(0, 13 + 256 * 3),        // the screen and its map, no frame
      good.substr(0, descriptor + 10),     // the frame's descriptor, no data
      good.substr(0, 13 + 256 * 3) + ";",  // the trailer at once
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(Decode(DecodeGif, bytes).ok) << bytes.size();
}

TEST(DecodeGif, HugeClaimsAreRefused) {
  // Screen and frame of 65535 x 65535: beyond the pixel limit.
  std::string beyond = IndexThreeThenZero(true);
  for (size_t at : {6, 8, 24, 26}) beyond[at] = beyond[at + 1] = static_cast<char>(0xFF);
  EXPECT_FALSE(Decode(DecodeGif, beyond).ok);
  // A screen of 20000 x 20000 from a file of a few dozen bytes.
  std::string screen = IndexThreeThenZero(true);
  for (size_t at : {6, 8}) screen[at] = static_cast<char>(20000 & 0xFF), screen[at + 1] = static_cast<char>(20000 >> 8);
  EXPECT_FALSE(Decode(DecodeGif, screen).ok);
}

TEST(DecodeGif, DamagedFilesNeverCrash) {
  for (const GifCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    Expected(c.file, &w, &h);
    decoded::ExpectCleanOnDamage(DecodeGif, GifBytes(c.file), w, h, 1, 0);
  }
}

TEST(DecodeGif, RefusesNoSource) {
  int w = 0, h = 0;
  EXPECT_EQ(DecodeGif(nullptr, &w, &h), nullptr);
}

}  // namespace

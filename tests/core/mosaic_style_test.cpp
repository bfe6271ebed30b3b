// The mosaic reveal: exact block averages, the block sizes of the steps, each
// step closer to the picture, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "reveal/mosaic_style_pixels.h"
#include "reveal/step_curve.h"
#include "tests/support/reveal_pictures.h"

namespace {

using reveal_test::Bytes;

// A w x h picture red (200, 0, 0) left of column `split`, blue (0, 0, 100)
// from there on.
Bytes TwoColours(int w, int h, int split) {
  Bytes out = reveal_test::Solid(w, h, 0, 0, 100);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < split; ++x) {
      uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = 200;
      p[2] = 0;
    }
  return out;
}

struct AverageCase {
  int w, h, split, block;
  // The expected red and blue of each pixel column, the same in every row.
  std::vector<uint8_t> red, blue;
};

TEST(MosaicStyle, BlocksAreTheirExactAverages) {
  const AverageCase cases[] = {
      // One block over all: half red, half blue.
      {4, 2, 2, 4, {100, 100, 100, 100}, {50, 50, 50, 50}},
      // Blocks of 2 on a split at 3: the middle block mixes, the last one is cut to 1 column.
      {5, 3, 3, 2, {200, 200, 100, 100, 0}, {0, 0, 50, 50, 100}},
      // 1 red column of 3 in a block: 66.67 rounds to 67, 33.33 to 33.
      {3, 1, 1, 3, {67, 67, 67}, {67, 67, 67}},
      // Block 1 is the picture.
      {3, 2, 1, 1, {200, 0, 0}, {0, 100, 100}},
      // A block larger than the picture is the whole picture's average.
      {4, 1, 1, 50, {50, 50, 50, 50}, {75, 75, 75, 75}},
      // Blocks taller than the 256 rows summed at once.
      {2, 601, 1, 601, {100, 100}, {50, 50}},
  };
  for (const AverageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " block " << c.block);
    const Bytes src = TwoColours(c.w, c.h, c.split);
    Bytes dst(src.size(), 7);
    ASSERT_TRUE(MosaicPixels(src.data(), c.w, c.h, c.block, dst.data()));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint8_t* p = &dst[(static_cast<size_t>(y) * c.w + x) * 3];
        EXPECT_EQ(p[0], c.red[x]) << x << "," << y;
        EXPECT_EQ(p[1], 0) << x << "," << y;
        EXPECT_EQ(p[2], c.blue[x]) << x << "," << y;
      }
  }
}

// Every block of a noisy picture against its plain rounded integer average.
TEST(MosaicStyle, BlocksMatchThePlainAverage) {
  const int sizes[][3] = {{37, 23, 2}, {37, 23, 3}, {64, 48, 7}, {101, 9, 10}, {5, 300, 299}};
  for (const auto& s : sizes) {
    const int w = s[0], h = s[1], block = s[2];
    SCOPED_TRACE(testing::Message() << w << "x" << h << " block " << block);
    const Bytes src = reveal_test::RandomIsh(w, h, 21, 100);
    Bytes dst(src.size());
    ASSERT_TRUE(MosaicPixels(src.data(), w, h, block, dst.data()));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int k = 0; k < 3; ++k) {
          const int bx = x / block * block, by = y / block * block;
          uint64_t sum = 0, count = 0;
          for (int yy = by; yy < std::min(by + block, h); ++yy)
            for (int xx = bx; xx < std::min(bx + block, w); ++xx, ++count)
              sum += src[(static_cast<size_t>(yy) * w + xx) * 3 + k];
          ASSERT_EQ(dst[(static_cast<size_t>(y) * w + x) * 3 + k], (sum + count / 2) / count) << x << "," << y;
        }
  }
}

// Blocks that split the blocks of the step before (8x8 -> 16x16 -> 32x32 ->
// the picture) can only bring the frame closer to the picture.
TEST(MosaicStyle, NestedBlocksComeStrictlyCloser) {
  const Bytes src = reveal_test::RandomIsh(96, 64, 5, 20);
  Bytes dst(src.size());
  double before = 1e9;
  for (int block : {32, 16, 8, 4, 2, 1}) {
    ASSERT_TRUE(MosaicPixels(src.data(), 96, 64, block, dst.data()));
    const double diff = reveal_test::MeanAbsDifference(dst, src);
    EXPECT_LT(diff, before) << "block " << block;
    before = diff;
  }
  EXPECT_EQ(dst, src);
}

// The steps' blocks shrink strictly; blocks that do not split the ones before
// may cost a hair of closeness on a step, never more than 2 per cent.
TEST(MosaicStyle, StepsGoFromCoarseToThePictureItself) {
  struct Case {
    int w, h, steps;
  };
  const Case cases[] = {{96, 64, 6}, {61, 37, 12}, {40, 40, 3}, {320, 180, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.steps);
    const Bytes src = reveal_test::RandomIsh(c.w, c.h, 5, 4);
    Bytes dst(src.size());
    double first = 0, before = 1e9;
    int blockBefore = 1 << 30;
    for (int k = 1; k <= c.steps; ++k) {
      const int block = MosaicBlockSize(c.w, c.h, k, c.steps);
      EXPECT_LT(block, blockBefore) << "step " << k;
      blockBefore = block;
      ASSERT_TRUE(MosaicPixels(src.data(), c.w, c.h, block, dst.data()));
      const double diff = reveal_test::MeanAbsDifference(dst, src);
      if (k == 1) first = diff;
      EXPECT_LT(diff, before * 1.02) << "step " << k << " block " << block;
      before = diff;
    }
    EXPECT_GT(first, 0);
    EXPECT_EQ(MosaicBlockSize(c.w, c.h, c.steps, c.steps), 1);
    EXPECT_EQ(dst, src);
  }
}

TEST(MosaicStyle, FirstBlockIsAnEighthOfTheLongerSide) {
  EXPECT_EQ(MosaicBlockSize(1920, 1080, 1, 40), 240);
  EXPECT_EQ(MosaicBlockSize(1080, 1920, 1, 40), 240);
  EXPECT_EQ(MosaicBlockSize(3840, 2160, 1, 40), 480);
  // Too few pixels for one block size per step: the first block grows instead.
  EXPECT_EQ(MosaicBlockSize(16, 16, 1, 10), 10);
}

TEST(RevealSteps, CurveFallsStrictlyToItsLastValue) {
  struct Case {
    int first, last, steps;
  };
  const Case cases[] = {{240, 1, 40}, {480, 1, 1600}, {80, 0, 8}, {3, 0, 10}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " to " << c.last << " in " << c.steps);
    int before = StepCurve(c.first, c.last, 1, c.steps);
    EXPECT_GE(before, c.first);
    for (int k = 2; k <= c.steps; ++k) {
      const int value = StepCurve(c.first, c.last, k, c.steps);
      EXPECT_LT(value, before) << "step " << k;
      before = value;
    }
    EXPECT_EQ(before, c.last);
    // Steps outside 1..steps are clamped.
    EXPECT_EQ(StepCurve(c.first, c.last, 0, c.steps), StepCurve(c.first, c.last, 1, c.steps));
    EXPECT_EQ(StepCurve(c.first, c.last, c.steps + 5, c.steps), c.last);
  }
}

TEST(MosaicStyle, DegenerateSizesAndRefusals) {
  // Single pixels, single rows and columns, and one step only.
  const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}};
  for (const auto& s : sizes) {
    const Bytes src = reveal_test::RandomIsh(s[0], s[1], 3, 30);
    Bytes dst(src.size());
    for (int steps : {1, 2, 7}) {
      for (int k = 1; k <= steps; ++k)
        ASSERT_TRUE(MosaicPixels(src.data(), s[0], s[1], MosaicBlockSize(s[0], s[1], k, steps), dst.data()));
      EXPECT_EQ(dst, src) << s[0] << "x" << s[1] << " in " << steps;
    }
  }
  Bytes one(3, 9), out(3, 0);
  EXPECT_FALSE(MosaicPixels(one.data(), 1, 1, 0, out.data()));
  EXPECT_FALSE(MosaicPixels(one.data(), 1, 1, 2, one.data()));
  EXPECT_FALSE(MosaicPixels(nullptr, 1, 1, 2, out.data()));
  EXPECT_FALSE(MosaicPixels(one.data(), 0, 1, 2, out.data()));
  EXPECT_FALSE(MosaicPixels(one.data(), -1, 5, 2, out.data()));
  // Sizes past the largest buffer are refused before any pixel is read.
  EXPECT_FALSE(MosaicPixels(one.data(), 100000, 100000, 8, out.data()));
  EXPECT_FALSE(MosaicPixels(one.data(), 0x7fffffff, 2, 8, out.data()));
  EXPECT_EQ(out[0], 0);
  EXPECT_GE(MosaicBlockSize(0, 0, 1, 1), 1);
  EXPECT_GE(MosaicBlockSize(-5, 0, 3, 0), 1);
}

}  // namespace

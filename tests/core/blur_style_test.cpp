// The blur reveal: the radii of the steps, each step sharper and closer to
// the picture, a flat picture staying flat, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "reveal/blur_style_pixels.h"
#include "reveal/box_blur.h"
#include "tests/support/reveal_pictures.h"

namespace {

using reveal_test::Bytes;

TEST(BlurStyle, StepsGoFromBlurredToThePictureItself) {
  struct Case {
    int w, h, steps;
  };
  const Case cases[] = {{96, 64, 6}, {61, 37, 12}, {40, 40, 3}, {320, 180, 40}, {400, 30, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.steps);
    const Bytes src = reveal_test::RandomIsh(c.w, c.h, 9, 20);
    Bytes dst(src.size());
    // Byte differences cannot exceed 255, so this start value lets the first step pass its
    // comparison.
    double before = 1e9;
    int radiusBefore = 1 << 30;
    for (int k = 1; k <= c.steps; ++k) {
      const int radius = BlurRadius(c.w, c.h, k, c.steps);
      // Strictly falling whole numbers that end at 0 need room: 40 steps on the 320x180 picture
      // mean a first radius of at least 39.
      EXPECT_LT(radius, radiusBefore) << "step " << k;
      radiusBefore = radius;
      ASSERT_TRUE(BlurPixels(src.data(), c.w, c.h, radius, dst.data()));
      const double diff = reveal_test::MeanAbsDifference(dst, src);
      EXPECT_LT(diff, before) << "step " << k << " radius " << radius;
      before = diff;
    }
    EXPECT_EQ(BlurRadius(c.w, c.h, c.steps, c.steps), 0);
    // dst still holds the last step, whose radius 0 must give an exact copy and not merely a close
    // one.
    EXPECT_EQ(dst, src);
  }
}

// Every radius, through the switch to the shrunk picture, blurs more than
// the one below it.
TEST(BlurStyle, LargerRadiiBlurMore) {
  const Bytes src = reveal_test::RandomIsh(300, 200, 4, 40);
  Bytes dst(src.size());
  // Below any difference, so that radius 0, which differs by 0, passes the strict comparison.
  double before = -1;
  for (int radius = 0; radius <= 40; ++radius) {
    ASSERT_TRUE(BlurPixels(src.data(), 300, 200, radius, dst.data()));
    const double diff = reveal_test::MeanAbsDifference(dst, src);
    EXPECT_GT(diff, before) << "radius " << radius;
    before = diff;
  }
}

TEST(BlurStyle, FlatPictureStaysFlat) {
  const Bytes src = reveal_test::Solid(50, 30, 10, 200, 255);
  Bytes dst(src.size());
  for (int radius : {1, 3, 5, 6, 12, 40, 500}) {
    ASSERT_TRUE(BlurPixels(src.data(), 50, 30, radius, dst.data()));
    // The mean of equal values is that value, so weights that do not quite add up to 1, or a
    // rounding drift, would show here. Radius 500 reaches far beyond the 50x30 picture on all
    // sides.
    EXPECT_EQ(dst, src) << "radius " << radius;
  }
}

TEST(BlurStyle, BoxesHaveTheVarianceAskedFor) {
  struct Case {
    double variance;
    // Whole pixels on either side of the centre: r = 2 gives 2 * 3 / 3 = 2 and r = 3 gives 3 * 4 /
    // 3 = 4.
    int r;
    // Weight of the one further pixel at each end, which supplies the variances between two whole
    // boxes.
    float edge;
  };
  // Whole boxes have r (r + 1) / 3; weights 1/4, 1, 1/4 give 2e / (1 + 2e) = 1/3.
  const Case cases[] = {{0, 0, 0}, {2, 2, 0}, {4, 3, 0}, {1.0 / 3, 0, 0.25f}};
  for (const Case& c : cases) {
    const BoxSize box = BoxOfVariance(c.variance);
    EXPECT_EQ(box.r, c.r) << c.variance;
    EXPECT_NEAR(box.edge, c.edge, 1e-6) << c.variance;
  }
}

// Both passes against the plain sum over the box, edges repeated, on rows
// shorter and longer than the box.
TEST(BlurStyle, BoxPassesAreTheMeanOverTheBox) {
  for (const BoxSize box : {BoxSize{0, 0.5f}, BoxSize{1, 0}, BoxSize{3, 0.25f}, BoxSize{8, 0.75f}}) {
    for (const int size : {1, 2, 5, 17, 40}) {
      SCOPED_TRACE(testing::Message() << "box " << box.r << "+" << box.edge << " size " << size);
      const Bytes src = reveal_test::RandomIsh(size, size, 11, 60);
      // Coordinates outside the picture are clamped to the nearest edge pixel. With size 1 every
      // sample is the same pixel.
      auto at = [&](int x, int y, int k) {
        x = std::min(std::max(x, 0), size - 1);
        y = std::min(std::max(y, 0), size - 1);
        return static_cast<float>(src[(static_cast<size_t>(y) * size + x) * 3 + k]);
      };
      auto mean = [&](auto pick) {
        float sum = 0;
        for (int j = -box.r; j <= box.r; ++j) sum += pick(j);
        sum += box.edge * (pick(-box.r - 1) + pick(box.r + 1));
        // The total weight: r = 3 with edge 0.25 gives 7 + 0.5 = 7.5.
        return sum / (2 * box.r + 1 + 2 * box.edge);
      };
      // The columns pass works in place and so starts from a copy, while the rows pass writes to a
      // separate buffer.
      Bytes rows(src.size()), columns = src;
      std::vector<float> sums(static_cast<size_t>(size) * 3);
      std::vector<uint8_t> line(static_cast<size_t>(size) * 3);
      BoxBlurRows(src.data(), size, size, box, rows.data(), &sums);
      BoxBlurColumns(columns.data(), size, size, box, &line);
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          for (int k = 0; k < 3; ++k) {
            const size_t i = (static_cast<size_t>(y) * size + x) * 3 + k;
            // The rows pass averages over y, down the picture, and the columns pass over x, along
            // a line. Rounding to the nearest byte is off by at most 0.5, and the remaining 0.01
            // allows for float error; truncation would fail.
            EXPECT_NEAR(rows[i], mean([&](int j) { return at(x, y + j, k); }), 0.51) << x << "," << y;
            EXPECT_NEAR(columns[i], mean([&](int j) { return at(x + j, y, k); }), 0.51) << x << "," << y;
          }
    }
  }
}

TEST(BlurStyle, DegenerateSizesAndRefusals) {
  const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {7, 500}};
  for (const auto& s : sizes) {
    const Bytes src = reveal_test::RandomIsh(s[0], s[1], 3, 30);
    Bytes dst(src.size());
    for (int steps : {1, 2, 7}) {
      for (int k = 1; k <= steps; ++k)
        ASSERT_TRUE(BlurPixels(src.data(), s[0], s[1], BlurRadius(s[0], s[1], k, steps), dst.data()));
      // The last step has radius 0 even when it is the only one, so the picture itself must
      // remain.
      EXPECT_EQ(dst, src) << s[0] << "x" << s[1] << " in " << steps;
    }
    EXPECT_TRUE(BlurPixels(src.data(), s[0], s[1], 100000, dst.data()));
  }
  // The source holds 9 and the target 0, so a refused call that wrote its first byte would be
  // noticed at the end.
  Bytes one(3, 9), out(3, 0);
  EXPECT_FALSE(BlurPixels(one.data(), 1, 1, -1, out.data()));
  // Source and target may not be the same buffer.
  EXPECT_FALSE(BlurPixels(one.data(), 1, 1, 2, one.data()));
  EXPECT_FALSE(BlurPixels(nullptr, 1, 1, 2, out.data()));
  EXPECT_FALSE(BlurPixels(one.data(), 0, 1, 2, out.data()));
  // This size would need 30,000,000,000 bytes and the next one overflows a 32-bit int. Both must
  // be turned down before the three-byte buffers are touched.
  EXPECT_FALSE(BlurPixels(one.data(), 100000, 100000, 8, out.data()));
  EXPECT_FALSE(BlurPixels(one.data(), 0x7fffffff, 2, 8, out.data()));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(BlurRadius(0, 0, 1, 1), 0);
  // Zero steps and a negative width must neither divide by zero nor give a negative radius, which
  // BlurPixels refuses.
  EXPECT_GE(BlurRadius(-5, 0, 3, 0), 0);
}

}  // namespace

// The zoom reveal: the detail chosen the same for the same seed and never on
// a flat area where the picture has texture, the rectangles of the steps,
// each frame closer to the picture, and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "reveal/zoom_detail.h"
#include "tests/support/reveal_pictures.h"

namespace {

using reveal_test::Bytes;

// The show's kind of generator: a 32-bit linear congruential one, 0..32767.
ZoomRandom Lcg(uint32_t seed, int* calls = nullptr) {
  return [state = seed, calls]() mutable {
    if (calls) ++*calls;
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
  };
}

bool Inside(const ZoomRect& r, int w, int h) {
  return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h;
}

TEST(ZoomDetail, SameSeedChoosesTheSameDetail) {
  const Bytes src = reveal_test::RandomIsh(200, 120, 2, 30);
  std::set<std::tuple<int, int, int, int>> seen;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    int calls = 0;
    const ZoomRect a = ChooseZoomDetail(src.data(), 200, 120, Lcg(seed, &calls));
    const ZoomRect b = ChooseZoomDetail(src.data(), 200, 120, Lcg(seed));
    EXPECT_EQ(a, b) << "seed " << seed;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Inside(a, 200, 120));
    EXPECT_EQ(a.w, 50);
    EXPECT_EQ(a.h, 30);
    seen.insert({a.x, a.y, a.w, a.h});
  }
  // A textured picture everywhere: the seeds spread over many places.
  EXPECT_GE(seen.size(), 5u);
}

// Pictures flat except for a textured part; no seed lands the detail on the
// flat part.
TEST(ZoomDetail, NeverOnAFlatAreaWhereThereIsTexture) {
  struct Case {
    const char* name;
    int w, h;
    ZoomRect texture;
  };
  const Case cases[] = {
      {"sky above, texture below", 160, 120, {0, 60, 160, 60}},
      {"texture left", 160, 120, {0, 0, 80, 120}},
      {"textured corner", 320, 200, {240, 150, 80, 50}},
      {"textured middle", 320, 200, {120, 70, 80, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes src = reveal_test::Solid(c.w, c.h, 120, 170, 230);
    const Bytes noise = reveal_test::RandomIsh(c.w, c.h, 8, 60);
    for (int y = c.texture.y; y < c.texture.y + c.texture.h; ++y)
      for (int x = c.texture.x; x < c.texture.x + c.texture.w; ++x)
        for (int k = 0; k < 3; ++k) {
          const size_t i = (static_cast<size_t>(y) * c.w + x) * 3 + k;
          src[i] = noise[i];
        }
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      const ZoomRect r = ChooseZoomDetail(src.data(), c.w, c.h, Lcg(seed));
      ASSERT_TRUE(Inside(r, c.w, c.h));
      const int ox = std::max(0, std::min(r.x + r.w, c.texture.x + c.texture.w) - std::max(r.x, c.texture.x));
      const int oy = std::max(0, std::min(r.y + r.h, c.texture.y + c.texture.h) - std::max(r.y, c.texture.y));
      // At least a third of the detail is texture.
      EXPECT_GE(3 * ox * oy, r.w * r.h) << "seed " << seed << " at " << r.x << "," << r.y;
    }
  }
}

TEST(ZoomDetail, StepsPullBackToTheWholePicture) {
  struct Case {
    int w, h, steps;
    // Whether each frame must be closer to the picture: over many steps the
    // first ones grow by a pixel or two, and a close-up that shares nothing
    // with the picture's pixels is no closer for it.
    bool closer;
  };
  const Case cases[] = {
      {160, 90, 6, true}, {120, 120, 12, true}, {200, 60, 10, true}, {64, 48, 3, true}, {400, 300, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.steps);
    // Gentle hills, so that a wider view is a closer one.
    const Bytes src = reveal_test::RandomIsh(c.w, c.h, 6, 0, 3);
    const ZoomRect detail = ChooseZoomDetail(src.data(), c.w, c.h, Lcg(3));
    EXPECT_EQ(ZoomStepRect(c.w, c.h, detail, 1, c.steps), detail);
    Bytes frame(src.size());
    ZoomRect before{};
    double diffBefore = 1e9;
    for (int k = 1; k <= c.steps; ++k) {
      const ZoomRect r = ZoomStepRect(c.w, c.h, detail, k, c.steps);
      ASSERT_TRUE(Inside(r, c.w, c.h)) << "step " << k;
      EXPECT_GT(r.w, before.w) << "step " << k;
      EXPECT_GE(r.h, before.h) << "step " << k;
      // The frame's aspect, within a pixel of rounding.
      EXPECT_NEAR(static_cast<double>(r.h), static_cast<double>(r.w) * c.h / c.w, 1.0) << "step " << k;
      // Every step keeps the detail in sight.
      EXPECT_LE(r.x, detail.x);
      EXPECT_LE(r.y, detail.y);
      EXPECT_GE(r.x + r.w, detail.x + detail.w);
      EXPECT_GE(r.y + r.h, detail.y + detail.h);
      ASSERT_TRUE(ZoomPixels(src.data(), c.w, c.h, r, frame.data(), c.w, c.h));
      const double diff = reveal_test::MeanAbsDifference(frame, src);
      if (c.closer) EXPECT_LT(diff, diffBefore) << "step " << k;
      diffBefore = diff;
      before = r;
    }
    EXPECT_EQ(before, (ZoomRect{0, 0, c.w, c.h}));
    EXPECT_EQ(frame, src);
  }
}

TEST(ZoomDetail, DetailFillsTheOutput) {
  // A 2 x 2 detail of a 4 x 4 picture scaled to 4 x 4: each detail pixel
  // starts a 2 x 2 group (the scaling samples at i * 2 / 4 without offset).
  Bytes src(4 * 4 * 3);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i);
  Bytes out(src.size());
  ASSERT_TRUE(ZoomPixels(src.data(), 4, 4, ZoomRect{1, 1, 2, 2}, out.data(), 4, 4));
  EXPECT_EQ(out[0], src[(1 * 4 + 1) * 3]);
  EXPECT_EQ(out[(0 * 4 + 2) * 3], src[(1 * 4 + 2) * 3]);
  EXPECT_EQ(out[(2 * 4 + 0) * 3], src[(2 * 4 + 1) * 3]);
  // A different output size.
  Bytes wide(8 * 2 * 3);
  EXPECT_TRUE(ZoomPixels(src.data(), 4, 4, ZoomRect{0, 0, 4, 4}, wide.data(), 8, 2));
}

TEST(ZoomDetail, FlatAndDegeneratePictures) {
  const Bytes flat = reveal_test::Solid(100, 80, 50, 50, 50);
  int calls = 0;
  const ZoomRect r = ChooseZoomDetail(flat.data(), 100, 80, Lcg(1, &calls));
  EXPECT_TRUE(Inside(r, 100, 80));
  EXPECT_EQ(calls, 1);
  const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {3, 3}, {4, 4}, {5, 300}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s[0] << "x" << s[1]);
    const Bytes src = reveal_test::RandomIsh(s[0], s[1], 3, 30);
    const ZoomRect d = ChooseZoomDetail(src.data(), s[0], s[1], Lcg(5));
    ASSERT_TRUE(Inside(d, s[0], s[1]));
    Bytes out(src.size());
    for (int steps : {1, 2, 7}) {
      for (int k = 1; k <= steps; ++k) {
        const ZoomRect step = ZoomStepRect(s[0], s[1], d, k, steps);
        ASSERT_TRUE(Inside(step, s[0], s[1])) << k << " of " << steps;
        ASSERT_TRUE(ZoomPixels(src.data(), s[0], s[1], step, out.data(), s[0], s[1]));
      }
      EXPECT_EQ(out, src) << steps;
    }
  }
}

TEST(ZoomDetail, Refusals) {
  Bytes one(3, 9), out(3, 0);
  EXPECT_EQ(ChooseZoomDetail(one.data(), 100000, 100000, Lcg(1)), ZoomRect{});
  EXPECT_EQ(ChooseZoomDetail(one.data(), 0, 1, Lcg(1)), ZoomRect{});
  EXPECT_EQ(ChooseZoomDetail(nullptr, 1, 1, Lcg(1)), ZoomRect{});
  const ZoomRect whole{0, 0, 1, 1};
  EXPECT_FALSE(ZoomPixels(one.data(), 100000, 100000, whole, out.data(), 1, 1));
  EXPECT_FALSE(ZoomPixels(one.data(), 1, 1, whole, out.data(), 0x7fffffff, 2));
  EXPECT_FALSE(ZoomPixels(one.data(), 1, 1, ZoomRect{0, 0, 2, 1}, out.data(), 1, 1));
  EXPECT_FALSE(ZoomPixels(one.data(), 1, 1, ZoomRect{-1, 0, 1, 1}, out.data(), 1, 1));
  EXPECT_FALSE(ZoomPixels(one.data(), 1, 1, ZoomRect{0, 0, 0, 1}, out.data(), 1, 1));
  EXPECT_FALSE(ZoomPixels(one.data(), 1, 1, ZoomRect{0x7fffffff, 0, 1, 1}, out.data(), 1, 1));
  EXPECT_FALSE(ZoomPixels(one.data(), 1, 1, whole, one.data(), 1, 1));
  EXPECT_FALSE(ZoomPixels(nullptr, 1, 1, whole, out.data(), 1, 1));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(ZoomStepRect(0, 0, ZoomRect{}, 1, 1), ZoomRect{});
}

}  // namespace

// Crop, bilinear scaling, blend and drawing on raw pixel buffers: the worked
// examples, the refusals, and the fast loops against the plain per-pixel
// arithmetic on random sizes, on the shapes that reach every special case
// (row lengths around the SIMD groups, single pixels, shared source rows,
// huge downscales) and at every opacity the show uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "base/colorref.h"
#include "base/draw_surface.h"
#include "imaging/blend_rows.h"
#include "imaging/pixel_ops.h"
#include "tests/support/pixel_model.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A w x h buffer whose pixel (x, y) is (x, y, x + 2y) modulo 256, so every
// copied pixel shows where it came from.
Bytes Pattern(int w, int h) {
  Bytes b(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &b[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x + 2 * y);
    }
  return b;
}

Bytes Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  Bytes out(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < out.size(); i += 3) {
    out[i] = r;
    out[i + 1] = g;
    out[i + 2] = b;
  }
  return out;
}

Bytes Random(std::mt19937* rng, size_t n) {
  Bytes b(n);
  for (uint8_t& v : b) v = static_cast<uint8_t>((*rng)() & 0xFF);
  return b;
}

int Between(std::mt19937* rng, int lo, int hi) {
  return lo + static_cast<int>((*rng)() % (hi - lo + 1));
}

// ---------------------------------------------------------------- crop

TEST(CropPixels, AcceptsAndRefusesRectanglesOfATenByTenBuffer) {
  struct Case {
    int x, y, w, h;
    bool ok;
  };
  const Case cases[] = {
      {5, 0, 5, 10, true},          {5, 0, 6, 10, false},  // right edge exactly / one past it
      {0, 0, 10, 10, true},         {9, 9, 1, 1, true},    //
      {0, 5, 10, 6, false},         {0, 0, 11, 1, false},  // bottom edge / too wide
      {0, 0, 1, 11, false},         {10, 0, 0, 1, false},  // too high / x at the width
      {0, 10, 1, 0, false},         {-1, 0, 1, 1, false},  // y at the height / negative x
      {0, -1, 1, 1, false},         {0, 0, -1, 1, false},  // negative y / negative width
      {3, 3, 0, 0, true},           {3, 3, 0, 4, true},    // nothing to copy is no refusal
      {9, 0, 0x7FFFFFFF, 1, false},                        // size past the source
      {0, 4, 10, 3, true},          {0, 9, 10, 1, true},   // whole rows: one block
  };
  const Bytes src = Pattern(10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    const size_t n = c.ok ? static_cast<size_t>(c.w) * c.h * 3 : 0;
    Bytes dst(n + 16, 0xAB);
    EXPECT_EQ(CropPixels(src.data(), 10, 10, dst.data(), c.x, c.y, c.w, c.h, 3), c.ok);
    // A refusal or an empty crop leaves the target as it was; beyond the crop nothing is written.
    EXPECT_TRUE(std::all_of(dst.begin() + n, dst.end(), [](uint8_t v) { return v == 0xAB; }));
    for (size_t i = 0; c.ok && i < n; i += 3) {
      const int px = c.x + static_cast<int>(i / 3) % c.w, py = c.y + static_cast<int>(i / 3) / c.w;
      ASSERT_EQ(dst[i], px);
      ASSERT_EQ(dst[i + 1], py);
    }
  }
}

TEST(CropPixels, RefusesMissingOrSharedBuffers) {
  Bytes src = Pattern(4, 4);
  Bytes dst(12, 0xAB);
  EXPECT_FALSE(CropPixels(nullptr, 4, 4, dst.data(), 0, 0, 2, 2, 3));
  EXPECT_FALSE(CropPixels(src.data(), 4, 4, nullptr, 0, 0, 2, 2, 3));
  const Bytes before = src;
  EXPECT_FALSE(CropPixels(src.data(), 4, 4, src.data(), 0, 0, 2, 2, 3));
  EXPECT_EQ(src, before);
}

TEST(CropPixels, PacksRowsOfAnyPixelSize) {
  const Bytes src = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};  // 4 x 3, one byte per pixel
  Bytes dst(4);
  ASSERT_TRUE(CropPixels(src.data(), 4, 3, dst.data(), 1, 1, 2, 2, 1));
  EXPECT_EQ(dst, (Bytes{5, 6, 9, 10}));
}

// ---------------------------------------------------------------- scaling

TEST(ResizePixels, WorkedExamplesSamplePointsWithoutAveraging) {
  struct Case {
    int sw, sh;
    Bytes red;
    int nw, nh;
    Bytes want;
  };
  const Case cases[] = {
      {2, 1, {0, 100}, 4, 1, {0, 50, 100, 100}},  // the last column is repeated
      {4, 1, {10, 20, 30, 40}, 2, 1, {10, 30}},   // positions 0 and 2
      {1, 2, {0, 100}, 1, 4, {0, 50, 100, 100}},  // the same down a column
      {4, 1, {10, 20, 30, 40}, 3, 1, {10, 23, 36}}, {1, 1, {77}, 3, 2, {77, 77, 77, 77, 77, 77}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.nw << "x" << c.nh);
    Bytes src;
    for (uint8_t r : c.red) src.insert(src.end(), {r, 9, 255});
    Bytes dst(static_cast<size_t>(c.nw) * c.nh * 3);
    ASSERT_TRUE(ResizePixels(src.data(), c.sw, c.sh, dst.data(), c.nw, c.nh, 3));
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(dst[i * 3], c.want[i]) << "pixel " << i;
      EXPECT_EQ(dst[i * 3 + 1], 9);
      EXPECT_EQ(dst[i * 3 + 2], 255);
    }
  }
}

TEST(ResizePixels, RefusesZeroSizesAndMissingBuffers) {
  const Bytes src = Pattern(4, 4);
  Bytes dst(4 * 4 * 3, 0xAB);
  const Bytes untouched = dst;
  EXPECT_FALSE(ResizePixels(src.data(), 4, 4, dst.data(), 0, 4, 3));
  EXPECT_FALSE(ResizePixels(src.data(), 4, 4, dst.data(), 4, 0, 3));
  EXPECT_FALSE(ResizePixels(src.data(), 0, 4, dst.data(), 4, 4, 3));
  EXPECT_FALSE(ResizePixels(src.data(), 4, 0, dst.data(), 4, 4, 3));
  EXPECT_FALSE(ResizePixels(src.data(), 4, 4, dst.data(), 4, 4, 0));
  EXPECT_FALSE(ResizePixels(src.data(), 4, 4, dst.data(), -4, 4, 3));
  EXPECT_FALSE(ResizePixels(nullptr, 4, 4, dst.data(), 4, 4, 3));
  EXPECT_FALSE(ResizePixels(src.data(), 4, 4, nullptr, 4, 4, 3));
  EXPECT_EQ(dst, untouched);
}

TEST(ResizePixels, SameSizeCopiesExactly) {
  const Bytes src = Pattern(13, 7);
  Bytes dst(src.size());
  ASSERT_TRUE(ResizePixels(src.data(), 13, 7, dst.data(), 13, 7, 3));
  EXPECT_EQ(dst, src);
}

TEST(ResizePixels, MatchesThePlainFormulaOnRandomSizes) {
  std::mt19937 rng(20240611);
  const int pixelSizes[] = {1, 3, 4};
  for (int round = 0; round < 300; ++round) {
    const int sw = Between(&rng, 1, 40), sh = Between(&rng, 1, 40);
    const int nw = Between(&rng, 1, 90), nh = Between(&rng, 1, 90);
    const int bpp = pixelSizes[rng() % 3];
    SCOPED_TRACE(testing::Message() << sw << "x" << sh << " -> " << nw << "x" << nh << " bpp " << bpp);
    const Bytes src = Random(&rng, static_cast<size_t>(sw) * sh * bpp);
    Bytes fast(static_cast<size_t>(nw) * nh * bpp), plain(fast.size());
    ASSERT_TRUE(ResizePixels(src.data(), sw, sh, fast.data(), nw, nh, bpp));
    ModelResize(src.data(), sw, sh, plain.data(), nw, nh, bpp);
    ASSERT_EQ(fast, plain);
  }
}

TEST(ResizePixels, MatchesThePlainFormulaOnEdgeShapes) {
  struct Case {
    int sw, sh, nw, nh;
  };
  const Case cases[] = {
      {1, 1, 1, 1},         {1, 1, 7, 5},     {5, 7, 1, 1},       // single pixels
      {1, 9, 4, 30},        {7, 13, 14, 26},  {40, 30, 120, 90},  // upscales: target rows share source rows
      {7, 5, 23, 19},       {3, 2, 64, 61},   {2, 2, 1, 3},       // uneven upscales, last row repeated
      {3000, 2, 5, 2},      {2, 3000, 2, 7},  {997, 3, 10, 3},    // huge downscales
      {101, 67, 100, 66},   {64, 48, 63, 49},                     // one pixel less / more
      {320, 213, 811, 540},                                       // a picture fitted to a screen
  };
  std::mt19937 rng(5551);
  for (const Case& c : cases) {
    for (int bpp : {3, 1, 4}) {
      SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.nw << "x" << c.nh << " bpp " << bpp);
      const Bytes src = Random(&rng, static_cast<size_t>(c.sw) * c.sh * bpp);
      Bytes fast(static_cast<size_t>(c.nw) * c.nh * bpp, 0xAB), plain(fast.size());
      ASSERT_TRUE(ResizePixels(src.data(), c.sw, c.sh, fast.data(), c.nw, c.nh, bpp));
      ModelResize(src.data(), c.sw, c.sh, plain.data(), c.nw, c.nh, bpp);
      ASSERT_EQ(fast, plain);
    }
  }
}

// ---------------------------------------------------------------- blend

TEST(OverlayPixels, BlendsOneChannelByTheTableOrByTheSum) {
  struct Case {
    uint8_t target, source;
    double opacity;
    int tableBlend;
    uint8_t want;
  };
  const Case cases[] = {
      {200, 100, 0.5, 1, 150}, {201, 101, 0.5, 1, 150},   // 100 + 50: both halves truncated
      {201, 101, 0.5, 0, 151},                            // trunc(100.5 + 50.5)
      {200, 100, 1.5, 1, 100}, {200, 100, -0.2, 1, 200},  // opacity clamped to 1 and 0
      {200, 100, 1.0, 1, 100}, {200, 100, 0.0, 1, 200},   //
      {255, 254, 0.3, 1, 254}, {0, 0, 0.7, 1, 0},         // 178 + 76; the sum never passes 255
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.source) << " over " << int(c.target) << " at " << c.opacity);
    Bytes dst = Solid(1, 1, c.target, c.target, c.target);
    const Bytes src = Solid(1, 1, c.source, c.source, c.source);
    ASSERT_TRUE(OverlayPixels(dst.data(), 1, 1, src.data(), 1, 1, 0, 0, c.opacity, 0xFFFFFF, 0, c.tableBlend));
    EXPECT_EQ(dst, Solid(1, 1, c.want, c.want, c.want));
  }
}

TEST(OverlayPixels, ClipsTheSourceToTheTarget) {
  struct Case {
    int x, y;
    int firstCol, lastCol;  // touched target columns, inclusive; first > last: none
    int firstRow, lastRow;
  };
  const Case cases[] = {
      {-10, 0, 0, 19, 0, 3},        {90, 0, 90, 99, 0, 3},       {100, 0, 1, 0, 0, 0}, {-30, 0, 1, 0, 0, 0},
      {5, -2, 5, 34, 0, 1},         {5, 4, 5, 34, 4, 5},         {5, 6, 1, 0, 0, 0},   {5, -4, 1, 0, 0, 0},
      {-0x7FFFFFFF, 0, 1, 0, 0, 0}, {0x7FFFFFFF, 0, 1, 0, 0, 0},  // no overflow at the int limits
  };
  const Bytes src = Pattern(30, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
    const Bytes before = Solid(100, 6, 1, 2, 3);
    Bytes dst = before;
    ASSERT_TRUE(OverlayPixels(dst.data(), 100, 6, src.data(), 30, 4, c.x, c.y, 1.0, 0xFFFFFF, 0, 1));
    for (int ty = 0; ty < 6; ++ty)
      for (int tx = 0; tx < 100; ++tx) {
        const size_t at = (static_cast<size_t>(ty) * 100 + tx) * 3;
        const bool touched = tx >= c.firstCol && tx <= c.lastCol && ty >= c.firstRow && ty <= c.lastRow;
        const uint8_t* want = touched ? &src[(static_cast<size_t>(ty - c.y) * 30 + (tx - c.x)) * 3] : &before[at];
        ASSERT_TRUE(std::equal(want, want + 3, &dst[at])) << "target pixel " << tx << "," << ty;
      }
  }
}

TEST(OverlayPixels, LeavesKeyPixelsOut) {
  struct Case {
    uint8_t r, g, b;
    ColorRef key;
    int tolerance;
    bool keyed;
  };
  const Case cases[] = {
      {255, 255, 255, 0xFFFFFF, 0, true},
      {254, 255, 255, 0xFFFFFF, 0, false},
      {254, 255, 255, 0xFFFFFF, 1, true},
      {253, 255, 255, 0xFFFFFF, 1, false},  // distance 4 > 1
      {250, 252, 255, 0xFFFFFF, 34, true},
      {250, 252, 255, 0xFFFFFF, 33, false},  // 25 + 9 = 34
      {10, 20, 30, MakeColorRef(10, 20, 30), 0, true},
      {30, 20, 10, MakeColorRef(10, 20, 30), 0, false},  // red is the low byte of the key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b) << " tolerance " << c.tolerance);
    Bytes dst = Solid(1, 1, 40, 40, 40);
    const Bytes src = Solid(1, 1, c.r, c.g, c.b);
    ASSERT_TRUE(OverlayPixels(dst.data(), 1, 1, src.data(), 1, 1, 0, 0, 1.0, c.key, c.tolerance, 1));
    EXPECT_EQ(dst, c.keyed ? Solid(1, 1, 40, 40, 40) : src);
  }
}

TEST(OverlayPixels, RefusesMissingOrSharedBuffers) {
  Bytes dst = Solid(2, 2, 9, 9, 9);
  const Bytes src = Solid(2, 2, 1, 1, 1);
  const Bytes before = dst;
  EXPECT_FALSE(OverlayPixels(nullptr, 2, 2, src.data(), 2, 2, 0, 0, 1.0, 0xFFFFFF, 0, 1));
  EXPECT_FALSE(OverlayPixels(dst.data(), 2, 2, nullptr, 2, 2, 0, 0, 1.0, 0xFFFFFF, 0, 1));
  EXPECT_FALSE(OverlayPixels(dst.data(), 2, 2, dst.data(), 2, 2, 0, 0, 1.0, 0xFFFFFF, 0, 1));
  EXPECT_EQ(dst, before);
}

TEST(OverlayPixels, MatchesThePlainFormulaOnRandomPlacements) {
  std::mt19937 rng(7321);
  const int tolerances[] = {0, 0, 2, 3000};
  for (int round = 0; round < 400; ++round) {
    const int dw = Between(&rng, 1, 50), dh = Between(&rng, 1, 30);
    const int sw = Between(&rng, 1, 40), sh = Between(&rng, 1, 25);
    const int x = Between(&rng, -45, 55), y = Between(&rng, -30, 35);
    const double opacity = Between(&rng, -300, 1300) / 1000.0;
    const int table = static_cast<int>(rng() % 2);
    const int tolerance = tolerances[rng() % 4];
    const ColorRef key = (rng() % 2) ? 0xFFFFFF : MakeColorRef(200, 100, 50);
    SCOPED_TRACE(testing::Message() << "round " << round);
    Bytes src = Random(&rng, static_cast<size_t>(sw) * sh * 3);
    for (size_t i = 0; i < src.size(); i += 3)  // a quarter of the source on and near the key
      if (rng() % 4 == 0) {
        src[i] = static_cast<uint8_t>(RedOf(key) - rng() % 2);
        src[i + 1] = GreenOf(key);
        src[i + 2] = BlueOf(key);
      }
    Bytes fast = Random(&rng, static_cast<size_t>(dw) * dh * 3);
    Bytes plain = fast;
    ASSERT_TRUE(OverlayPixels(fast.data(), dw, dh, src.data(), sw, sh, x, y, opacity, key, tolerance, table));
    ModelOverlay(plain.data(), dw, dh, src.data(), sw, sh, x, y, opacity, key, tolerance, table);
    ASSERT_EQ(fast, plain);
  }
}

// A source of runs: key pixels, pixels one byte off the key, and other
// colours, in runs of 1 to 40 pixels, so that groups of pixels are all key,
// free of key, or mixed.
Bytes KeyedRuns(std::mt19937* rng, size_t pixels, ColorRef key) {
  Bytes b(pixels * 3);
  const uint8_t k[3] = {RedOf(key), GreenOf(key), BlueOf(key)};
  for (size_t i = 0; i < pixels;) {
    const int kind = static_cast<int>((*rng)() % 4);
    const size_t run = std::min<size_t>(pixels - i, 1 + (*rng)() % 40);
    for (size_t n = 0; n < run; ++n, ++i) {
      uint8_t* p = &b[i * 3];
      for (int c = 0; c < 3; ++c) p[c] = kind <= 1 ? k[c] : static_cast<uint8_t>((*rng)() & 0xFF);
      if (kind == 1 && (*rng)() % 3 == 0) p[(*rng)() % 3] ^= 1;  // one byte off the key
    }
  }
  return b;
}

// The show's opacities: (100 - transparency) / 100 as float, widened.
double ShowOpacity(int transparency) {
  return static_cast<double>(static_cast<float>(100 - transparency) * 0.01f);
}

void ExpectSameAsPlain(std::mt19937* rng, int dw, int dh, int sw, int sh, int x, int y, double opacity, ColorRef key,
                       int tolerance, int table) {
  const Bytes src = KeyedRuns(rng, static_cast<size_t>(sw) * sh, key);
  Bytes fast = Random(rng, static_cast<size_t>(dw) * dh * 3);
  Bytes plain = fast;
  ASSERT_TRUE(OverlayPixels(fast.data(), dw, dh, src.data(), sw, sh, x, y, opacity, key, tolerance, table));
  ModelOverlay(plain.data(), dw, dh, src.data(), sw, sh, x, y, opacity, key, tolerance, table);
  ASSERT_EQ(fast, plain);
}

TEST(OverlayPixels, MatchesThePlainFormulaForEveryRowLength) {
  // Lengths around the 16- and 32-pixel groups the rows are handled in, and
  // every placement of a row's start against them.
  std::mt19937 rng(90210);
  const int lengths[] = {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 95, 96, 97, 100, 131};
  const double opacities[] = {1.0, ShowOpacity(30), ShowOpacity(1), ShowOpacity(99), 0.7, 0.5};
  for (int len : lengths)
    for (double opacity : opacities)
      for (int table : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "row " << len << " opacity " << opacity << " table " << table);
        const int x = static_cast<int>(rng() % 5);
        ExpectSameAsPlain(&rng, len + 7, 9, len, 6, x, 2, opacity, 0xFFFFFF, 0, table);
        // A source wider than the target, cut on both sides.
        ExpectSameAsPlain(&rng, len, 5, len + 9, 7, -4, -1, opacity, 0xFFFFFF, 0, table);
      }
}

TEST(OverlayPixels, MatchesThePlainFormulaAtEveryOpacityOfTheShow) {
  std::mt19937 rng(4711);
  for (int transparency = 0; transparency <= 100; ++transparency) {
    SCOPED_TRACE(testing::Message() << "transparency " << transparency);
    ExpectSameAsPlain(&rng, 90, 12, 77, 10, 3, 1, ShowOpacity(transparency), 0xFFFFFF, 0, 1);
  }
}

TEST(OverlayPixels, MatchesThePlainFormulaForOtherKeysAndTolerances) {
  struct Case {
    ColorRef key;
    int tolerance;
    double opacity;
  };
  const Case cases[] = {
      {0x000000, 0, 1.0},    {0x000000, 0, ShowOpacity(40)},    // black as the key
      {0x1FFFFFF, 0, 1.0},   {0x1FFFFFF, 0, ShowOpacity(40)},   // beyond 24 bits: no pixel is key
      {0xFF000000, 0, 1.0},  {MakeColorRef(1, 2, 3), 0, 0.25},  //
      {0xFFFFFF, 2, 1.0},    {0xFFFFFF, 2, 0.0},                // a tolerance takes the plain path
      {0xFFFFFF, 0, -0.0},   {0xFFFFFF, 0, 2.0},                // clamped
      {0xFFFFFF, 0, 1e-300}, {0xFFFFFF, 0, 1.0 - 1e-16},        // next to the ends
  };
  std::mt19937 rng(1234);
  for (const Case& c : cases)
    for (int table : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key << std::dec << " tolerance " << c.tolerance
                                      << " opacity " << c.opacity << " table " << table);
      ExpectSameAsPlain(&rng, 80, 7, 70, 6, 5, 1, c.opacity, c.key, c.tolerance, table);
    }
}

TEST(OverlayPixels, OpacityZeroLeavesTheTargetAndOneCopiesTheSource) {
  std::mt19937 rng(77);
  Bytes src = Random(&rng, 40 * 3 * 3);
  src[0] = src[1] = src[2] = 255;  // one white pixel
  const Bytes before = Random(&rng, 40 * 3 * 3);
  Bytes dst = before;
  ASSERT_TRUE(OverlayPixels(dst.data(), 40, 3, src.data(), 40, 3, 0, 0, 0.0, 0xFFFFFF, 0, 1));
  EXPECT_EQ(dst, before);
  ASSERT_TRUE(OverlayPixels(dst.data(), 40, 3, src.data(), 40, 3, 0, 0, 1.0, 0xFFFFFF, 0, 1));
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 3, dst.begin()));
  EXPECT_TRUE(std::equal(src.begin() + 3, src.end(), dst.begin() + 3));
}

TEST(ByteScale, ReproducesItsTableOrReportsThatNoFactorDoes) {
  auto tableOf = [](double f, uint8_t* t) {
    for (int v = 0; v < 256; ++v) t[v] = static_cast<uint8_t>(static_cast<int>(v * f));
  };
  uint8_t t[256];
  // Every opacity of the show, and its rest, has a factor.
  for (int transparency = 0; transparency <= 100; ++transparency) {
    const double a = std::min(ShowOpacity(transparency), 1.0);
    for (double f : {a, 1.0 - a}) {
      tableOf(f, t);
      const ByteScale s = FindByteScale(t);
      ASSERT_TRUE(s.hasFactor || f == 1.0) << f;
      for (uint32_t v = 0; s.hasFactor && v < 256; ++v) ASSERT_EQ((v * s.factor) >> 16, t[v]) << f << " at " << v;
    }
  }
  // 10 * 0.7 rounds up to 7 in double, 170 * 0.7 stays below 119: no
  // single factor gives both.
  tableOf(0.7, t);
  EXPECT_FALSE(FindByteScale(t).hasFactor);
}

// ---------------------------------------------------------------- drawing

constexpr ColorRef kFill = MakeColorRef(1, 2, 3);

bool SurfaceShows(const DrawSurface& s, int x, int y, const uint8_t* rgb) {
  return std::equal(rgb, rgb + 3, s.Pixel(x, y));
}

TEST(DrawPixels, DrawsTheRectangleOneToOne) {
  struct Case {
    int destX, destY, srcX, srcY, srcW, srcH;
  };
  const Case cases[] = {
      {2, 3, 0, 0, 5, 4},                        // the whole buffer
      {0, 0, 1, 2, 3, 2},                        // a part of it
      {-2, -1, 0, 0, 5, 4},                      // partly off the surface: clipped, still drawn
      {8, 7, 0, 0, 5, 4},   {1, 1, 0, 2, 5, 2},  // whole rows go to the surface without a copy
  };
  const Bytes bits = Pattern(5, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.srcX << "," << c.srcY << " at " << c.destX << "," << c.destY);
    DrawSurface surface(10, 9, kFill);
    ASSERT_TRUE(DrawPixels(&surface, bits.data(), 5, 4, c.destX, c.destY, c.srcX, c.srcY, c.srcW, c.srcH));
    const uint8_t fill[3] = {1, 2, 3};
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 10; ++x) {
        const int bx = x - c.destX + c.srcX, by = y - c.destY + c.srcY;
        const bool inside = x >= c.destX && x < c.destX + c.srcW && y >= c.destY && y < c.destY + c.srcH;
        const uint8_t* want = inside ? &bits[(static_cast<size_t>(by) * 5 + bx) * 3] : fill;
        ASSERT_TRUE(SurfaceShows(surface, x, y, want)) << x << "," << y;
      }
  }
}

TEST(DrawPixels, RefusesRectanglesOutsideTheBuffer) {
  struct Case {
    int srcX, srcY, srcW, srcH;
  };
  const Case cases[] = {
      {1, 0, 5, 4},   // source x 1 with the full width
      {0, 1, 5, 4},   //
      {0, 0, 0, 4},   // nothing to draw
      {0, 0, 5, 0},   //
      {-1, 0, 1, 1},  // the unsigned sum passes, the cut-out refuses
      {0, 0, 6, 1},
  };
  const Bytes bits = Pattern(5, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.srcX << "," << c.srcY << " " << c.srcW << "x" << c.srcH);
    DrawSurface surface(6, 6, kFill);
    EXPECT_FALSE(DrawPixels(&surface, bits.data(), 5, 4, 0, 0, c.srcX, c.srcY, c.srcW, c.srcH));
    const uint8_t fill[3] = {1, 2, 3};
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) ASSERT_TRUE(SurfaceShows(surface, x, y, fill));
  }
  DrawSurface surface(6, 6, kFill);
  // Whole rows of a buffer with a negative height: refused like any other.
  EXPECT_FALSE(DrawPixels(&surface, bits.data(), 5, -4, 0, 0, 0, 0, 5, 1));
  EXPECT_FALSE(DrawPixels(nullptr, bits.data(), 5, 4, 0, 0, 0, 0, 5, 4));
  EXPECT_FALSE(DrawPixels(&surface, nullptr, 5, 4, 0, 0, 0, 0, 5, 4));
}

}  // namespace

// HEIC and AVIF: files made with libheif's encoders must decode to exactly
// what libheif's own decode makes of them, its rotation and mirroring
// applied and alpha shown over black. Cut and broken files fail, never crash.
#include <sys/resource.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <libheif/heif.h>

#include "imaging/alpha_over_black.h"
#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/files.h"
#include "tests/support/heif_bytes.h"

namespace {

using decoded::Decode;
using decoded::Pixels;

// Four flat quadrants that survive lossy coding closely: red top left, green
// top right, blue bottom left, white bottom right; with alpha the right half
// is half transparent.
Pixels Quadrants(int w, int h, bool alpha) {
  const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  Pixels s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2;
      const uint8_t* c = colours[(y >= h / 2 ? 2 : 0) + (right ? 1 : 0)];
      s.insert(s.end(), c, c + 3);
      if (alpha) s.push_back(right ? 128 : 255);
    }
  }
  return s;
}

struct LibraryPicture {
  int width = 0, height = 0;
  Pixels rgb;
};

// libheif's own decode from memory, with or without its transformations.
LibraryPicture LibraryDecode(const std::string& file, bool transformations) {
  LibraryPicture p;
  heif_context* context = heif_context_alloc();
  heif_image_handle* handle = nullptr;
  heif_image* image = nullptr;
  heif_decoding_options* options = heif_decoding_options_alloc();
  options->ignore_transformations = transformations ? 0 : 1;
  if (heif_context_read_from_memory_without_copy(context, file.data(), file.size(), nullptr).code == heif_error_Ok &&
      heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
    if (heif_decode_image(handle, &image, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options)
            .code == heif_error_Ok) {
      p.width = heif_image_get_width(image, heif_channel_interleaved);
      p.height = heif_image_get_height(image, heif_channel_interleaved);
      int stride = 0;
      const uint8_t* rows = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
      Pixels samples;
      for (int y = 0; y < p.height; ++y)
        samples.insert(samples.end(), rows + y * stride, rows + y * stride + p.width * (alpha ? 4 : 3));
      p.rgb = alpha ? decoded::OverBlack(samples) : samples;
    }
  }
  heif_image_release(image);
  heif_image_handle_release(handle);
  heif_decoding_options_free(options);
  heif_context_free(context);
  return p;
}

struct HeifCase {
  const char* name;
  HeifSetup setup;
};

void PrintTo(const HeifCase& c, std::ostream* os) {
  *os << c.name;
}

HeifSetup Made(heif_compression_format format, int w, int h, bool alpha = false,
               heif_orientation orientation = heif_orientation_normal) {
  HeifSetup s;
  s.format = format, s.width = w, s.height = h, s.alpha = alpha, s.orientation = orientation;
  return s;
}

std::string Encode(const HeifSetup& s) {
  return HeifBytes(s, Quadrants(s.width, s.height, s.alpha).data());
}

constexpr heif_compression_format kHevc = heif_compression_HEVC, kAv1 = heif_compression_AV1;

const HeifCase kCases[] = {
    {"heic", Made(kHevc, 64, 48)},
    {"heic_odd_size", Made(kHevc, 37, 23)},
    {"heic_alpha", Made(kHevc, 64, 48, true)},
    {"heic_rotated", Made(kHevc, 64, 48, false, heif_orientation_rotate_90_cw)},
    {"avif", Made(kAv1, 64, 48)},
    {"avif_odd_size", Made(kAv1, 37, 23)},
    {"avif_alpha", Made(kAv1, 64, 48, true)},
    {"avif_rotated", Made(kAv1, 64, 48, false, heif_orientation_rotate_270_cw)},
    {"avif_mirrored", Made(kAv1, 64, 48, false, heif_orientation_flip_horizontally)},
};

class DecodeHeifCase : public testing::TestWithParam<HeifCase> {};

TEST_P(DecodeHeifCase, SameBytesAsTheLibrarysOwnDecode) {
  const HeifSetup& s = GetParam().setup;
  const std::string file = Encode(s);
  ASSERT_FALSE(file.empty());
  const LibraryPicture library = LibraryDecode(file, true);
  ASSERT_FALSE(library.rgb.empty());
  const decoded::Picture p = Decode(DecodeHeif, file);
  ASSERT_TRUE(p.ok);
  const bool turned = s.orientation == heif_orientation_rotate_90_cw || s.orientation == heif_orientation_rotate_270_cw;
  EXPECT_EQ(p.width, turned ? s.height : s.width);
  EXPECT_EQ(p.height, turned ? s.width : s.height);
  EXPECT_EQ(p.width, library.width);
  EXPECT_EQ(p.height, library.height);
  EXPECT_EQ(p.rgb, library.rgb);
}

INSTANTIATE_TEST_SUITE_P(DecodeHeif, DecodeHeifCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HeifCase>& info) { return std::string(info.param.name); });

decoded::Picture DecodeSetup(const HeifSetup& s) {
  return Decode(DecodeHeif, Encode(s));
}

// The colour at (x, y) lies within a coding error of `want`.
bool Near(const decoded::Picture& p, int x, int y, std::initializer_list<int> want) {
  const uint8_t* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
  int i = 0;
  for (int v : want) {
    if (c[i] - v > 24 || v - c[i] > 24) return false;
    ++i;
  }
  return true;
}

// The quadrants land where the file's transformation puts them.
TEST(DecodeHeif, TransformationsOfTheFileAreApplied) {
  const decoded::Picture plain = DecodeSetup(Made(kAv1, 64, 48));
  ASSERT_TRUE(plain.ok);
  EXPECT_TRUE(Near(plain, 8, 8, {255, 0, 0}));
  EXPECT_TRUE(Near(plain, 56, 8, {0, 255, 0}));
  EXPECT_TRUE(Near(plain, 56, 40, {255, 255, 255}));
  EXPECT_TRUE(Near(plain, 8, 40, {0, 0, 255}));

  const decoded::Picture mirrored = DecodeSetup(Made(kAv1, 64, 48, false, heif_orientation_flip_horizontally));
  ASSERT_TRUE(mirrored.ok);
  EXPECT_TRUE(Near(mirrored, 8, 8, {0, 255, 0}));
  EXPECT_TRUE(Near(mirrored, 56, 8, {255, 0, 0}));

  // A quarter turn: 48 wide and 64 high, the red corner moved.
  for (heif_compression_format format : {kHevc, kAv1}) {
    const decoded::Picture turned = DecodeSetup(Made(format, 64, 48, false, heif_orientation_rotate_90_cw));
    ASSERT_TRUE(turned.ok);
    ASSERT_EQ(turned.width, 48);
    EXPECT_TRUE(Near(turned, 40, 8, {255, 0, 0}));
    EXPECT_TRUE(Near(turned, 40, 56, {0, 255, 0}));
  }
}

TEST(DecodeHeif, AlphaIsShownOverBlack) {
  const decoded::Picture p = DecodeSetup(Made(kAv1, 64, 48, true));
  ASSERT_TRUE(p.ok);
  EXPECT_TRUE(Near(p, 8, 8, {255, 0, 0}));
  EXPECT_TRUE(Near(p, 56, 8, {0, OverBlack(255, 128), 0}));
}

TEST(DecodeHeif, CutAndBrokenFilesFail) {
  for (heif_compression_format format : {kHevc, kAv1}) {
    const std::string good = Encode(Made(format, 64, 48));
    ASSERT_FALSE(good.empty());
    // Cut anywhere before its end, the coded picture lacks bytes.
    for (size_t n : {size_t{0}, size_t{8}, size_t{40}, good.size() / 2, good.size() - 1})
      EXPECT_FALSE(Decode(DecodeHeif, good.substr(0, n)).ok) << n;
    std::string notHeif = good;
    notHeif.replace(4, 4, "abcd");  // the "ftyp" box
    EXPECT_FALSE(Decode(DecodeHeif, notHeif).ok);
  }
}

// The images' size boxes patched to claim more than the pixel limit.
TEST(DecodeHeif, HugeClaimsAreRefused) {
  for (heif_compression_format format : {kHevc, kAv1}) {
    std::string file = Encode(Made(format, 64, 48));
    size_t boxes = 0;
    for (size_t ispe = file.find("ispe"); ispe != std::string::npos; ispe = file.find("ispe", ispe + 1), ++boxes) {
      for (size_t at : {ispe + 8, ispe + 12}) file.replace(at, 4, std::string("\x00\x00\x75\x30", 4));  // 30000
    }
    ASSERT_GT(boxes, 0u);
    EXPECT_FALSE(Decode(DecodeHeif, file).ok);
  }
}

// 8000 x 8000 (192 MB of pixels) claimed by a file of a few hundred bytes.
TEST(DecodeHeif, LargePictureFromATinyFileIsRefused) {
  std::string file = Encode(Made(kHevc, 64, 48));
  for (size_t ispe = file.find("ispe"); ispe != std::string::npos; ispe = file.find("ispe", ispe + 1)) {
    for (size_t at : {ispe + 8, ispe + 12}) file.replace(at, 4, std::string("\x00\x00\x1F\x40", 4));
  }
  ASSERT_LT(file.size(), size_t{4096});
  EXPECT_FALSE(Decode(DecodeHeif, file).ok);
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A 32 x 24 picture whose alpha image, a grid, claims a canvas of gigabytes:
// refused before libheif makes its planes.
TEST(DecodeHeif, ImageOnTheWayFarLargerThanThePictureIsRefused) {
  const std::string file =
      ReadBytes(std::string(ZORVIK_SOURCE_DIR) + "/tests/regressions/heic/alpha_grid_claims_a_huge_canvas.heic");
  ASSERT_FALSE(file.empty());
  const long before = PeakKb();
  EXPECT_FALSE(Decode(DecodeHeif, file).ok);
  EXPECT_LT(PeakKb() - before, 256 * 1024);
}

TEST(DecodeHeif, DamagedFilesNeverCrash) {
  for (const HeifCase& c : {kCases[0], kCases[4], kCases[6]}) {
    SCOPED_TRACE(c.name);
    decoded::ExpectCleanOnDamage(DecodeHeif, Encode(c.setup), c.setup.width, c.setup.height, 5, 0);
  }
}

TEST(DecodeHeif, RefusesNoSource) {
  int w = 0, h = 0;
  EXPECT_EQ(DecodeHeif(nullptr, &w, &h), nullptr);
}

}  // namespace

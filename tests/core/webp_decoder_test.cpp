// WebP: files made with libwebp's encoder. Lossless ones must give their
// source back exactly, lossy ones what libwebp's own decoder makes of them;
// alpha is shown over black. Cut and broken files keep the rows decoded or
// fail, never crash.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <webp/decode.h>

#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/webp_bytes.h"

namespace {

using decoded::Decode;
using decoded::Pixels;

// Samples with edges and gradients; alpha over its whole range.
Pixels Source(int w, int h, int channels) {
  Pixels s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      s.insert(s.end(), {uint8_t(x * 255 / w), uint8_t(y * 9 + (x / 4) * 40), uint8_t((x * y) ^ 0x5A)});
      if (channels == 4) s.push_back(static_cast<uint8_t>(x < 3 ? 255 : (x * 31 + y * 17)));
    }
  }
  return s;
}

// libwebp's own decode of the whole file, alpha composed over black.
Pixels LibraryDecode(const std::string& file, bool alpha) {
  int w = 0, h = 0;
  const uint8_t* data = reinterpret_cast<const uint8_t*>(file.data());
  uint8_t* out = alpha ? WebPDecodeRGBA(data, file.size(), &w, &h) : WebPDecodeRGB(data, file.size(), &w, &h);
  if (!out) return {};
  Pixels samples(out, out + static_cast<size_t>(w) * h * (alpha ? 4 : 3));
  WebPFree(out);
  return alpha ? decoded::OverBlack(samples) : samples;
}

struct WebpCase {
  const char* name;
  int width, height;
  bool alpha;
  float quality;  // < 0: lossless
};

void PrintTo(const WebpCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Encode(const WebpCase& c) {
  const Pixels source = Source(c.width, c.height, c.alpha ? 4 : 3);
  return WebpBytes(source.data(), c.width, c.height, c.alpha, c.quality);
}

const WebpCase kCases[] = {
    {"lossless", 23, 17, false, -1},     {"lossless_alpha", 23, 17, true, -1}, {"lossless_1x1", 1, 1, false, -1},
    {"lossy", 33, 19, false, 80},        {"lossy_alpha", 33, 19, true, 80},    {"lossy_low_quality", 64, 48, false, 5},
    {"lossy_odd_size", 7, 3, false, 90},
};

class DecodeWebpCase : public testing::TestWithParam<WebpCase> {};

TEST_P(DecodeWebpCase, SameBytesAsTheLibrarysOwnDecode) {
  const WebpCase& c = GetParam();
  const std::string file = Encode(c);
  ASSERT_FALSE(file.empty());
  const decoded::Picture p = Decode(DecodeWebp, file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.width);
  EXPECT_EQ(p.height, c.height);
  EXPECT_EQ(p.rgb, LibraryDecode(file, c.alpha));
  if (c.quality < 0) {
    // Lossless: the source itself.
    const Pixels source = Source(c.width, c.height, c.alpha ? 4 : 3);
    EXPECT_EQ(p.rgb, c.alpha ? decoded::OverBlack(source) : source);
  }
}

INSTANTIATE_TEST_SUITE_P(DecodeWebp, DecodeWebpCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<WebpCase>& info) { return std::string(info.param.name); });

// The rows before the cut are the whole file's, every later row is black.
TEST(DecodeWebp, FileCutInsideThePixelsKeepsTheRowsDecoded) {
  for (const WebpCase& c : {WebpCase{"lossless", 64, 64, false, -1}, WebpCase{"lossy", 64, 64, false, 90},
                            WebpCase{"lossy_alpha", 64, 64, true, 90}}) {
    SCOPED_TRACE(c.name);
    const std::string file = Encode(c);
    const decoded::Picture full = Decode(DecodeWebp, file);
    ASSERT_TRUE(full.ok);
    const decoded::Picture cut = Decode(DecodeWebp, file.substr(0, file.size() * 3 / 4));
    ASSERT_TRUE(cut.ok);
    ASSERT_EQ(cut.height, 64);
    int rows = 0;
    while (rows < 64 && cut.Rows(rows, rows + 1) == full.Rows(rows, rows + 1)) ++rows;
    EXPECT_GT(rows, 0);
    EXPECT_LT(rows, 64);
    EXPECT_EQ(cut.Rows(rows, 64), Pixels(static_cast<size_t>(64 - rows) * 64 * 3, 0));
  }
}

std::string Vp8lClaiming(int w, int h) {
  std::string body = "\x2F";
  const uint32_t bits = static_cast<uint32_t>(w - 1) | (static_cast<uint32_t>(h - 1) << 14);
  webp_bytes::Le(&body, bits, 4);
  body += std::string(8, '\0');
  std::string file = "RIFF";
  webp_bytes::Le(&file, static_cast<uint32_t>(4 + 8 + body.size()), 4);
  return file + "WEBP" + webp_bytes::Chunk("VP8L", body);
}

TEST(DecodeWebp, BrokenFilesFail) {
  const std::string good = Encode(kCases[0]);
  const std::string riffOnly = good.substr(0, 12);
  const std::string cases[] = {
      "",
      "RIFF",
      riffOnly,
      good.substr(0, 30),  // the header without any pixel data
      "RIFX" + good.substr(4),
      // The largest picture WebP knows, from a few bytes: nothing decodes.
      Vp8lClaiming(16384, 16384),
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(Decode(DecodeWebp, bytes).ok) << bytes.size();
}

TEST(DecodeWebp, AnimationsAreNotRead) {
  const std::string still = Encode(kCases[0]);
  ASSERT_TRUE(Decode(DecodeWebp, still).ok);
  const std::string animated = AnimatedWebpBytes(still, kCases[0].width, kCases[0].height);
  WebPBitstreamFeatures features;
  ASSERT_EQ(WebPGetFeatures(reinterpret_cast<const uint8_t*>(animated.data()), animated.size(), &features),
            VP8_STATUS_OK);
  ASSERT_TRUE(features.has_animation);
  EXPECT_FALSE(Decode(DecodeWebp, animated).ok);
}

TEST(DecodeWebp, DamagedFilesNeverCrash) {
  for (const WebpCase& c : kCases) {
    SCOPED_TRACE(c.name);
    decoded::ExpectCleanOnDamage(DecodeWebp, Encode(c), c.width, c.height, 1, 30);
  }
}

TEST(DecodeWebp, RefusesNoSource) {
  int w = 0, h = 0;
  EXPECT_EQ(DecodeWebp(nullptr, &w, &h), nullptr);
}

}  // namespace

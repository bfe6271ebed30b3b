// JPEG: the reader against libjpeg's own decode of files the library writes
// here, gray, colour, CMYK and YCCK, baseline and progressive; what a cut or
// damaged file gives. Files that claim more than the limits allow are in the
// table of robustness_test.cpp.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "imaging/decoders.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/pattern_samples.h"

namespace {

using decoded::Decode;
using decoded::Picture;
using decoded::Pixels;
using Rgb = std::array<int, 3>;

// Takes ints so that ToRgb can pass its products without a narrowing error. Each value is cut to
// its low eight bits, so callers have to stay within 0 to 255.
void Append(Pixels* b, std::initializer_list<int> values) {
  for (int v : values) b->push_back(static_cast<uint8_t>(v));
}

// Takes the place of the library's own message output, which would print warnings to stderr.
void SilentJpegMessage(j_common_ptr) {}

// Filled by position in every test here, so the order of the fields matters: two swapped numbers
// would still compile.
struct JpegSpec {
  const char* name;
  int width;
  int height;
  int components;
  J_COLOR_SPACE input;
  J_COLOR_SPACE stored;  // JCS_UNKNOWN: the library's default for the input
  bool progressive;
  int quality;
};

// Only a pointer to the samples is handed on, without a length, so they have to cover width *
// height * components bytes.
std::string EncodeJpeg(const JpegSpec& setup, const Pixels& samples) {
  JpegLayout l;
  l.width = setup.width, l.height = setup.height, l.components = setup.components;
  l.input = setup.input, l.stored = setup.stored, l.quality = setup.quality, l.progressive = setup.progressive;
  return JpegBytes(l, samples.data());
}

// libjpeg's own decode with default parameters, as the reference.
struct JpegReference {
  int width = 0;
  int height = 0;
  int components = 0;
  // Rows from top to bottom without padding, components interleaved: a 9 x 5 CMYK picture gives 9
  // * 5 * 4 = 180 bytes.
  Pixels samples;
};

// For intact files only: the standard error manager ends the whole process on a fatal error. The
// library reads straight from `data`, which therefore has to live until the decompressor is
// destroyed.
JpegReference ReferenceDecode(const std::string& data) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  // Has to be set before jpeg_create_decompress, which already reports its own errors through it.
  d.err = jpeg_std_error(&err);
  // Comes after jpeg_std_error, which fills in all the callbacks and would overwrite it.
  err.output_message = SilentJpegMessage;
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  // The output fields are final only after jpeg_start_decompress. By default YCbCr comes out as
  // RGB and YCCK as CMYK, so three or four components need no further colour conversion here.
  JpegReference r{static_cast<int>(d.output_width), static_cast<int>(d.output_height), d.output_components, {}};
  Pixels row(static_cast<size_t>(r.width) * r.components);
  // jpeg_read_scanlines moves output_scanline forward, which ends the loop. Every row has to be
  // fetched, as jpeg_finish_decompress treats missing rows as an error.
  while (d.output_scanline < d.output_height) {
    JSAMPROW p = row.data();
    jpeg_read_scanlines(&d, &p, 1);
    r.samples.insert(r.samples.end(), row.begin(), row.end());
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return r;
}

// Turns the reference samples into the three bytes per pixel that the decoder should deliver. Any
// count other than 1 or 3 takes the last branch, which reads a fourth sample.
Pixels ToRgb(const JpegReference& r) {
  Pixels rgb;
  for (size_t i = 0; i < r.samples.size(); i += r.components) {
    const uint8_t* s = &r.samples[i];
    if (r.components == 1) {
      Append(&rgb, {s[0], s[0], s[0]});
    } else if (r.components == 3) {
      Append(&rgb, {s[0], s[1], s[2]});
    } else {
      // Integer division cuts off the fraction, for example 200 * 100 / 255 = 78. The results are
      // compared exactly, so the decoder has to round the same way.
      Append(&rgb, {s[0] * s[3] / 255, s[1] * s[3] / 255, s[2] * s[3] / 255});
    }
  }
  return rgb;
}

// Lets googletest show the case by name in a failure instead of dumping the bytes of the struct.
void PrintTo(const JpegSpec& s, std::ostream* os) {
  *os << s.name;
}

// With libjpeg's default halved chroma an MCU is 16 lines high, so 48 lines make three MCU rows.
// The test of the cut file relies on the first of them being complete.
const JpegSpec kRgbJpeg{"rgb", 64, 48, 3, JCS_RGB, JCS_UNKNOWN, false, 75};

class DecodeJpegMatchesLibjpeg : public testing::TestWithParam<JpegSpec> {};

// Checks the header reader and the decoder separately, each with a fresh start on the same bytes.
TEST_P(DecodeJpegMatchesLibjpeg, SameBytesAsTheLibrarysOwnDecode) {
  const JpegSpec& setup = GetParam();
  const std::string file = EncodeJpeg(setup, PatternSamples(setup.width, setup.height, setup.components));
  const JpegReference ref = ReferenceDecode(file);

  PictureSource* source = OpenPictureMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(ReadJpegHeader(source, &w, &h, &bits));
  ClosePictureFile(source);
  EXPECT_EQ(w, setup.width);
  EXPECT_EQ(h, setup.height);
  // Bits per pixel of the stored file, not of the delivered RGB: 8 for gray, 24 for colour, 32 for
  // CMYK.
  EXPECT_EQ(bits, 8 * setup.components);

  const Picture p = Decode(DecodeJpeg, file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, setup.width);
  EXPECT_EQ(p.height, setup.height);
  // Compared without tolerance, so a different DCT or chroma upsampling in the decoder can already
  // fail here.
  EXPECT_EQ(p.rgb, ToRgb(ref));
}

// Sizes such as 17 x 9 leave partly filled blocks at the right and lower edges. The names become
// part of the test names, so they have to be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(DecodeJpeg, DecodeJpegMatchesLibjpeg,
                         testing::Values(kRgbJpeg, JpegSpec{"rgb_odd_size", 17, 9, 3, JCS_RGB, JCS_UNKNOWN, false, 90},
                                         JpegSpec{"rgb_444", 16, 16, 3, JCS_RGB, JCS_RGB, false, 95},
                                         JpegSpec{"progressive", 23, 15, 3, JCS_RGB, JCS_UNKNOWN, true, 80},
                                         JpegSpec{"gray", 13, 7, 1, JCS_GRAYSCALE, JCS_UNKNOWN, false, 85},
                                         JpegSpec{"gray_progressive", 13, 7, 1, JCS_GRAYSCALE, JCS_UNKNOWN, true, 85},
                                         JpegSpec{"gray_tall", 13, 41, 1, JCS_GRAYSCALE, JCS_UNKNOWN, false, 85},
                                         JpegSpec{"rgb_tall_progressive", 11, 53, 3, JCS_RGB, JCS_UNKNOWN, true, 80},
                                         JpegSpec{"cmyk", 9, 5, 4, JCS_CMYK, JCS_UNKNOWN, false, 90},
                                         JpegSpec{"cmyk_tall", 9, 37, 4, JCS_CMYK, JCS_UNKNOWN, false, 90},
                                         JpegSpec{"ycck", 9, 5, 4, JCS_CMYK, JCS_YCCK, false, 90}),
                         [](const testing::TestParamInfo<JpegSpec>& info) { return std::string(info.param.name); });

TEST(DecodeJpeg, GrayHasEqualChannels) {
  const JpegSpec setup{"gray", 8, 8, 1, JCS_GRAYSCALE, JCS_UNKNOWN, false, 90};
  const Picture p = Decode(DecodeJpeg, EncodeJpeg(setup, PatternSamples(8, 8, 1)));
  ASSERT_TRUE(p.ok);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Rgb c = p.At(x, y);
      EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << x << "," << y;
    }
  }
}

TEST(DecodeJpeg, CmykScalesEachInkByK) {
  const JpegSpec setup{"cmyk", 8, 8, 4, JCS_CMYK, JCS_UNKNOWN, false, 100};
  Pixels samples;
  for (int i = 0; i < 64; ++i) Append(&samples, {255, 255, 255, 128});
  const std::string file = EncodeJpeg(setup, samples);
  // A flat block survives quality 100 exactly, so the delivered samples are known.
  const JpegReference ref = ReferenceDecode(file);
  ASSERT_EQ(ref.components, 4);
  // Pins the input of the sum: with these samples each channel is 255 * 128 / 255 = 128. If the
  // library delivered anything else, the values expected below would not follow.
  ASSERT_EQ(Pixels(ref.samples.begin(), ref.samples.begin() + 4), (Pixels{255, 255, 255, 128}));
  const Picture p = Decode(DecodeJpeg, file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.At(0, 0), (Rgb{128, 128, 128}));
  EXPECT_EQ(p.At(7, 7), (Rgb{128, 128, 128}));
}

// The decode still reports success with the right size; only the 8 * 8 * 3 = 192 bytes stay zero.
TEST(DecodeJpeg, RowsThatCannotBeDeliveredStayBlack) {
  // Two components: neither gray, colour nor CMYK.
  const JpegSpec setup{"two", 8, 8, 2, JCS_UNKNOWN, JCS_UNKNOWN, false, 90};
  const Picture p = Decode(DecodeJpeg, EncodeJpeg(setup, PatternSamples(8, 8, 2)));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 8);
  EXPECT_EQ(p.rgb, Pixels(8 * 8 * 3, 0));
}

// Returns the position of the 0xFF byte, or data.size() if the marker is not found. The scan does
// not follow segment lengths, but entropy-coded data cannot imitate 0xFF 0xDA, since a 0xFF there
// is followed by a stuffed zero or a restart marker.
size_t FindMarker(const std::string& data, uint8_t marker, size_t from = 0) {
  for (size_t i = from; i + 1 < data.size(); ++i) {
    if (data[i] == '\xFF' && static_cast<uint8_t>(data[i + 1]) == marker) return i;
  }
  return data.size();
}

TEST(DecodeJpeg, DataCutShortKeepsTheRowsBeforeTheCut) {
  const std::string file = EncodeJpeg(kRgbJpeg, PatternSamples(kRgbJpeg.width, kRgbJpeg.height, 3));
  const Picture full = Decode(DecodeJpeg, file);
  ASSERT_TRUE(full.ok);
  // Three quarters of the bytes, not of the rows: header and tables count too.
  const Picture cut = Decode(DecodeJpeg, file.substr(0, file.size() * 3 / 4));
  ASSERT_TRUE(cut.ok);
  ASSERT_EQ(cut.width, full.width);
  ASSERT_EQ(cut.height, full.height);
  // The first MCU row lies before the cut; its last rows are smoothed with the
  // next one's chroma, so compare its first eight.
  const size_t rows = 8 * static_cast<size_t>(full.width) * 3;
  EXPECT_EQ(Pixels(cut.rgb.begin(), cut.rgb.begin() + rows), Pixels(full.rgb.begin(), full.rgb.begin() + rows));
}

TEST(DecodeJpeg, ErrorInTheDataKeepsTheBuffer) {
  const JpegSpec setup{"progressive", 16, 16, 3, JCS_RGB, JCS_UNKNOWN, true, 80};
  std::string file = EncodeJpeg(setup, PatternSamples(16, 16, 3));
  // Spoil the spectral range of the second scan: libjpeg stops with an error
  // while it reads the data, after the header was fine.
  const size_t second = FindMarker(file, 0xDA, FindMarker(file, 0xDA) + 2);
  // FindMarker gives file.size() when there is no second scan; stopping here keeps the writes
  // below inside the string.
  ASSERT_LT(second, file.size());
  // Behind the marker and the length, two bytes each, comes the component count, then two bytes
  // per component, then start and end of the spectral range. With three components the start lies
  // at second + 4 + 1 + 6 = second + 11.
  const size_t ss = second + 4 + 1 + 2 * static_cast<uint8_t>(file[second + 4]);
  // A start of 1 with an end of 0 is an empty range, which no progressive scan may have.
  file[ss] = 1;
  file[ss + 1] = 0;
  const Picture p = Decode(DecodeJpeg, file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 16);
  EXPECT_EQ(p.height, 16);
  // A progressive file is read whole before the first row comes out.
  EXPECT_EQ(p.rgb, Pixels(16 * 16 * 3, 0));
}

TEST(DecodeJpeg, HeaderDamageFails) {
  const std::string file = EncodeJpeg(kRgbJpeg, PatternSamples(kRgbJpeg.width, kRgbJpeg.height, 3));
  const size_t sos = FindMarker(file, 0xDA);
  // Half the start marker, the whole of it, the end of the JFIF segment (2 + 18 bytes), and
  // everything before the first scan. The header counts as read only once the scan marker is
  // reached, so even the last cut has to fail.
  for (size_t n : {size_t{1}, size_t{2}, size_t{20}, sos}) {
    const std::string cut = file.substr(0, n);
    PictureSource* source = OpenPictureMemory(reinterpret_cast<const uint8_t*>(cut.data()), cut.size());
    int w = 0, h = 0, bits = 0;
    EXPECT_FALSE(ReadJpegHeader(source, &w, &h, &bits)) << n;
    ClosePictureFile(source);
    EXPECT_FALSE(Decode(DecodeJpeg, cut).ok) << n;
  }
  EXPECT_FALSE(Decode(DecodeJpeg, "not jpeg").ok);
}

// Baseline and progressive files both take part, because libjpeg decodes the first row by row but
// collects all scans of the second beforehand.
TEST(DecodeJpeg, DamagedFilesNeverCrash) {
  const JpegSpec small{"small", 16, 16, 3, JCS_RGB, JCS_UNKNOWN, false, 75};
  decoded::ExpectCleanOnDamage(DecodeJpeg, EncodeJpeg(small, PatternSamples(16, 16, 3)), 16, 16, 3, 0);
  const JpegSpec progressive{"progressive", 16, 16, 3, JCS_RGB, JCS_UNKNOWN, true, 75};
  decoded::ExpectCleanOnDamage(DecodeJpeg, EncodeJpeg(progressive, PatternSamples(16, 16, 3)), 16, 16, 3, 0);
}

// The header is read as it stands: refusing the size is the decode's part.
TEST(DecodeJpeg, HeaderReadsASizeBeyondTheLimit) {
  // 65000 stays just below the 65500 that libjpeg itself accepts per side. Decoded to RGB this
  // would be 65000 * 65000 * 3, over 12 billion bytes.
  const std::string file =
      ClaimingJpegSize(EncodeJpeg(kRgbJpeg, PatternSamples(kRgbJpeg.width, kRgbJpeg.height, 3)), 65000, 65000);
  PictureSource* source = OpenPictureMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  int w = 0, h = 0, bits = 0;
  EXPECT_TRUE(ReadJpegHeader(source, &w, &h, &bits));
  ClosePictureFile(source);
  EXPECT_EQ(w, 65000);
  EXPECT_EQ(h, 65000);
}

}  // namespace

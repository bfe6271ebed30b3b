// What one decode may hold: the picture and every buffer beside it count
// against the decode's budget together, a file must be large enough to back
// the size it claims, and TIFF is read a band at a time with the very bytes
// of libtiff's whole-picture reader.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/decoders.h"
#include "imaging/png_writer.h"
#include "tests/support/decoded_picture.h"
#include "tests/support/files.h"
#include "tests/support/heif_bytes.h"
#include "tests/support/heif_grid_bytes.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tga_bytes.h"
#include "tests/support/tiff_bytes.h"
#include "tests/support/tiff_file.h"

namespace {

using Bytes = std::string;
using decoded::Decoder;

using decoded::Picture;

Picture Decode(Decoder decode, const Bytes& file, uint64_t budget = kMaxPixelBytes, bool turn = true) {
  DecodeOptions options;
  options.budget = budget;
  options.cameraOrientation = turn;
  return decoded::Decode(decode, file, options);
}

struct JpegSetup {
  int w, h, components;
  bool progressive;
};

Bytes EncodeJpeg(const JpegSetup& s) {
  JpegLayout l;
  l.width = s.w, l.height = s.h, l.components = s.components, l.progressive = s.progressive;
  l.input = s.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  return JpegBytes(l, [&s](int y, uint8_t* row) {
    for (size_t i = 0; i < static_cast<size_t>(s.w) * s.components; ++i) row[i] = static_cast<uint8_t>(i * 7 + y * 3);
  });
}

// Exif orientation 6 in an APP1 segment right after SOI.
Bytes TurnedRight(const Bytes& jpeg) {
  const Bytes app1(
      "\xFF\xE1\x00\x22"
      "Exif\0\0"
      "II\x2A\0\x08\0\0\0"
      "\x01\0"
      "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
      "\0\0\0\0",
      36);
  return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

// The smallest budget a decode goes through with, and that one byte less
// refuses it.
void ExpectNeeds(Decoder decode, const Bytes& file, uint64_t bytes, const char* what) {
  EXPECT_TRUE(Decode(decode, file, bytes).ok) << what;
  EXPECT_FALSE(Decode(decode, file, bytes - 1).ok) << what;
}

}  // namespace

// ---------------------------------------------------------------- the budget

TEST(DecodeBudget, JpegCountsPictureCoefficientsAndBand) {
  const uint64_t picture = 64 * 48 * 3;
  ExpectNeeds(DecodeJpeg, EncodeJpeg({64, 48, 3, false}), picture, "baseline: rows straight into the picture");
  // 4:2:0 in several scans: 8 x 6 luma blocks and 4 x 3 of each chroma
  // component, 128 bytes each.
  ExpectNeeds(DecodeJpeg, EncodeJpeg({64, 48, 3, true}), picture + (48 + 12 + 12) * 128, "progressive");
  // Gray comes through a band of 16 rows of one sample.
  ExpectNeeds(DecodeJpeg, EncodeJpeg({64, 48, 1, false}), picture + 16 * 64, "gray");
  // A turned picture: the band of samples and the band of turned rows.
  ExpectNeeds(DecodeJpeg, TurnedRight(EncodeJpeg({64, 48, 3, false})), picture + 2 * 16 * 64 * 3, "turned");
}

TEST(DecodeBudget, PngCountsPictureAndRowTable) {
  TestDir dir;
  const std::vector<uint8_t> rgb(64 * 48 * 3, 7);
  ASSERT_TRUE(WritePngRgb(dir.File("p.png"), rgb.data(), 64, 48));
  ExpectNeeds(DecodePng, ReadBytes(dir.File("p.png")), 64 * 48 * 3 + 48 * sizeof(png_bytep), "png");
}

// A grid of `columns` x `rows` cells of one grey square tile of `format`.
Bytes HeifGrid(heif_compression_format format, int columns, int rows, int width, int height, int side = 128,
               size_t padding = 0) {
  HeifSetup tile;
  tile.format = format;
  tile.width = tile.height = side;
  tile.quality = 10;
  const std::vector<uint8_t> grey(static_cast<size_t>(side) * side * 3, 90);
  HeifGridSetup grid;
  grid.format = format;
  grid.columns = columns, grid.rows = rows, grid.width = width, grid.height = height, grid.padding = padding;
  return HeifGridBytes(grid, HeifBytes(tile, grey.data()));
}

TEST(DecodeBudget, HeifCountsWhatLibheifHoldsForGridsAndTiles) {
  for (heif_compression_format format : {heif_compression_AV1, heif_compression_HEVC}) {
    const Bytes grid = HeifGrid(format, 2, 2, 250, 200);
    ASSERT_FALSE(grid.empty());
    const Picture p = Decode(DecodeHeif, grid);
    ASSERT_TRUE(p.ok) << format;
    EXPECT_EQ(p.width, 250);
    EXPECT_EQ(p.height, 200);
    // The picture and our copy of it, the canvas and the codec's frame in 4:4:4.
    ExpectNeeds(DecodeHeif, grid, 4 * 250 * 200 * 3, format == heif_compression_AV1 ? "avif grid" : "heic grid");
  }
}

TEST(DecodeBudget, HeifGridBombsAreRefusedWithinTheBudget) {
  for (heif_compression_format format : {heif_compression_AV1, heif_compression_HEVC}) {
    // 18000 x 18000 in 141 x 141 tiles of 128: a list of items libheif
    // would read for a quarter of a minute.
    EXPECT_FALSE(Decode(DecodeHeif, HeifGrid(format, 141, 141, 18000, 18000)).ok) << format;
    // The same in 32 x 32 tiles of 576, in a file of more than a megabyte:
    // large enough for its pixels per byte to pass as a photo's, and the
    // picture with our copy alone (1.9 GB) would fit the default budget.
    const Bytes bomb = HeifGrid(format, 32, 32, 18000, 18000, 576, size_t{1} << 20);
    ASSERT_GT(bomb.size(), size_t{1} << 20);
    EXPECT_FALSE(Decode(DecodeHeif, bomb).ok) << format;
    // A grid of the same kind within the budget still decodes.
    EXPECT_TRUE(Decode(DecodeHeif, HeifGrid(format, 8, 8, 1000, 1000)).ok) << format;
  }
}

TEST(DecodeBudget, TgaCountsThePicture) {
  const std::vector<uint8_t> rgb(16 * 12 * 3, 200);
  ExpectNeeds(DecodeTga, UncompressedTga(rgb.data(), 16, 12), 16 * 12 * 3, "tga");
}

// The 4-byte raster of the whole picture is never held: one strip of it,
// with the strip libtiff unpacks, beside the picture.
TEST(DecodeBudget, TiffHoldsOneStripOfRaster) {
  TestDir dir;
  const std::string path = dir.File("s.tif");
  TiffLayout l;
  l.width = l.height = 64, l.rowsPerStrip = 8;
  ASSERT_TRUE(WriteTiff(path, l, [](int, uint16_t, uint32_t y, uint8_t* row) {
    for (size_t i = 0; i < 64 * 3; ++i) row[i] = static_cast<uint8_t>(i + y);
  }));
  const uint64_t picture = 64 * 64 * 3, rasterStrip = 64 * 8 * 4, strip = 64 * 8 * 3;
  ExpectNeeds(DecodeTiff, ReadBytes(path), picture + rasterStrip + strip, "tiff");
  // The whole raster alone would be more than that.
  EXPECT_GT(64u * 64 * 4, rasterStrip + strip);
}

// Each buffer under the limit, all of them together over it: refused.
TEST(DecodeBudget, DefaultBudgetIsTheLimitForEverythingTogether) {
  // 4:2:0 progressive of 26000 x 26000 backed by a file large enough: 2 GB
  // of picture and 2 GB of coefficients.
  Bytes file = ClaimingJpegSize(EncodeJpeg({16, 16, 3, true}), 26000, 26000);
  const Bytes comment = Bytes("\xFF\xFE\xEA\x62", 4) + Bytes(60000, 'x');
  file.insert(2, comment + comment);
  ASSERT_GT(file.size() * 8192, 26000ull * 26000);
  EXPECT_FALSE(Decode(DecodeJpeg, file).ok);
}

// ---------------------------------------------------------------- file size

// At most 8192 pixels per byte of a JPEG file.
TEST(DecodeFileSize, JpegBacksAtMost8192PixelsPerByte) {
  const Bytes small = EncodeJpeg({16, 16, 3, false});
  const unsigned n = static_cast<unsigned>(small.size());
  ASSERT_LT(n, 65535u);
  const Picture backed = Decode(DecodeJpeg, ClaimingJpegSize(small, 8192, n));
  EXPECT_TRUE(backed.ok);
  EXPECT_EQ(backed.height, static_cast<int>(n));
  EXPECT_FALSE(Decode(DecodeJpeg, ClaimingJpegSize(small, 8192, n + 1)).ok);
  // The same claim from a progressive file, and one turned on its side.
  const Bytes progressive = EncodeJpeg({16, 16, 3, true});
  const unsigned p = static_cast<unsigned>(progressive.size());
  EXPECT_TRUE(Decode(DecodeJpeg, ClaimingJpegSize(progressive, 8192, p)).ok);
  EXPECT_FALSE(Decode(DecodeJpeg, ClaimingJpegSize(progressive, 8192, p + 1)).ok);
  EXPECT_FALSE(Decode(DecodeJpeg, TurnedRight(ClaimingJpegSize(small, 8192, n + 40))).ok);
}

// Deflate unpacks at most 1032 bytes from one: strips that share their bytes
// cannot make up for a file too small; the same picture stored honestly loads.
TEST(DecodeFileSize, TiffStripsSharingTheirBytesAreRefused) {
  const Bytes shared = tiff_bytes::DeflatedZeroTiff(1000, 1000, 64, true);
  const Bytes honest = tiff_bytes::DeflatedZeroTiff(1000, 1000, 64, false);
  EXPECT_LT(shared.size() * 1032, 1000u * 1000 * 3);
  EXPECT_FALSE(Decode(DecodeTiff, shared).ok);
  const Picture r = Decode(DecodeTiff, honest);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.width, 1000);
  EXPECT_EQ(r.rgb, std::vector<uint8_t>(1000 * 1000 * 3, 0));
}

// ---------------------------------------------------------------- TIFF bands

namespace {

struct TiffSpec {
  const char* name;
  uint32_t w, h;
  uint16_t samples, photometric, compression, orientation, planar;
  uint32_t rowsPerStrip;
};

void PrintTo(const TiffSpec& s, std::ostream* os) {
  *os << s.name;
}

bool WriteSpec(const std::string& path, const TiffSpec& s) {
  TiffLayout l;
  l.width = s.w, l.height = s.h, l.samples = s.samples, l.photometric = s.photometric, l.compression = s.compression;
  l.orientation = s.orientation, l.separatePlanes = s.planar == PLANARCONFIG_SEPARATE, l.rowsPerStrip = s.rowsPerStrip;
  const uint16_t perPlane = l.separatePlanes ? 1 : s.samples;
  return WriteTiff(path, l, [&s, perPlane](int, uint16_t p, uint32_t y, uint8_t* row) {
    for (uint32_t x = 0; x < s.w; ++x)
      for (uint16_t c = 0; c < perPlane; ++c)
        row[x * perPlane + c] = static_cast<uint8_t>(x * 5 + y * 9 + (p + c) * 80 + ((x ^ y) & 15));
  });
}

// libtiff's whole-picture reader, turned top row first: what the decoder gave
// before it read in bands. (Tiled files are left out: libtiff 4.5 refuses
// their tiles when it reads through our procedures instead of a mapping,
// whole or in bands alike.)
bool WholeRasterReference(const std::string& path, Picture* r) {
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return false;
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  std::vector<uint32_t> raster(static_cast<size_t>(w) * h);
  const bool ok = TIFFReadRGBAImage(tif, w, h, raster.data(), 1) != 0;
  TIFFClose(tif);
  if (!ok) return false;
  r->ok = true;
  r->width = static_cast<int>(w);
  r->height = static_cast<int>(h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = raster[static_cast<size_t>(h - 1 - y) * w + x];
      r->rgb.insert(r->rgb.end(), {static_cast<uint8_t>(TIFFGetR(p)), static_cast<uint8_t>(TIFFGetG(p)),
                                   static_cast<uint8_t>(TIFFGetB(p))});
    }
  return true;
}

TiffSpec Rgb(const char* name, uint16_t orientation, uint32_t rowsPerStrip) {
  return {name, 37, 29, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, orientation, PLANARCONFIG_CONTIG, rowsPerStrip};
}

std::vector<TiffSpec> TiffSpecs() {
  return {
      Rgb("top_left", ORIENTATION_TOPLEFT, 5),
      Rgb("top_right", ORIENTATION_TOPRIGHT, 5),
      Rgb("bottom_right", ORIENTATION_BOTRIGHT, 5),
      Rgb("bottom_left", ORIENTATION_BOTLEFT, 5),
      Rgb("left_top", ORIENTATION_LEFTTOP, 7),
      Rgb("right_top", ORIENTATION_RIGHTTOP, 7),
      Rgb("right_bottom", ORIENTATION_RIGHTBOT, 7),
      Rgb("left_bottom", ORIENTATION_LEFTBOT, 7),
      Rgb("one_strip", ORIENTATION_TOPLEFT, 29),
      {"planes_apart", 37, 29, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, ORIENTATION_TOPLEFT, PLANARCONFIG_SEPARATE, 4},
      {"gray_deflate", 37, 29, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE, ORIENTATION_TOPLEFT,
       PLANARCONFIG_CONTIG, 3},
      {"ycbcr_jpeg", 48, 40, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, ORIENTATION_TOPLEFT, PLANARCONFIG_CONTIG, 16},
      // One strip larger than a band: read in parts.
      {"strip_beyond_a_band", 4096, 2100, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, ORIENTATION_TOPLEFT,
       PLANARCONFIG_CONTIG, 2100},
  };
}

class DecodeTiffBands : public testing::TestWithParam<TiffSpec> {};

}  // namespace

TEST_P(DecodeTiffBands, SameBytesAsTheWholePictureReader) {
  TestDir dir;
  const std::string path = dir.File("b.tif");
  ASSERT_TRUE(WriteSpec(path, GetParam()));
  Picture expected;
  ASSERT_TRUE(WholeRasterReference(path, &expected));
  const Picture got = Decode(DecodeTiff, ReadBytes(path));
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.width, expected.width);
  EXPECT_EQ(got.height, expected.height);
  EXPECT_TRUE(got.rgb == expected.rgb);
}

INSTANTIATE_TEST_SUITE_P(DecodeTiff, DecodeTiffBands, testing::ValuesIn(TiffSpecs()),
                         [](const testing::TestParamInfo<TiffSpec>& info) { return std::string(info.param.name); });

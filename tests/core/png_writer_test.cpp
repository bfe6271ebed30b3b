// The PNG writer: 8-bit RGB, no gamma chunk, exact pixels read back with
// libpng, and no partial or temporary file left when the write fails.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/png_writer.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test writes into a temporary folder of its own, since GoogleTest builds a new fixture per
// test. The files go out through WritePngRgb or WritePngRgbRows. ReadPng then reads them back with
// plain libpng calls, independent of the project's decoder, and FilesInDir shows whether anything
// else was left in the folder.
class PngWriterFiles : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.ok()); }

  // Counts regular files directly in the folder, so a subfolder such as taken.png does not add to
  // the number.
  size_t FilesInDir() const {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) n += entry.is_regular_file() ? 1 : 0;
    return n;
  }

  TestDir m_dir;
};

struct ReadBack {
  png_uint_32 w = 0, h = 0;
  // Colour type 0 is gray in PNG, so -1 marks a file that was not read.
  int depth = 0, colour = -1;
  bool gamma = false;
  Bytes rgb;
};

// A file that cannot be opened gives the default ReadBack, whose zero size fails the comparisons
// in the tests.
ReadBack ReadPng(const std::string& path) {
  ReadBack out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // Must come before the getters below: it reads the chunks ahead of the image data, from which
  // they answer.
  png_read_info(png, info);
  out.w = png_get_image_width(png, info);
  out.h = png_get_image_height(png, info);
  out.depth = png_get_bit_depth(png, info);
  out.colour = png_get_color_type(png, info);
  out.gamma = png_get_valid(png, info, PNG_INFO_gAMA) != 0;
  // Three bytes per pixel fits 8-bit RGB only, as no conversion is asked of libpng. The cast comes
  // first so that the product is computed in size_t.
  out.rgb.resize(static_cast<size_t>(out.w) * out.h * 3);
  for (png_uint_32 y = 0; y < out.h; ++y) png_read_row(png, &out.rgb[static_cast<size_t>(y) * out.w * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return out;
}

TEST_F(PngWriterFiles, WritesEightBitRgbWithoutGamma) {
  Bytes rgb;
  // The channels follow different formulas, so swapped channels show. The largest i is 14, giving
  // 238, 241 and 42, so no value wraps.
  for (int i = 0; i < 5 * 3; ++i) rgb.insert(rgb.end(), {uint8_t(i * 17), uint8_t(255 - i), uint8_t(i * 3)});
  const std::string path = m_dir.File("out.png");
  ASSERT_TRUE(WritePngRgb(path, rgb.data(), 5, 3));
  const ReadBack back = ReadPng(path);
  EXPECT_EQ(back.w, 5u);
  EXPECT_EQ(back.h, 3u);
  EXPECT_EQ(back.depth, 8);
  EXPECT_EQ(back.colour, PNG_COLOR_TYPE_RGB);
  EXPECT_FALSE(back.gamma);
  EXPECT_EQ(back.rgb, rgb);
  EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left beside it
}

TEST_F(PngWriterFiles, ReplacesAnExistingFile) {
  const std::string path = m_dir.File("out.png");
  // Round brackets make three bytes of one value, a single gray pixel; braces would make a vector
  // of two bytes.
  const Bytes first(3, 10), second(3, 200);
  ASSERT_TRUE(WritePngRgb(path, first.data(), 1, 1));
  ASSERT_TRUE(WritePngRgb(path, second.data(), 1, 1));
  EXPECT_EQ(ReadPng(path).rgb, second);
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(PngWriterFiles, FailsWithoutLeavingFiles) {
  // Twelve bytes are exactly 2 x 2 RGB pixels, so the buffer itself gives no reason to fail.
  const Bytes rgb(12, 1);
  EXPECT_FALSE(WritePngRgb(m_dir.File("no/such/folder/out.png"), rgb.data(), 2, 2));
  EXPECT_FALSE(WritePngRgb(m_dir.File("out.png"), rgb.data(), 0, 2));
  EXPECT_FALSE(WritePngRgb(m_dir.File("out.png"), nullptr, 2, 2));
  std::filesystem::create_directory(m_dir.File("taken.png"));  // the rename cannot replace a folder
  EXPECT_FALSE(WritePngRgb(m_dir.File("taken.png"), rgb.data(), 2, 2));
  EXPECT_EQ(FilesInDir(), 0u);
}

// Rows with padding between them, as a drawing surface holds them, give the
// very file of the packed pixels; a stride shorter than a row is refused.
TEST_F(PngWriterFiles, RowsApartGiveTheFileOfThePackedPixels) {
  Bytes packed, padded;
  for (int y = 0; y < 3; ++y) {
    for (int i = 0; i < 5 * 3; ++i) packed.push_back(static_cast<uint8_t>(y * 40 + i * 7));
    // Copies the row just appended, 15 bytes, and the next line adds 5 more, which makes the
    // stride of 20.
    padded.insert(padded.end(), packed.end() - 15, packed.end());
    // 0xEE is 238, while the largest sample is 2 x 40 + 14 x 7 = 178, so padding taken for pixels
    // would change the file.
    padded.insert(padded.end(), {0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  }
  ASSERT_TRUE(WritePngRgb(m_dir.File("packed.png"), packed.data(), 5, 3));
  ASSERT_TRUE(WritePngRgbRows(m_dir.File("rows.png"), padded.data(), 5, 3, 20));
  EXPECT_EQ(ReadBytes(m_dir.File("packed.png")), ReadBytes(m_dir.File("rows.png")));
  // One byte less than the 15 that a row of five pixels needs.
  EXPECT_FALSE(WritePngRgbRows(m_dir.File("short.png"), padded.data(), 5, 3, 14));
  EXPECT_EQ(FilesInDir(), 2u);
}

}  // namespace

// CRgbImage: loading by extension, crop, scaling, fitting, drawing and the
// window preview. Pictures are written by the test itself (TGA and PCX bytes
// by hand, PNG and JPEG through the libraries) into a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/colorref.h"
#include "base/draw_surface.h"
#include "imaging/jpeg_writer.h"
#include "imaging/pixel_ops.h"
#include "imaging/rgb_image.h"
#include "tests/support/files.h"
#include "tests/support/pcx_bytes.h"
#include "tests/support/png_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tga_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Pixel (x, y) of the test pictures: (x, y, x + 2y) modulo 256.
Bytes Pattern(int w, int h) {
  Bytes b;
  // The cast comes first, so the product is computed in size_t and not in int.
  b.reserve(static_cast<size_t>(w) * h * 3);
  // Rows run outside and columns inside, which puts pixel (x, y) at offset (y * w + x) * 3. Pixel
  // (2, 1) is stored as 2, 1, 4. Past 255 the casts wrap, so column 300 has red 44.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.insert(b.end(), {uint8_t(x), uint8_t(y), uint8_t(x + 2 * y)});
  return b;
}

// Uncompressed 24-bit Targa, first stored row on top.
std::string Tga24(int w, int h, const Bytes& rgb) {
  // The vector must hold w * h * 3 bytes, because its size does not travel with the pointer.
  return UncompressedTga(rgb.data(), w, h);
}

// 8-bit palette PCX with one scan line of indexes, every byte written as a run of one.
std::string Pcx8(const Bytes& indexes, const Bytes& palette) {
  PcxLayout l;
  // With one byte per pixel the scan line is as long as the picture is wide. The height stays at
  // the layout's default.
  l.width = l.bytesPerLine = static_cast<int>(indexes.size());
  std::string b = PcxHeader(l);
  // In PCX data a byte with both top bits set is a run mark and its low six bits are the count, so
  // 0xC1 announces one copy of the byte that follows. Marking even single bytes lets indexes from
  // 0xC0 upwards through, which would otherwise be taken for run marks themselves.
  for (uint8_t i : indexes) b += {'\xC1', static_cast<char>(i)};
  return b + PcxVgaPalette(std::string(palette.begin(), palette.end()));
}

// googletest builds a new fixture object for each test, so every test gets its own m_dir and names
// such as "pattern.tga" can be used again without meeting files of another test.
class RgbImageFiles : public testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test body, so no test writes to a folder that
  // was not created.
  void SetUp() override { ASSERT_TRUE(m_dir.ok()); }

  std::string PathOf(const std::string& name) const { return m_dir.File(name); }

  // Returns the path even when writing failed, so that the call can stand directly inside Load.
  // The failure is still recorded by the EXPECT.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    // Needed for names that contain a folder, such as "dir.tga/picture".
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(WriteBytes(path, bytes)) << path;
    return path;
  }

  // Loads a w x h pattern picture through a TGA file.
  void LoadPattern(CRgbImage* image, int w, int h) {
    const std::string path = Write("pattern.tga", Tga24(w, h, Pattern(w, h)));
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // an image that holds no pattern.
    ASSERT_EQ(image->Load(path), kImageOk) << "needs the TGA decoder";
  }

  // Copies the pixels out, so the result stays valid for comparison after the image is cropped,
  // scaled or reloaded. An image without pixels gives an empty vector.
  static Bytes PixelsOf(CRgbImage* image) {
    int w = 0, h = 0;
    const uint8_t* p = image->GetPixels(&w, &h);
    return p ? Bytes(p, p + static_cast<size_t>(w) * h * 3) : Bytes();
  }

  TestDir m_dir;
};

// An 8-bit gray PNG of one row.
std::string GrayPng(const Bytes& gray) {
  PngLayout l;
  l.width = static_cast<int>(gray.size()), l.colorType = PNG_COLOR_TYPE_GRAY;
  return PngBytes(l, std::string(gray.begin(), gray.end()));
}

// Hands the path back so that encoding and loading fit in one expression.
std::string EncodeJpeg(const std::string& path, int w, int h) {
  const Bytes rgb = Pattern(w, h);
  WriteJpegRgb(path, rgb.data(), w, h, 75);
  return path;
}

// ---------------------------------------------------------------- loading

TEST_F(RgbImageFiles, LoadChoosesByTheExtensionOfTheWholePath) {
  // Nine bytes are fewer than the 18 of a Targa header. That matters because Targa has no
  // signature at its start by which a decoder could turn the text away.
  const std::string junk = "not a pic";
  struct Case {
    const char* name;
    bool create;
    int want;
  };
  // The rows fix the order of the checks: a path without any dot is a bad extension even though
  // the file is missing, a missing file with an unknown extension counts as not loaded, and the
  // unknown extension is reported once the file exists.
  const Case cases[] = {
      {"nodot", false, kImageBadExtension},  // refused before anything is opened
      {"missing.psd", false, kImageNotLoaded},
      {"missing.tga", false, kImageNotLoaded},
      {"there.psd", true, kImageBadExtension},
      {"there.webp2", true, kImageBadExtension},
      {"there.jpeg2", true, kImageBadExtension},
      {"there.", true, kImageBadExtension},
      {"dir.tga/picture", true, kImageBadExtension},  // the "." of the folder starts the extension
      // Known extensions in any case reach their decoder, which rejects the junk.
      {"junk.JPG", true, kImageNotLoaded},
      {"junk.jpe", true, kImageNotLoaded},
      {"junk.JpEg", true, kImageNotLoaded},
      {"junk.tif", true, kImageNotLoaded},
      {"junk.TIFF", true, kImageNotLoaded},
      {"junk.png", true, kImageNotLoaded},
      {"junk.Tga", true, kImageNotLoaded},
      {"junk.PCX", true, kImageNotLoaded},
      {"junk.webp", true, kImageNotLoaded},
      {"junk.GIF", true, kImageNotLoaded},
      {"junk.Bmp", true, kImageNotLoaded},
      {"junk.HEIC", true, kImageNotLoaded},
      {"junk.heif", true, kImageNotLoaded},
      {"junk.AvIf", true, kImageNotLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.create ? Write(c.name, junk) : PathOf(c.name);
    CRgbImage image;
    EXPECT_EQ(image.Load(path), c.want);
    EXPECT_EQ(image.GetPixels(), nullptr);
  }
}

TEST_F(RgbImageFiles, LoadsAHandMadeTargaTopRowFirst) {
  // Red and green on top, blue and a mixed colour below. Targa stores blue first, so a decoder
  // that forgets to swap the channels fails here, as does one that turns the rows upside down.
  const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
  CRgbImage image;
  ASSERT_EQ(image.Load(Write("two.TGA", Tga24(2, 2, rgb))), kImageOk);
  int w = 0, h = 0;
  const uint8_t* p = image.GetPixels(&w, &h);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(image.BitCount(), 24);
  EXPECT_EQ(Bytes(p, p + 12), rgb);
}

TEST_F(RgbImageFiles, EveryFormatLoadsAsThreeBytesPerPixel) {
  CRgbImage image;
  // Index 1 picks palette bytes 3 to 5 and index 2 bytes 6 to 8. Entry 0 is not used by the
  // picture, so a palette read one entry off shows up.
  ASSERT_EQ(image.Load(Write("eight.pcx", Pcx8({1, 2}, {0, 0, 0, 10, 20, 30, 40, 50, 60}))), kImageOk);
  EXPECT_EQ(image.BitCount(), 24);
  EXPECT_EQ(PixelsOf(&image), (Bytes{10, 20, 30, 40, 50, 60}));

  CRgbImage gray;
  ASSERT_EQ(gray.Load(Write("gray.png", GrayPng({0, 200}))), kImageOk);
  EXPECT_EQ(gray.BitCount(), 24);
  EXPECT_EQ(PixelsOf(&gray), (Bytes{0, 0, 0, 200, 200, 200}));

  CRgbImage jpeg;
  // JPEG is lossy, so the size and depth are compared here but not the pixels.
  ASSERT_EQ(jpeg.Load(EncodeJpeg(PathOf("photo.JPG"), 16, 8)), kImageOk);
  EXPECT_EQ(jpeg.BitCount(), 24);
  EXPECT_EQ(jpeg.Width(), 16);
  EXPECT_EQ(jpeg.Height(), 8);
}

TEST_F(RgbImageFiles, AFailedLoadDropsThePixelsItHad) {
  CRgbImage image;
  LoadPattern(&image, 4, 3);
  EXPECT_EQ(image.Load(PathOf("missing.png")), kImageNotLoaded);
  EXPECT_EQ(image.GetPixels(), nullptr);
  EXPECT_TRUE(image.IsEmpty());
}

// ---------------------------------------------------------------- new and copied images

TEST(RgbImageNew, IsEmptyAndRefusesEveryOperation) {
  CRgbImage image;
  // Starting from -1 shows that GetPixels writes both sizes even when it returns null.
  int w = -1, h = -1;
  EXPECT_EQ(image.GetPixels(&w, &h), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(image.BitCount(), 0);
  DrawSurface surface(4, 4);
  EXPECT_EQ(image.Crop(0, 0, 1, 1), kImageEmpty);
  EXPECT_EQ(image.Resize(2, 2), kImageEmpty);
  EXPECT_EQ(image.Draw(&surface, 0, 0, -1, -1, 0, 0), kImageEmpty);
  int bw = 100, bh = 50, ox = -9, oy = -9;
  EXPECT_EQ(image.FitInto(&bw, &bh, &ox, &oy), kImageEmpty);
}

TEST_F(RgbImageFiles, CopyFromMakesAnIndependentCopy) {
  CRgbImage original, copy;
  LoadPattern(&original, 5, 4);
  copy.CopyFrom(original);
  EXPECT_EQ(PixelsOf(&copy), Pattern(5, 4));
  EXPECT_EQ(copy.BitCount(), 24);
  // Different addresses prove that the copy has its own buffer and does not share the original's.
  EXPECT_NE(copy.GetPixels(), original.GetPixels());
  // Copying an image onto itself must not release the pixels before they are read.
  copy.CopyFrom(copy);
  EXPECT_EQ(PixelsOf(&copy), Pattern(5, 4));

  CRgbImage empty;
  // An empty source empties the target too: the old pixels must not survive the copy.
  copy.CopyFrom(empty);
  EXPECT_EQ(copy.GetPixels(), nullptr);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(PixelsOf(&original), Pattern(5, 4));
}

// ---------------------------------------------------------------- crop and scaling

TEST_F(RgbImageFiles, CropKeepsTheColumnsAndRowsOfTheRectangle) {
  CRgbImage image;
  LoadPattern(&image, 200, 100);
  // Right and bottom are exclusive: 110 - 10 gives 100 columns and 70 - 20 gives 50 rows.
  ASSERT_EQ(image.Crop(10, 20, 110, 70), kImageOk);
  int w = 0, h = 0;
  const uint8_t* p = image.GetPixels(&w, &h);
  ASSERT_EQ(w, 100);
  ASSERT_EQ(h, 50);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* px = p + (static_cast<size_t>(y) * w + x) * 3;
      // The last pixel kept comes from (109, 69). Both values are below 256, so nothing has
      // wrapped and red and green name the source column and row exactly.
      ASSERT_EQ(px[0], x + 10);
      ASSERT_EQ(px[1], y + 20);
    }
}

TEST_F(RgbImageFiles, RefusedCropsKeepThePicture) {
  struct Case {
    int left, top, right, bottom, want;
  };
  // The rectangle may reach the picture's edges exactly, and cropping to the full size changes
  // nothing. One column or row more is refused.
  const Case cases[] = {
      {0, 0, 200, 100, kImageOk},     {0, 0, 201, 100, kImageRefused}, {0, 0, 200, 101, kImageRefused},
      {-1, 0, 10, 10, kImageRefused}, {20, 0, 10, 10, kImageRefused},  // negative width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right << "," << c.bottom);
    CRgbImage image;
    LoadPattern(&image, 200, 100);
    EXPECT_EQ(image.Crop(c.left, c.top, c.right, c.bottom), c.want);
    EXPECT_EQ(image.Width(), 200);
    EXPECT_EQ(image.Height(), 100);
    EXPECT_EQ(PixelsOf(&image), Pattern(200, 100));
  }
}

TEST_F(RgbImageFiles, ACropWithoutWidthLeavesAnEmptyImage) {
  CRgbImage image;
  LoadPattern(&image, 200, 100);
  // Equal left and right are accepted, unlike the negative width that is refused above. The result
  // is 0 x 100: the height is kept although there are no pixels.
  ASSERT_EQ(image.Crop(10, 0, 10, 100), kImageOk);
  int w = -1, h = -1;
  EXPECT_EQ(image.GetPixels(&w, &h), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 100);
  DrawSurface surface(4, 4);
  EXPECT_EQ(image.Crop(0, 0, 0, 1), kImageEmpty);
  EXPECT_EQ(image.Resize(10, 10), kImageEmpty);
  EXPECT_EQ(image.Draw(&surface, 0, 0, -1, -1, 0, 0), kImageEmpty);
}

TEST_F(RgbImageFiles, ResizeScalesBilinearly) {
  CRgbImage image;
  LoadPattern(&image, 30, 20);
  // Taken before the call, since Resize replaces the pixels that the expected result is computed
  // from.
  const Bytes original = PixelsOf(&image);
  ASSERT_EQ(image.Resize(47, 9), kImageOk);
  Bytes want(47 * 9 * 3);
  // The expected pixels come from ResizePixels itself, so this checks that Resize passes on the
  // right sizes and buffers, not how good the filter is. Going from 30 x 20 to 47 x 9 enlarges one
  // direction and shrinks the other.
  ASSERT_TRUE(ResizePixels(original.data(), 30, 20, want.data(), 47, 9, 3));
  EXPECT_EQ(image.Width(), 47);
  EXPECT_EQ(image.Height(), 9);
  EXPECT_EQ(PixelsOf(&image), want);
}

TEST_F(RgbImageFiles, ResizeToNothingLeavesAnEmptyImageOfThatSize) {
  struct Case {
    int w, h;
  };
  for (const Case& c : {Case{0, 50}, Case{50, 0}, Case{-3, 50}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    CRgbImage image;
    LoadPattern(&image, 20, 10);
    // Refused here does not mean unchanged: the pixels are gone and the image reports the
    // requested size, even -3. A size that is too large, in contrast, leaves the picture as it
    // was.
    EXPECT_EQ(image.Resize(c.w, c.h), kImageRefused);
    int w = -1, h = -1;
    EXPECT_EQ(image.GetPixels(&w, &h), nullptr);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Resize(20, 10), kImageEmpty);
  }
}

TEST_F(RgbImageFiles, ResizePastTheBufferLimitKeepsThePicture) {
  CRgbImage image;
  LoadPattern(&image, 20, 10);
  // This is 4.9 billion pixels, more than 32 bits can count, so a size computed in 32 bits would
  // wrap to a smaller one and could slip under the limit.
  EXPECT_EQ(image.Resize(70000, 70000), kImageRefused);
  EXPECT_EQ(image.Width(), 20);
  EXPECT_EQ(image.Height(), 10);
  EXPECT_EQ(PixelsOf(&image), Pattern(20, 10));
}

// ---------------------------------------------------------------- fitting

TEST_F(RgbImageFiles, FitIntoKeepsTheAspectRatioAndCentres) {
  struct Case {
    int w, h, boxW, boxH, wantW, wantH, wantX, wantY;
  };
  // In the first row the full width of 200 gives a height of 300 * 200 / 400 = 150, and half of
  // the remaining 50 is the offset 25. In the third, the full width would need 150 rows of 100, so
  // the height decides: 400 * 100 / 300 is cut to 133, and half of the remaining 67 to 33.
  const Case cases[] = {
      {400, 300, 200, 200, 200, 150, 0, 25},  //
      {300, 400, 200, 200, 150, 200, 25, 0},  //
      {400, 300, 200, 100, 133, 100, 33, 0},  // the full width would be too high
      {300, 300, 100, 200, 100, 100, 0, 50},  // square: full height first, too wide
      {300, 100, 100, 100, 100, 33, 0, 33},   //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " into " << c.boxW << "x" << c.boxH);
    CRgbImage image;
    LoadPattern(&image, c.w, c.h);
    // The box goes in as the space available and comes back as the fitted size. The offsets are
    // pure outputs, and -1 would show that they were not written.
    int bw = c.boxW, bh = c.boxH, ox = -1, oy = -1;
    EXPECT_EQ(image.FitInto(&bw, &bh, &ox, &oy), kImageOk);
    EXPECT_EQ(bw, c.wantW);
    EXPECT_EQ(bh, c.wantH);
    EXPECT_EQ(ox, c.wantX);
    EXPECT_EQ(oy, c.wantY);
    // FitInto scales the image itself, it does not just calculate the size.
    EXPECT_EQ(image.Width(), c.wantW);
    EXPECT_EQ(image.Height(), c.wantH);
  }
}

TEST_F(RgbImageFiles, FitIntoAnEmptyBoxWritesTheSizeAndLeavesAnEmptyImage) {
  CRgbImage image;
  LoadPattern(&image, 40, 20);
  int bw = 0, bh = 0, ox = -1, oy = -1;
  // Nothing can be fitted, yet all four outputs are written and the picture is lost, just as when
  // Resize is asked for a size of zero.
  EXPECT_EQ(image.FitInto(&bw, &bh, &ox, &oy), kImageRefused);
  EXPECT_EQ(bw, 0);
  EXPECT_EQ(bh, 0);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);
  EXPECT_TRUE(image.IsEmpty());
}

// ---------------------------------------------------------------- drawing and preview

constexpr ColorRef kBack = MakeColorRef(58, 110, 165);

// The point must lie on the surface, since the coordinates are not checked here.
bool Shows(const DrawSurface& s, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  const uint8_t* p = s.Pixel(x, y);
  return p[0] == r && p[1] == g && p[2] == b;
}

bool FilledWith(const DrawSurface& s, ColorRef c) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (!Shows(s, x, y, RedOf(c), GreenOf(c), BlueOf(c))) return false;
  return true;
}

TEST_F(RgbImageFiles, DrawPutsTheWholeImageAtTheDestination) {
  CRgbImage image;
  LoadPattern(&image, 6, 4);
  DrawSurface surface(12, 10, kBack);
  // A width and height of -1 stand for the whole image.
  ASSERT_EQ(image.Draw(&surface, 0, 0, -1, -1, 3, 5), kImageOk);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      // The 6 x 4 picture covers columns 3 to 8 and rows 5 to 8. That leaves background on all
      // four sides, so drawing too far in any direction is noticed.
      const bool inside = x >= 3 && x < 9 && y >= 5 && y < 9;
      const int px = x - 3, py = y - 5;
      ASSERT_TRUE(inside ? Shows(surface, x, y, uint8_t(px), uint8_t(py), uint8_t(px + 2 * py))
                         : Shows(surface, x, y, 58, 110, 165))
          << x << "," << y;
    }
}

TEST_F(RgbImageFiles, DrawRefusesRectanglesOutsideTheImage) {
  CRgbImage image;
  LoadPattern(&image, 6, 4);
  DrawSurface surface(12, 10, kBack);
  // -1 means the full width of 6 and not what remains to the right of the start, so starting at
  // column 1 would reach column 7 and is refused. The next call does the same with the rows.
  EXPECT_EQ(image.Draw(&surface, 1, 0, -1, -1, 0, 0), kImageRefused);
  EXPECT_EQ(image.Draw(&surface, 0, 1, 6, -1, 0, 0), kImageRefused);
  EXPECT_EQ(image.Draw(&surface, 0, 0, 0, 4, 0, 0), kImageRefused);
  // A missing surface is reported as kImageEmpty, although this image does have pixels.
  EXPECT_EQ(image.Draw(nullptr, 0, 0, -1, -1, 0, 0), kImageEmpty);
  // Checked before the first successful draw: a refused call must not have painted even part of
  // its rectangle.
  EXPECT_TRUE(FilledWith(surface, kBack));
  EXPECT_EQ(image.Draw(&surface, 2, 1, 3, 2, 0, 0), kImageOk);
  // The corner shows picture pixel (2, 1), whose blue is 2 + 2 * 1 = 4. Surface pixel (2, 1) is
  // the last of the 3 x 2 cut and shows picture pixel (4, 2) with blue 8. Column 3 is already
  // background.
  EXPECT_TRUE(Shows(surface, 0, 0, 2, 1, 4));
  EXPECT_TRUE(Shows(surface, 2, 1, 4, 2, 8));
  EXPECT_TRUE(Shows(surface, 3, 0, 58, 110, 165));
}

TEST_F(RgbImageFiles, PreviewWithoutAPictureShowsOnlyTheColour) {
  const std::string psd = Write("there.psd", {1, 2, 3});
  struct Case {
    std::string path;
    int want;
  };
  const Case cases[] = {
      {PathOf("missing.png"), kImageNotLoaded}, {psd, kImageBadExtension}, {"", kImageEmpty},  // this image is empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CRgbImage image;
    // Black at first, so the colour found afterwards must come from the preview, which fills the
    // window even when it returns an error.
    DrawSurface window(30, 20, MakeColorRef(0, 0, 0));
    EXPECT_EQ(image.PreviewInWindow(&window, c.path, MakeColorRef(9, 8, 7)), c.want);
    EXPECT_TRUE(FilledWith(window, MakeColorRef(9, 8, 7)));
  }
  CRgbImage image;
  // Image and path are both empty here, which gives kImageEmpty with a window. The missing window
  // is therefore reported first.
  EXPECT_EQ(image.PreviewInWindow(nullptr, "", kBack), kImageNoWindow);
}

TEST_F(RgbImageFiles, PreviewFitsAndCentresAndLeavesTheImageAlone) {
  CRgbImage image;
  LoadPattern(&image, 200, 100);
  const Bytes original = PixelsOf(&image);
  // 200 x 100 fits a 100 x 100 window at half size, which leaves 50 rows free, 25 of them above
  // the picture.
  Bytes fitted(100 * 50 * 3);
  ASSERT_TRUE(ResizePixels(original.data(), 200, 100, fitted.data(), 100, 50, 3));

  // From this image (empty path) and from a file: both show 100 x 50 at (0, 25).
  const std::string file = Write("wide.tga", Tga24(200, 100, original));
  for (const std::string& path : {std::string(), file}) {
    SCOPED_TRACE(path);
    DrawSurface window(100, 100, MakeColorRef(0, 0, 0));
    EXPECT_EQ(image.PreviewInWindow(&window, path, kBack), kImageOk);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const bool inside = y >= 25 && y < 75;
        const uint8_t* want = &fitted[(static_cast<size_t>(y - 25) * 100 + x) * 3];
        ASSERT_TRUE(inside ? Shows(window, x, y, want[0], want[1], want[2]) : Shows(window, x, y, 58, 110, 165))
            << x << "," << y;
      }
    // Unlike FitInto, the preview must not scale the image it is called on, neither when it shows
    // that image nor when it shows a file.
    EXPECT_EQ(PixelsOf(&image), original);
    EXPECT_EQ(image.Width(), 200);
  }
}

}  // namespace

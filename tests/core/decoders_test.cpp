// Decoders: every fixture is made here, JPEG/PNG/TIFF with the libraries
// themselves, TGA and PCX byte by byte. Broken files must fail cleanly or give
// the documented partial result, never crash.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/temp_dir.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include "imaging/decoders.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<int, 3>;
using Decoder = PixelBlock (*)(PictureSource*, int*, int*);

// Result of one decode, copied out of the decoder's own block. A default Picture means failure: ok
// is false and rgb is empty, so a test has to assert ok before it looks at pixels.
struct Picture {
  bool ok = false;
  int width = 0;
  int height = 0;
  Bytes rgb;

  // Rows are tightly packed, three bytes a pixel, top row first. In an 8 x 8 picture At(7, 7)
  // starts at (7 * 8 + 7) * 3 = 189. Nothing checks the range, so x and y must lie inside the
  // picture.
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Runs a decoder on an open source and copies the pixels, because the block is released when this
// returns. The source stays open; closing it is the caller's job. Sizes start at -1 so that a
// decoder which returned pixels without setting them would fail the size checks.
Picture DecodeSource(Decoder decode, PictureSource* source) {
  Picture p;
  int w = -1, h = -1;
  PixelBlock pixels = decode(source, &w, &h);
  if (!pixels) return p;
  p.ok = true;
  p.width = w;
  p.height = h;
  // Widening the width first makes the whole product size_t arithmetic, so it cannot overflow int.
  p.rgb.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 3);
  return p;
}

// Decodes from memory. A source that cannot be opened, as with empty data, gives the same failed
// Picture as a decoder that refuses, so a test expecting failure cannot tell the two apart. The
// data outlives the source, which is closed before returning.
Picture DecodeBytes(Decoder decode, const Bytes& data) {
  PictureSource* source = OpenPictureMemory(data.data(), data.size());
  if (!source) return {};
  Picture p = DecodeSource(decode, source);
  ClosePictureFile(source);
  return p;
}

using TempDir = TestDir;

bool WriteFile(const std::string& path, const Bytes& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose stands first so that the file is closed even after a short write. It also flushes the
  // buffered bytes, so an error that appears only then still counts as failure.
  return std::fclose(f) == 0 && ok;
}

// An unreadable file gives empty bytes, which DecodeBytes then reports as a failed decode.
Bytes ReadWholeFile(const std::string& path) {
  Bytes data;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  // An int, because fgetc must be able to return EOF as something different from the byte 0xFF,
  // which is common in these files.
  int c;
  while ((c = std::fgetc(f)) != EOF) data.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return data;
}

// n must not exceed the size of the data; the iterator range would otherwise run past its end.
Bytes Prefix(const Bytes& data, size_t n) {
  return Bytes(data.begin(), data.begin() + n);
}

// Overwrites two bytes in place, low byte first, so the buffer must already reach at + 1. Only the
// low 16 bits survive: 2000 is stored as 0xD0, 0x07.
void PutLe16(Bytes* b, size_t at, int v) {
  (*b)[at] = static_cast<uint8_t>(v & 0xFF);
  (*b)[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Takes ints so that fixtures can list computed values without narrowing errors; the cast keeps
// the low eight bits of each one.
void Append(Bytes* b, std::initializer_list<int> values) {
  for (int v : values) b->push_back(static_cast<uint8_t>(v));
}

// A broken copy of a good file must never crash the decoder: it fails, or it
// returns a picture of the size the header claims (once the cut keeps it).
void ExpectCleanOnDamage(Decoder decode, const Bytes& good, int width, int height, size_t step,
                         size_t sizeKnownFrom = 0) {
  // Starts at 1 because a memory source without bytes is refused before a decoder sees it. As n is
  // also the position of the flipped byte, byte 0 is never flipped. A larger step trades coverage
  // for time.
  for (size_t n = 1; n < good.size(); n += step) {
    const Picture cut = DecodeBytes(decode, Prefix(good, n));
    // A decoder that accepts a cut header may report another size, so cuts shorter than
    // sizeKnownFrom are only required to return without crashing.
    if (cut.ok && n >= sizeKnownFrom) {
      EXPECT_TRUE(cut.width == width && cut.height == height) << "cut at " << n;
    }
    Bytes flipped = good;
    // XOR with a nonzero value changes the byte whatever it held, so the copy is really damaged.
    flipped[n] ^= 0x5A;
    const Picture bad = DecodeBytes(decode, flipped);
    // The flip may have hit the size fields themselves, so a changed size is acceptable as long as
    // it is positive.
    if (bad.ok) {
      EXPECT_TRUE(bad.width > 0 && bad.height > 0) << "flipped at " << n;
    }
  }
}

// ---------------------------------------------------------------- sources

TEST(DecodeSource, OpenRefusesWhatIsNotARegularFile) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string fifo = dir.File("fifo");
  // With no writer on the FIFO, a blocking open would wait forever; a refusal that comes too late
  // shows up as a hanging test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = dir.File("missing.png");
  const std::string folder = dir.File("");
  // One list mixes a null pointer, an empty path, a missing file, a folder, a FIFO and two
  // devices. /dev/null ends at once while /dev/zero never ends, so a check based on reading data
  // would treat them differently.
  for (const char* path : {static_cast<const char*>(nullptr), "", missing.c_str(), folder.c_str(), fifo.c_str(),
                           "/dev/null", "/dev/zero"}) {
    PictureSource* source = OpenPictureFile(path);
    // Streaming a null char pointer is undefined, hence the substitute text for the first entry.
    EXPECT_EQ(source, nullptr) << (path ? path : "(null)");
    ClosePictureFile(source);
  }
}

TEST(DecodeSource, OpenReadsARegularFileFromItsStart) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("bytes.bin");
  ASSERT_TRUE(WriteFile(path, {7, 8, 9}));
  PictureSource* source = OpenPictureFile(path.c_str());
  ASSERT_NE(source, nullptr);
  // Reading through the FILE itself shows that opening left the position at byte 0, with nothing
  // consumed by an earlier look at the contents.
  EXPECT_EQ(std::fgetc(source->file), 7);
  EXPECT_EQ(std::fgetc(source->file), 8);
  ClosePictureFile(source);
}

// Both halves of the argument pair are tested: a null pointer with a size, and a valid pointer
// with size zero. Either one gives no source.
TEST(DecodeSource, MemorySourceNeedsBytes) {
  const uint8_t data[] = {1, 2};
  EXPECT_EQ(OpenPictureMemory(nullptr, 2), nullptr);
  EXPECT_EQ(OpenPictureMemory(data, 0), nullptr);
  PictureSource* source = OpenPictureMemory(data, sizeof data);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(std::fgetc(source->file), 1);
  EXPECT_EQ(std::fgetc(source->file), 2);
  EXPECT_EQ(std::fgetc(source->file), EOF);
  ClosePictureFile(source);
  // Closing null has to be harmless, since the refusal tests hand the result of a failed open
  // straight to it.
  ClosePictureFile(nullptr);
}

TEST(DecodeSource, EveryDecoderRefusesNoSource) {
  int w = 0, h = 0, bits = 0;
  EXPECT_FALSE(ReadJpegHeader(nullptr, &w, &h, &bits));
  // The shared Decoder pointer type lets one loop cover the five decoders; one whose signature
  // drifted would stop compiling here.
  for (Decoder decode : {DecodeJpeg, DecodeTiff, DecodePng, DecodeTga, DecodePcx}) {
    EXPECT_EQ(decode(nullptr, &w, &h), nullptr);
  }
}

// ---------------------------------------------------------------- JPEG

void SilentJpegMessage(j_common_ptr) {}

// One JPEG fixture. input describes the samples handed to the encoder and has to agree with
// components, while stored selects the colour space inside the file, which is how CMYK samples can
// end up as YCCK.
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

// A repeatable sample value that differs between neighbours and channels, so swapped channels or
// shifted rows show. The x * y term keeps one row from being a constant offset of another.
// Pattern(4, 3, 2) is 148 + 69 + 142 + 12 = 371, which wraps to 115.
uint8_t Pattern(int x, int y, int c) {
  return static_cast<uint8_t>((x * 37 + y * 23 + c * 71 + x * y) & 0xFF);
}

// Samples are interleaved by pixel, rows top first and without padding. With three components that
// is the layout of Picture::rgb, so the lossless tests use the result directly as the expected
// picture.
Bytes PatternSamples(int width, int height, int components) {
  Bytes s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) s.push_back(Pattern(x, y, c));
    }
  }
  return s;
}

// Compresses interleaved samples in memory. The standard error manager exits the process on a
// fatal error, so a setup must be one libjpeg accepts and samples must hold width * height *
// components bytes.
Bytes EncodeJpeg(const JpegSpec& setup, const Bytes& samples) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer makes libjpeg allocate and grow the output itself; ownership
  // passes to this function, which frees it below.
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = setup.width;
  c.image_height = setup.height;
  c.input_components = setup.components;
  c.in_color_space = setup.input;
  // The defaults depend on in_color_space, so that must be set first, and they overwrite the other
  // parameters, so every adjustment has to come after this call.
  jpeg_set_defaults(&c);
  if (setup.stored != JCS_UNKNOWN) jpeg_set_colorspace(&c, setup.stored);
  jpeg_set_quality(&c, setup.quality, TRUE);
  // The scan script is built from the components and colour space of the file, so it has to follow
  // jpeg_set_colorspace.
  if (setup.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  const size_t stride = static_cast<size_t>(setup.width) * setup.components;
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + c.next_scanline * stride);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  // buffer and size are final only after jpeg_finish_compress, which flushes the last bytes and
  // may follow reallocations.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  jpeg_destroy_compress(&c);
  return out;
}

// libjpeg's own decode with default parameters, as the reference.
struct JpegReference {
  int width = 0;
  int height = 0;
  int components = 0;
  Bytes samples;
};

// Meant for intact files: a fatal error would end the process through libjpeg's standard handler.
// Warnings are silenced. Colour output stays at libjpeg's defaults, which give gray as one sample,
// YCbCr as RGB, and both CMYK and YCCK as CMYK.
JpegReference ReferenceDecode(const Bytes& data) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  err.output_message = SilentJpegMessage;
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data.data(), data.size());
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  // The output size and component count are valid only once jpeg_start_decompress has run.
  JpegReference r{static_cast<int>(d.output_width), static_cast<int>(d.output_height), d.output_components, {}};
  Bytes row(static_cast<size_t>(r.width) * r.components);
  // libjpeg advances output_scanline as it delivers rows, so that counter ends the loop.
  while (d.output_scanline < d.output_height) {
    JSAMPROW p = row.data();
    jpeg_read_scanlines(&d, &p, 1);
    r.samples.insert(r.samples.end(), row.begin(), row.end());
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return r;
}

// Turns the reference samples into the RGB the decoder should give. Gray is repeated three times
// and RGB copied. Four components have each ink scaled by the fourth sample with truncating
// division: 200 with K 100 gives 20000 / 255 = 78. Anything but 1 or 3 components takes the
// four-sample path, so two-component files must not come here.
Bytes ToRgb(const JpegReference& r) {
  Bytes rgb;
  for (size_t i = 0; i < r.samples.size(); i += r.components) {
    const uint8_t* s = &r.samples[i];
    if (r.components == 1) {
      Append(&rgb, {s[0], s[0], s[0]});
    } else if (r.components == 3) {
      Append(&rgb, {s[0], s[1], s[2]});
    } else {
      Append(&rgb, {s[0] * s[3] / 255, s[1] * s[3] / 255, s[2] * s[3] / 255});
    }
  }
  return rgb;
}

// GoogleTest finds PrintTo through the argument's namespace and uses it in failure messages, which
// then show the case name instead of a dump of the struct.
void PrintTo(const JpegSpec& s, std::ostream* os) {
  *os << s.name;
}

// Shared by the tests that cut or patch a file. It is baseline, so its frame header carries marker
// 0xC0, and with libjpeg's default 4:2:0 sampling its 48 rows form three MCU rows of 16.
const JpegSpec kRgbJpeg{"rgb", 64, 48, 3, JCS_RGB, JCS_UNKNOWN, false, 75};

class DecodeJpegMatchesLibjpeg : public testing::TestWithParam<JpegSpec> {};

// Compares both entry points with libjpeg itself rather than with stored pixels, so the lossy
// result does not have to be written down and may vary between library builds.
TEST_P(DecodeJpegMatchesLibjpeg, SameBytesAsTheLibrarysOwnDecode) {
  const JpegSpec& setup = GetParam();
  const Bytes file = EncodeJpeg(setup, PatternSamples(setup.width, setup.height, setup.components));
  const JpegReference ref = ReferenceDecode(file);

  PictureSource* source = OpenPictureMemory(file.data(), file.size());
  int w = 0, h = 0, bits = 0;
  ASSERT_TRUE(ReadJpegHeader(source, &w, &h, &bits));
  // Header reading has consumed part of this source; the full decode below opens a fresh one from
  // the same bytes.
  ClosePictureFile(source);
  EXPECT_EQ(w, setup.width);
  EXPECT_EQ(h, setup.height);
  // Bits per pixel as stored in the file: 8 for gray, 24 for colour and 32 for CMYK or YCCK,
  // although the decoded picture has 24 in each case.
  EXPECT_EQ(bits, 8 * setup.components);

  const Picture p = DecodeBytes(DecodeJpeg, file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, setup.width);
  EXPECT_EQ(p.height, setup.height);
  EXPECT_EQ(p.rgb, ToRgb(ref));
}

// Sizes such as 17 x 9 leave partly filled MCUs at the right and bottom edges. The tall cases
// cross the limits of a band of rows: 41 gray rows are 16 + 16 + 9. The last argument turns the
// case name into the test name, so names must be unique and use only letters, digits and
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

// Checks the property itself, apart from the comparison with libjpeg: whatever the gray value
// turns out to be, the three channels must agree.
TEST(DecodeJpeg, GrayHasEqualChannels) {
  const JpegSpec setup{"gray", 8, 8, 1, JCS_GRAYSCALE, JCS_UNKNOWN, false, 90};
  const Picture p = DecodeBytes(DecodeJpeg, EncodeJpeg(setup, PatternSamples(8, 8, 1)));
  ASSERT_TRUE(p.ok);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Rgb c = p.At(x, y);
      EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << x << "," << y;
    }
  }
}

// With C, M and Y at 255 and K at 128, each channel becomes 255 * 128 / 255 = 128. Unlike the
// comparison through ToRgb, the expected number is written out, so a mistake shared by the helper
// and the decoder would show.
TEST(DecodeJpeg, CmykScalesEachInkByK) {
  const JpegSpec setup{"cmyk", 8, 8, 4, JCS_CMYK, JCS_UNKNOWN, false, 100};
  Bytes samples;
  // 64 equal pixels fill exactly one 8 x 8 block.
  for (int i = 0; i < 64; ++i) Append(&samples, {255, 255, 255, 128});
  const Bytes file = EncodeJpeg(setup, samples);
  // A flat block survives quality 100 exactly, so the delivered samples are known.
  const JpegReference ref = ReferenceDecode(file);
  ASSERT_EQ(ref.components, 4);
  // Asserts the premise first: if the encoder changed the samples, the test stops here and the
  // decoder is not blamed.
  ASSERT_EQ(Bytes(ref.samples.begin(), ref.samples.begin() + 4), (Bytes{255, 255, 255, 128}));
  const Picture p = DecodeBytes(DecodeJpeg, file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.At(0, 0), (Rgb{128, 128, 128}));
  EXPECT_EQ(p.At(7, 7), (Rgb{128, 128, 128}));
}

// An unsupported component count is not a decode failure. The header gave a usable size, so the
// caller receives a picture of that size with the rows left at zero.
TEST(DecodeJpeg, RowsThatCannotBeDeliveredStayBlack) {
  // Two components: neither gray, colour nor CMYK.
  const JpegSpec setup{"two", 8, 8, 2, JCS_UNKNOWN, JCS_UNKNOWN, false, 90};
  const Picture p = DecodeBytes(DecodeJpeg, EncodeJpeg(setup, PatternSamples(8, 8, 2)));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 8);
  EXPECT_EQ(p.rgb, Bytes(8 * 8 * 3, 0));
}

// Returns the offset of the 0xFF byte, or data.size() when there is no match, which callers have
// to check before indexing. It is a plain byte search that does not walk the segments, so it suits
// these small generated files. Writing the bound as i + 1 also covers empty data.
size_t FindMarker(const Bytes& data, uint8_t marker, size_t from = 0) {
  for (size_t i = from; i + 1 < data.size(); ++i) {
    if (data[i] == 0xFF && data[i + 1] == marker) return i;
  }
  return data.size();
}

TEST(DecodeJpeg, DataCutShortKeepsTheRowsBeforeTheCut) {
  const Bytes file = EncodeJpeg(kRgbJpeg, PatternSamples(kRgbJpeg.width, kRgbJpeg.height, 3));
  const Picture full = DecodeBytes(DecodeJpeg, file);
  ASSERT_TRUE(full.ok);
  // Three quarters of the bytes leave the header whole and end inside the compressed rows.
  const Picture cut = DecodeBytes(DecodeJpeg, Prefix(file, file.size() * 3 / 4));
  ASSERT_TRUE(cut.ok);
  // The size comes from the header, so a cut in the data must not shrink the picture.
  ASSERT_EQ(cut.width, full.width);
  ASSERT_EQ(cut.height, full.height);
  // The first MCU row lies before the cut; its last rows are smoothed with the
  // next one's chroma, so compare its first eight.
  const size_t rows = 8 * static_cast<size_t>(full.width) * 3;
  // Eight rows of 64 pixels are 1536 bytes. Nothing is asserted about the rows after the cut.
  EXPECT_EQ(Bytes(cut.rgb.begin(), cut.rgb.begin() + rows), Bytes(full.rgb.begin(), full.rgb.begin() + rows));
}

TEST(DecodeJpeg, ErrorInTheDataKeepsTheBuffer) {
  const JpegSpec setup{"progressive", 16, 16, 3, JCS_RGB, JCS_UNKNOWN, true, 80};
  Bytes file = EncodeJpeg(setup, PatternSamples(16, 16, 3));
  // Spoil the spectral range of the second scan: libjpeg stops with an error
  // while it reads the data, after the header was fine.
  const size_t second = FindMarker(file, 0xDA, FindMarker(file, 0xDA) + 2);
  ASSERT_LT(second, file.size());
  // A scan header is marker (2 bytes), length (2), component count (1), then two bytes per
  // component, then the start and end of the spectral range. With one component, as in this AC
  // scan, the start sits at 4 + 1 + 2 = 7 bytes from the marker.
  const size_t ss = second + 4 + 1 + 2 * file[second + 4];
  // Start 1 with end 0 is a range that ends before it begins, which libjpeg rejects as a fatal
  // error and not as a mere warning.
  file[ss] = 1;
  file[ss + 1] = 0;
  const Picture p = DecodeBytes(DecodeJpeg, file);
  // The picture buffer exists by the time the scan fails, so the decode still counts as
  // successful.
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 16);
  EXPECT_EQ(p.height, 16);
  // A progressive file is read whole before the first row comes out.
  EXPECT_EQ(p.rgb, Bytes(16 * 16 * 3, 0));
}

// Both the header reader and the decoder must refuse a file that ends before its first scan.
TEST(DecodeJpeg, HeaderDamageFails) {
  const Bytes file = EncodeJpeg(kRgbJpeg, PatternSamples(kRgbJpeg.width, kRgbJpeg.height, 3));
  const size_t sos = FindMarker(file, 0xDA);
  // The cuts fall inside the SOI marker, right after it, after the 18-byte JFIF segment that
  // follows it (2 + 18 = 20), and just before the first scan header, where the tables are complete
  // but no scan starts.
  for (size_t n : {size_t{1}, size_t{2}, size_t{20}, sos}) {
    const Bytes cut = Prefix(file, n);
    PictureSource* source = OpenPictureMemory(cut.data(), cut.size());
    int w = 0, h = 0, bits = 0;
    EXPECT_FALSE(ReadJpegHeader(source, &w, &h, &bits)) << n;
    ClosePictureFile(source);
    EXPECT_FALSE(DecodeBytes(DecodeJpeg, cut).ok) << n;
  }
  EXPECT_FALSE(DecodeBytes(DecodeJpeg, {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}).ok);
}

TEST(DecodeJpeg, DamagedFilesNeverCrash) {
  const JpegSpec small{"small", 16, 16, 3, JCS_RGB, JCS_UNKNOWN, false, 75};
  // Trying every third position keeps the number of decodes down. Both codings are damaged because
  // a progressive file is read whole before rows come out, while a baseline one delivers them as
  // it goes.
  ExpectCleanOnDamage(DecodeJpeg, EncodeJpeg(small, PatternSamples(16, 16, 3)), 16, 16, 3);
  const JpegSpec progressive{"progressive", 16, 16, 3, JCS_RGB, JCS_UNKNOWN, true, 75};
  ExpectCleanOnDamage(DecodeJpeg, EncodeJpeg(progressive, PatternSamples(16, 16, 3)), 16, 16, 3);
}

TEST(DecodeJpeg, SizeBeyondTheLimitIsRefused) {
  Bytes file = EncodeJpeg(kRgbJpeg, PatternSamples(kRgbJpeg.width, kRgbJpeg.height, 3));
  const size_t sof = FindMarker(file, 0xC0);
  ASSERT_LT(sof, file.size());
  // SOF0: marker, length, precision, height, width (big-endian).
  for (size_t at : {sof + 5, sof + 7}) {
    // 65000 is 253 * 256 + 232, so the bytes are 253 and 232. The value stays below libjpeg's own
    // maximum of 65500 per side, so the library accepts the header and the refusal is left to the
    // decoder.
    file[at] = 65000 >> 8;
    file[at + 1] = 65000 & 0xFF;
  }
  PictureSource* source = OpenPictureMemory(file.data(), file.size());
  int w = 0, h = 0, bits = 0;
  // The header reader reports the claimed size without judging it. The limit applies in the
  // decode, where 65000 x 65000 x 3 would be 12,675,000,000 bytes.
  EXPECT_TRUE(ReadJpegHeader(source, &w, &h, &bits));
  ClosePictureFile(source);
  EXPECT_EQ(w, 65000);
  EXPECT_FALSE(DecodeBytes(DecodeJpeg, file).ok);
}

// ---------------------------------------------------------------- PNG

struct PngSpec {
  // The defaults describe a 1 x 1 RGB picture with 8-bit samples; the optional members below write
  // no chunk unless they are set.
  int width = 1;
  int height = 1;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  Bytes rows;  // packed as PNG stores them, 16-bit samples big-endian
  bool interlaced = false;
  // Which member counts depends on the colour type: index for a palette, gray for gray types, and
  // red, green and blue otherwise.
  std::optional<png_color_16> background;
  std::optional<double> gamma;
  bool srgb = false;
  std::vector<png_color> palette;
  // One alpha value per palette entry. It may be shorter than the palette, and the entries beyond
  // its end are then opaque.
  Bytes transparency;
};

// libpng hands over the file in pieces through this callback. The pointer is the one given to
// png_set_write_fn, here the output vector, which must outlive the write struct.
void AppendToBytes(png_structp png, png_bytep data, png_size_t n) {
  Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Passed explicitly because libpng would otherwise install its default flush, which takes the user
// pointer for a FILE.
void NoFlush(png_structp) {}

// Writes a PNG into memory. No error handler or jump target is installed, so a libpng error would
// abort the test program; specs must therefore be valid. The setters merely record values in info,
// and png_write_info then emits the chunks in the order PNG requires.
Bytes EncodePng(const PngSpec& s) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToBytes, NoFlush);
  png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colorType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
  if (!s.transparency.empty()) {
    // Passes the alpha table alone, with no transparent colour, so transparency works for palette
    // pictures and not for gray or RGB ones.
    png_set_tRNS(png, info, s.transparency.data(), static_cast<int>(s.transparency.size()), nullptr);
  }
  if (s.background) png_set_bKGD(png, info, &*s.background);
  if (s.gamma) png_set_gAMA(png, info, *s.gamma);
  if (s.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  // Derived from the data so that packed depths work too: four 1-bit pixels in one row occupy a
  // single byte. rows must therefore hold a whole number of equally long rows.
  const size_t stride = s.rows.size() / s.height;
  std::vector<png_bytep> rows;
  for (int y = 0; y < s.height; ++y) rows.push_back(const_cast<png_bytep>(s.rows.data() + y * stride));
  // png_write_image performs the seven Adam7 passes itself when interlacing is on, so the same row
  // list serves both kinds of file.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

PngSpec Png(int width, int height, int colorType, int bitDepth, Bytes rows) {
  PngSpec s;
  s.width = width;
  s.height = height;
  s.colorType = colorType;
  s.bitDepth = bitDepth;
  s.rows = std::move(rows);
  return s;
}

png_color_16 RgbBackground(int r, int g, int b) {
  png_color_16 c{};
  c.red = static_cast<png_uint_16>(r), c.green = static_cast<png_uint_16>(g), c.blue = static_cast<png_uint_16>(b);
  return c;
}

// expected is compared with the whole pixel buffer, so it needs width * height * 3 bytes.
struct PngCase {
  const char* name;
  PngSpec setup;
  Bytes expected;  // the whole result, RGB
};

// Like the two helpers below, takes the spec by value and returns the changed copy, so shared
// specs such as kRgba stay as they are.
PngSpec WithBackground(PngSpec s, png_color_16 c) {
  s.background = c;
  return s;
}
PngSpec WithGamma(PngSpec s, double g) {
  s.gamma = g;
  return s;
}
PngSpec WithSrgb(PngSpec s) {
  s.srgb = true;
  return s;
}

// Includes 0 and 255, which a gamma curve leaves in place, so the gamma cases differ only in the
// three middle levels.
const PngSpec kGrayLevels = Png(5, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 64, 128, 192, 255});
// Alpha is 0, 255 and 0. These extremes need no mixing, so the background cases stay free of gamma
// rounding; partial alpha has its own test.
const PngSpec kRgba = Png(3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {10, 20, 30, 0, 10, 20, 30, 255, 200, 100, 0, 0});

// The alpha table covers two of the three entries: index 0 is transparent, index 1 opaque, and
// index 2, lying beyond the table, is opaque too.
PngSpec PaletteWithTransparency() {
  PngSpec s = Png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
  s.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  s.transparency = {0, 255};
  return s;
}

// Gamma cases follow exponent 1 / (file gamma * 2.9). With 0.45455 that is about 0.759, so level
// 64 becomes 255 * (64 / 255)^0.759, about 89. An sRGB chunk gives the same levels. A file gamma
// of 1 / 2.9 makes the exponent 1 and leaves the levels alone, as does a file with no gamma
// information.
std::vector<PngCase> PngCases() {
  png_color_16 paletteBackground{};
  // Entry 2 is blue, so the transparent first pixel comes out as 0, 0, 255 when this background is
  // present.
  paletteBackground.index = 2;
  png_color_16 grayBackground{};
  grayBackground.gray = 77;
  // Low depths are spread over the full range: 0x1B holds the 2-bit values 0, 1, 2, 3, which times
  // 85 give 0, 85, 170, 255, and 0x3C holds 3 and 12, which times 17 give 51 and 204. 16-bit
  // samples keep their high byte, so 0xABCD becomes 0xAB. Transparent pixels take the file's
  // background colour, or black without one.
  return {
      {"rgb8", Png(2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 200, 100, 50}), {10, 20, 30, 200, 100, 50}},
      {"gray1", Png(4, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}), {255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}},
      {"gray2", Png(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}), {0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}},
      {"gray4", Png(2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x3C}), {51, 51, 51, 204, 204, 204}},
      {"gray8", kGrayLevels, {0, 0, 0, 64, 64, 64, 128, 128, 128, 192, 192, 192, 255, 255, 255}},
      {"gray16", Png(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}), {0x12, 0x12, 0x12, 0xAB, 0xAB, 0xAB}},
      {"rgb16", Png(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), {0x12, 0x56, 0x9A}},
      {"rgba_over_black", kRgba, {0, 0, 0, 10, 20, 30, 0, 0, 0}},
      {"rgba_over_bkgd", WithBackground(kRgba, RgbBackground(40, 50, 60)), {40, 50, 60, 10, 20, 30, 40, 50, 60}},
      {"gray_alpha", Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 0, 100, 255}), {0, 0, 0, 100, 100, 100}},
      {"gray_alpha_bkgd",
       WithBackground(Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 0, 100, 255}), grayBackground),
       {77, 77, 77, 100, 100, 100}},
      {"palette_trns", PaletteWithTransparency(), {0, 0, 0, 0, 255, 0, 0, 0, 255}},
      {"palette_trns_bkgd",
       WithBackground(PaletteWithTransparency(), paletteBackground),
       {0, 0, 255, 0, 255, 0, 0, 0, 255}},
      {"gamma_045455",
       WithGamma(kGrayLevels, 0.45455),
       {0, 0, 0, 89, 89, 89, 151, 151, 151, 206, 206, 206, 255, 255, 255}},
      {"srgb", WithSrgb(kGrayLevels), {0, 0, 0, 89, 89, 89, 151, 151, 151, 206, 206, 206, 255, 255, 255}},
      {"gamma_of_the_screen",
       WithGamma(kGrayLevels, 1 / 2.9),
       {0, 0, 0, 64, 64, 64, 128, 128, 128, 192, 192, 192, 255, 255, 255}},
  };
}

void PrintTo(const PngCase& c, std::ostream* os) {
  *os << c.name;
}

class DecodePngCase : public testing::TestWithParam<PngCase> {};

TEST_P(DecodePngCase, GivesTheExpectedPixels) {
  const PngCase& c = GetParam();
  const Picture p = DecodeBytes(DecodePng, EncodePng(c.setup));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.setup.width);
  EXPECT_EQ(p.height, c.setup.height);
  EXPECT_EQ(p.rgb, c.expected);
}

INSTANTIATE_TEST_SUITE_P(DecodePng, DecodePngCase, testing::ValuesIn(PngCases()),
                         [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

TEST(DecodePng, HalfAlphaBlendsInLinearLight) {
  // With the gamma set, libpng composes in linear light: (200/255)^2.9 x 128/255
  // brought back with 1/2.9 is 157, not the 100 of a plain mix.
  const Picture p = DecodeBytes(DecodePng, EncodePng(Png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128})));
  ASSERT_TRUE(p.ok);
  // The factor (128/255)^(1/2.9) is about 0.79 for all three channels, and the exact numbers also
  // pin libpng's rounding. A plain mix over black would give 100, 50 and 25.
  EXPECT_EQ(p.At(0, 0), (Rgb{157, 80, 38}));
}

// 9 x 7 is not a multiple of Adam7's 8 x 8 tile, so the passes have uneven widths and heights. The
// plain picture is first compared with the source samples; otherwise two equally wrong results
// would pass.
TEST(DecodePng, InterlacedGivesTheSamePixels) {
  PngSpec plain = Png(9, 7, PNG_COLOR_TYPE_RGB, 8, PatternSamples(9, 7, 3));
  PngSpec interlaced = plain;
  interlaced.interlaced = true;
  const Picture a = DecodeBytes(DecodePng, EncodePng(plain));
  const Picture b = DecodeBytes(DecodePng, EncodePng(interlaced));
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.rgb, PatternSamples(9, 7, 3));
  EXPECT_EQ(b.rgb, a.rgb);
}

TEST(DecodePng, DamagedFilesFailCleanly) {
  const Bytes file = EncodePng(Png(9, 7, PNG_COLOR_TYPE_RGB, 8, PatternSamples(9, 7, 3)));
  // Step 1 tries every cut and flip from byte 1 on, which is affordable for so small a file.
  ExpectCleanOnDamage(DecodePng, file, 9, 7, 1);
  // Cut inside the image data: no partial PNG.
  EXPECT_FALSE(DecodeBytes(DecodePng, Prefix(file, file.size() / 2)).ok);
  // Half of the eight-byte signature is not enough to count as PNG.
  EXPECT_FALSE(DecodeBytes(DecodePng, {0x89, 'P', 'N', 'G'}).ok);
}

// Appends length, type, data and CRC with big-endian numbers. The length counts the data alone,
// while the CRC covers type and data, so an empty IEND still has a CRC over its four letters. type
// must point at four characters at least.
void AppendChunk(Bytes* file, const char* type, const Bytes& data) {
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  const uint32_t n = static_cast<uint32_t>(data.size());
  Append(file, {static_cast<int>(n >> 24), static_cast<int>((n >> 16) & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                static_cast<int>(n & 0xFF)});
  file->insert(file->end(), body.begin(), body.end());
  const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
  Append(file, {static_cast<int>((crc >> 24) & 0xFF), static_cast<int>((crc >> 16) & 0xFF),
                static_cast<int>((crc >> 8) & 0xFF), static_cast<int>(crc & 0xFF)});
}

TEST(DecodePng, SizeBeyondTheLimitIsRefused) {
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 70000 is 0x00011170, hence the bytes 0, 1, 0x11, 0x70 for either side. It is under libpng's
  // default limit of 1,000,000 per side, yet three bytes a pixel come to 14,700,000,000.
  const int side = 70000;
  const Bytes ihdr = {0,
                      static_cast<uint8_t>(side >> 16),
                      static_cast<uint8_t>((side >> 8) & 0xFF),
                      static_cast<uint8_t>(side & 0xFF),
                      0,
                      static_cast<uint8_t>(side >> 16),
                      static_cast<uint8_t>((side >> 8) & 0xFF),
                      static_cast<uint8_t>(side & 0xFF),
                      8,
                      2,
                      0,
                      0,
                      0};
  // AppendChunk supplies correct CRCs, so the header is not refused for a checksum before its size
  // is considered.
  AppendChunk(&file, "IHDR", ihdr);
  AppendChunk(&file, "IDAT", {0x78, 0x9C, 0x03, 0x00});
  AppendChunk(&file, "IEND", {});
  EXPECT_FALSE(DecodeBytes(DecodePng, file).ok);
}

// ---------------------------------------------------------------- TIFF

struct TiffSpec {
  const char* name;
  int width;
  int height;
  int samplesPerPixel;
  int bitsPerSample;
  int photometric;
  int compression;
  int extraSample;  // -1: none
  bool colourMap;
  Bytes data;      // contiguous rows
  Bytes expected;  // RGB result
};

// Writes the picture as one or two pages through libtiff and returns false if opening or a row
// fails. Tags belong to a page, so the loop sets them again for the second one.
bool WriteTiff(const std::string& path, const TiffSpec& s, bool secondPage) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  for (int page = 0; page < (secondPage ? 2 : 1); ++page) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samplesPerPixel);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bitsPerSample);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, s.compression);
    // Two rows per strip split the four-row pictures into two strips, so the decoder has to join
    // strips correctly.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2);
    if (s.extraSample >= 0) {
      // This tag is passed as a count and a pointer, so the value needs a 16-bit variable of its
      // own.
      const uint16_t extra = static_cast<uint16_t>(s.extraSample);
      TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint16_t> red(256), green(256), blue(256);
    if (s.colourMap) {
      for (int i = 0; i < 256; ++i) {
        // TIFF colour maps hold 16-bit values. Multiplying by 257 repeats the byte: 100 becomes
        // 0x6464 and 255 becomes 65535, so reducing to eight bits returns the original number.
        red[i] = static_cast<uint16_t>(i * 257);
        green[i] = static_cast<uint16_t>((255 - i) * 257);
        blue[i] = static_cast<uint16_t>((i / 2) * 257);
      }
      TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    // Bytes per row taken from the data, which also fits the 1-bit case, where five pixels share
    // one byte.
    const size_t stride = s.data.size() / s.height;
    // The second page is the first one inverted, so picking it would show.
    Bytes data = s.data;
    if (page == 1) {
      for (auto& b : data) b = static_cast<uint8_t>(~b);
    }
    for (int y = 0; y < s.height; ++y) {
      if (TIFFWriteScanline(tif, data.data() + y * stride, y, 0) < 0) {
        TIFFClose(tif);
        return false;
      }
    }
    // Finishes the current page; tags set afterwards belong to the next one.
    TIFFWriteDirectory(tif);
  }
  TIFFClose(tif);
  return true;
}

Bytes GrayToRgb(const Bytes& gray) {
  Bytes rgb;
  for (uint8_t g : gray) Append(&rgb, {g, g, g});
  return rgb;
}

std::vector<TiffSpec> TiffCases() {
  const Bytes rgb = PatternSamples(5, 4, 3);
  const Bytes gray = PatternSamples(5, 4, 1);
  Bytes paletteRgb;
  // Must mirror the colour map built in WriteTiff: index i maps to (i, 255 - i, i / 2), so 23
  // gives (23, 232, 11).
  for (uint8_t i : gray) Append(&paletteRgb, {i, 255 - i, i / 2});
  // 1-bit, white is zero: 10100 / 01011 per row.
  const Bytes bilevel = {0xA0, 0x58, 0xA0, 0x58};
  Bytes bilevelRgb;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The leftmost pixel is the highest bit. 0xA0 starts 10100, and since zero means white here,
      // the first row is black, white, black, white, white.
      const bool set = (bilevel[y] >> (7 - x)) & 1;
      const int v = set ? 0 : 255;
      Append(&bilevelRgb, {v, v, v});
    }
  }
  Bytes rgba;
  for (int i = 0; i < 20; ++i) {
    // Alpha is 255 throughout, so associated and unassociated alpha must both return the plain
    // colours.
    Append(&rgba, {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255});
  }
  // The compressed and uncompressed RGB cases share one expected picture, so a difference points
  // at the codec. DamagedFilesFailCleanly picks its LZW case by index from this list, so its order
  // matters.
  return {
      {"rgb", 5, 4, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, -1, false, rgb, rgb},
      {"rgb_lzw", 5, 4, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, -1, false, rgb, rgb},
      {"rgb_deflate", 5, 4, 3, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, -1, false, rgb, rgb},
      {"gray", 5, 4, 1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, -1, false, gray, GrayToRgb(gray)},
      {"bilevel", 5, 4, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE, -1, false, bilevel, bilevelRgb},
      {"palette", 5, 4, 1, 8, PHOTOMETRIC_PALETTE, COMPRESSION_LZW, -1, true, gray, paletteRgb},
      {"rgba_associated", 5, 4, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, EXTRASAMPLE_ASSOCALPHA, false, rgba, rgb},
      {"rgba_unassociated", 5, 4, 4, 8, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, EXTRASAMPLE_UNASSALPHA, false, rgba,
       rgb},
  };
}

void PrintTo(const TiffSpec& s, std::ostream* os) {
  *os << s.name;
}

class DecodeTiffCase : public testing::TestWithParam<TiffSpec> {};

// Reads the same two-page file through a file source and through memory. The second page is
// inverted, so decoding the wrong page would fail the pixel comparison.
TEST_P(DecodeTiffCase, FromFileAndFromMemory) {
  const TiffSpec& setup = GetParam();
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("picture.tif");
  ASSERT_TRUE(WriteTiff(path, setup, true));

  PictureSource* source = OpenPictureFile(path.c_str());
  ASSERT_NE(source, nullptr);
  const Picture fromFile = DecodeSource(DecodeTiff, source);
  ClosePictureFile(source);
  ASSERT_TRUE(fromFile.ok);
  EXPECT_EQ(fromFile.width, setup.width);
  EXPECT_EQ(fromFile.height, setup.height);
  EXPECT_EQ(fromFile.rgb, setup.expected);

  const Picture fromMemory = DecodeBytes(DecodeTiff, ReadWholeFile(path));
  ASSERT_TRUE(fromMemory.ok);
  EXPECT_EQ(fromMemory.rgb, setup.expected);
}

INSTANTIATE_TEST_SUITE_P(DecodeTiff, DecodeTiffCase, testing::ValuesIn(TiffCases()),
                         [](const testing::TestParamInfo<TiffSpec>& info) { return std::string(info.param.name); });

TEST(DecodeTiff, AlphaIsDroppedNotComposed) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("alpha.tif");
  // Associated alpha: the colour is stored premultiplied and comes out as is.
  const TiffSpec setup{"alpha",
                       2,
                       1,
                       4,
                       8,
                       PHOTOMETRIC_RGB,
                       COMPRESSION_NONE,
                       EXTRASAMPLE_ASSOCALPHA,
                       false,
                       {40, 50, 60, 0, 90, 80, 70, 128},
                       {}};
  ASSERT_TRUE(WriteTiff(path, setup, false));
  const Picture p = DecodeBytes(DecodeTiff, ReadWholeFile(path));
  ASSERT_TRUE(p.ok);
  // The first pixel has alpha 0 and still keeps 40, 50, 60. Dividing by alpha or laying the pixel
  // over a background would change these numbers.
  EXPECT_EQ(p.rgb, (Bytes{40, 50, 60, 90, 80, 70}));
}

TEST(DecodeTiff, DamagedFilesFailCleanly) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("damaged.tif");
  const TiffSpec setup = TiffCases()[1];  // LZW
  ASSERT_TRUE(WriteTiff(path, setup, false));
  const Bytes file = ReadWholeFile(path);
  ExpectCleanOnDamage(DecodeTiff, file, setup.width, setup.height, 1);
  // Stops after the first four bytes, before the offset of the directory.
  EXPECT_FALSE(DecodeBytes(DecodeTiff, {'I', 'I', 42, 0}).ok);
  EXPECT_FALSE(DecodeBytes(DecodeTiff, {'n', 'o', 't', ' ', 't', 'i', 'f', 'f'}).ok);
}

// A little-endian RGB TIFF with one strip at offset 200 of `stripBytes` bytes;
// the strip is there (zeros) only when `withStrip`.
Bytes RawTiff(uint32_t width, uint32_t height, uint32_t stripBytes, bool withStrip) {
  // Header with the directory at offset 8. Nine entries of 12 bytes, the count and the closing
  // offset end at 8 + 2 + 108 + 4 = 122, which leaves the strip offset of 200 clear of the
  // directory.
  Bytes f = {'I', 'I', 42, 0, 8, 0, 0, 0};
  // Triples of tag, field type and value, in ascending tag order as TIFF requires. Built by hand
  // because libtiff's writer would not readily produce a file whose size and strip length
  // contradict its contents.
  const std::vector<std::array<uint32_t, 3>> entries = {{256, 4, width}, {257, 4, height}, {258, 3, 8},
                                                        {259, 3, 1},     {262, 3, 2},      {273, 4, 200},
                                                        {277, 3, 3},     {278, 4, height}, {279, 4, stripBytes}};
  Append(&f, {static_cast<int>(entries.size()), 0});
  for (const auto& e : entries) {
    Append(&f, {static_cast<int>(e[0] & 0xFF), static_cast<int>(e[0] >> 8), static_cast<int>(e[1]), 0, 1, 0, 0, 0});
    // Values are written as four little-endian bytes. A 16-bit field uses the first two, which
    // hold the low half, so one loop serves both field types.
    for (int shift = 0; shift < 32; shift += 8) f.push_back(static_cast<uint8_t>((e[2] >> shift) & 0xFF));
  }
  Append(&f, {0, 0, 0, 0});
  if (withStrip) f.resize(200 + stripBytes, 0);
  return f;
}

TEST(DecodeTiff, SizeBeyondTheLimitIsRefused) {
  // A well-formed 4 x 4 file, whose 4 * 4 * 3 = 48 bytes are present, must load first; that shows
  // the refusals below are not caused by the handmade layout.
  const Picture small = DecodeBytes(DecodeTiff, RawTiff(4, 4, 48, true));
  ASSERT_TRUE(small.ok);
  EXPECT_EQ(small.rgb, Bytes(48, 0));
  EXPECT_FALSE(DecodeBytes(DecodeTiff, RawTiff(70000, 70000, 48, false)).ok);
  // The same small size with its strip lying past the end of the file is refused as well.
  EXPECT_FALSE(DecodeBytes(DecodeTiff, RawTiff(4, 4, 48, false)).ok);
}

// ---------------------------------------------------------------- TGA

struct TgaHeaderSpec {
  int type;
  int width;
  int height;
  int depth;
  // 0x20 in the descriptor marks rows stored top first; without it they are stored bottom first.
  int descriptor = 0;
  int idLength = 0;
  int mapType = 0;
  // Index that the first stored map entry stands for, so lower indices have no colour.
  int mapFirst = 0;
  int mapLength = 0;
  int mapBits = 0;
};

// Builds the 18-byte header and appends body as it stands. The body must list its parts in file
// order: id field, colour map, then pixels. Bytes 8 to 11 stay zero.
Bytes Tga(const TgaHeaderSpec& s, std::initializer_list<int> body) {
  Bytes f(18, 0);
  f[0] = static_cast<uint8_t>(s.idLength);
  f[1] = static_cast<uint8_t>(s.mapType);
  f[2] = static_cast<uint8_t>(s.type);
  PutLe16(&f, 3, s.mapFirst);
  PutLe16(&f, 5, s.mapLength);
  f[7] = static_cast<uint8_t>(s.mapBits);
  PutLe16(&f, 12, s.width);
  PutLe16(&f, 14, s.height);
  f[16] = static_cast<uint8_t>(s.depth);
  f[17] = static_cast<uint8_t>(s.descriptor);
  Append(&f, body);
  return f;
}

struct ImageCase {
  const char* name;
  Bytes file;
  int width;
  int height;
  Bytes expected;
};

void PrintTo(const ImageCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<ImageCase> TgaCases() {
  // A top-down 2 x 2 picture with a map of three 24-bit entries. The pixel indices end with 5,
  // which the map does not contain and which must come out black.
  const TgaHeaderSpec map3{1, 2, 2, 8, 0x20, 0, 1, 0, 3, 24};
  // Colours are stored blue first. Five-bit channels are shifted up by three, so 31 becomes 248,
  // and the top bit of a 16-bit pixel is ignored. A packet byte with its high bit set repeats one
  // pixel: 0x82 means (0x82 & 0x7F) + 1 = 3 copies, while 0x01 means two literal pixels. 0xFF asks
  // for 128 pixels and is cut at the picture's end. With mapFirst 2 and one entry, only index 2
  // has a colour.
  return {
      // Stored rows: first (10,20,30) (40,50,60), then (70,80,90) (1,2,3); bottom-up.
      {"rgb24_bottom_up",
       Tga({2, 2, 2, 24}, {30, 20, 10, 60, 50, 40, 90, 80, 70, 3, 2, 1}),
       2,
       2,
       {70, 80, 90, 1, 2, 3, 10, 20, 30, 40, 50, 60}},
      {"rgb24_top_down",
       Tga({2, 2, 2, 24, 0x20}, {30, 20, 10, 60, 50, 40, 90, 80, 70, 3, 2, 1}),
       2,
       2,
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3}},
      {"right_to_left_bit_ignored", Tga({2, 2, 1, 24, 0x30}, {30, 20, 10, 60, 50, 40}), 2, 1, {10, 20, 30, 40, 50, 60}},
      {"rgb32_alpha_ignored", Tga({2, 1, 1, 32}, {30, 20, 10, 0}), 1, 1, {10, 20, 30}},
      {"rgb16_white", Tga({2, 1, 1, 16}, {0xFF, 0xFF}), 1, 1, {248, 248, 248}},
      {"rgb15_channels",
       Tga({2, 3, 1, 15}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}),
       3,
       1,
       {248, 0, 0, 0, 248, 0, 0, 0, 248}},
      {"gray8", Tga({3, 2, 1, 8}, {7, 200}), 2, 1, {7, 7, 7, 200, 200, 200}},
      {"id_field_skipped", Tga({3, 1, 1, 8, 0, 3}, {1, 2, 3, 99}), 1, 1, {99, 99, 99}},
      {"mapped8_map24",
       Tga(map3, {30, 20, 10, 60, 50, 40, 90, 80, 70, 0, 1, 2, 5}),
       2,
       2,
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0}},
      {"mapped8_map16",
       Tga({1, 2, 1, 8, 0, 0, 1, 0, 2, 16}, {0xFF, 0x7F, 0x00, 0x7C, 1, 0}),
       2,
       1,
       {248, 0, 0, 248, 248, 248}},
      {"mapped16_index", Tga({1, 1, 1, 16, 0, 0, 1, 0, 2, 24}, {1, 2, 3, 4, 5, 6, 1, 0}), 1, 1, {6, 5, 4}},
      {"map_first_index_offsets",
       Tga({1, 3, 1, 8, 0, 0, 1, 2, 1, 24}, {30, 20, 10, 2, 0, 3}),
       3,
       1,
       {10, 20, 30, 0, 0, 0, 0, 0, 0}},
      {"truecolour_skips_its_map", Tga({2, 1, 1, 24, 0, 0, 1, 0, 2, 8}, {1, 2, 30, 20, 10}), 1, 1, {10, 20, 30}},
      // One repeat packet of 3 crossing the row end, then a raw packet of 1.
      {"rle24_run_across_rows",
       Tga({10, 2, 2, 24, 0x20}, {0x82, 30, 20, 10, 0x00, 3, 2, 1}),
       2,
       2,
       {10, 20, 30, 10, 20, 30, 10, 20, 30, 1, 2, 3}},
      {"rle32_raw_packet", Tga({10, 2, 1, 32, 0x20}, {0x01, 1, 2, 3, 9, 4, 5, 6, 9}), 2, 1, {3, 2, 1, 6, 5, 4}},
      {"rle_run_cut_at_image_end", Tga({11, 2, 1, 8}, {0xFF, 42}), 2, 1, {42, 42, 42, 42, 42, 42}},
      {"rle_gray", Tga({11, 3, 1, 8, 0x20}, {0x81, 5, 0x00, 9}), 3, 1, {5, 5, 5, 5, 5, 5, 9, 9, 9}},
      {"rle_mapped",
       Tga({9, 3, 1, 8, 0x20, 0, 1, 0, 2, 24}, {30, 20, 10, 60, 50, 40, 0x81, 1, 0x00, 0}),
       3,
       1,
       {40, 50, 60, 40, 50, 60, 10, 20, 30}},
      {"rle_gray_with_map_uses_it", Tga({11, 1, 1, 8, 0, 0, 1, 0, 1, 24}, {30, 20, 10, 0x80, 0}), 1, 1, {10, 20, 30}},
      {"rle16_bottom_up", Tga({10, 1, 2, 16}, {0x80, 0xFF, 0x7F, 0x80, 0x00, 0x00}), 1, 2, {0, 0, 0, 248, 248, 248}},
  };
}

class DecodeTgaCase : public testing::TestWithParam<ImageCase> {};

TEST_P(DecodeTgaCase, GivesTheExpectedPixels) {
  const ImageCase& c = GetParam();
  const Picture p = DecodeBytes(DecodeTga, c.file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.width);
  EXPECT_EQ(p.height, c.height);
  EXPECT_EQ(p.rgb, c.expected);
}

INSTANTIATE_TEST_SUITE_P(DecodeTga, DecodeTgaCase, testing::ValuesIn(TgaCases()),
                         [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

struct BadFile {
  const char* name;
  Bytes file;
};

void PrintTo(const BadFile& f, std::ostream* os) {
  *os << f.name;
}

std::vector<BadFile> BadTgaFiles() {
  // Most cases break one field or fall short by a countable amount: pixels_cut has 5 of 6 bytes,
  // map_cut 4 of the 12 its map needs, and rle_raw_cut announces four pixels, or 12 bytes, and
  // holds 6. In rle_claims_far_more a single packet covers 128 of 100,000,000 pixels.
  return {
      {"header_cut", Prefix(Tga({2, 1, 1, 24}, {}), 17)},
      {"type_0", Tga({0, 1, 1, 24}, {1, 2, 3})},
      {"type_4", Tga({4, 1, 1, 24}, {1, 2, 3})},
      {"type_32", Tga({32, 1, 1, 24}, {1, 2, 3})},
      {"depth_7", Tga({3, 1, 1, 7}, {1})},
      {"depth_12", Tga({3, 1, 1, 12}, {1, 2})},
      {"depth_33", Tga({2, 1, 1, 33}, {1, 2, 3, 4, 5})},
      {"width_0", Tga({2, 0, 1, 24}, {1, 2, 3})},
      {"height_0", Tga({2, 1, 0, 24}, {1, 2, 3})},
      {"id_cut", Tga({3, 1, 1, 8, 0, 9}, {1, 2})},
      {"map_cut", Tga({1, 1, 1, 8, 0, 0, 1, 0, 4, 24}, {1, 2, 3, 0})},
      {"map_entry_size_12", Tga({1, 1, 1, 8, 0, 0, 1, 0, 1, 12}, {1, 2, 0})},
      {"pixels_cut", Tga({2, 2, 1, 24}, {1, 2, 3, 4, 5})},
      {"rle_raw_cut", Tga({10, 4, 1, 24}, {0x03, 1, 2, 3, 4, 5, 6})},
      {"rle_packet_missing", Tga({11, 4, 1, 8}, {0x81, 5})},
      {"claims_far_more_than_it_holds", Tga({2, 10000, 10000, 24}, {1, 2, 3})},
      {"rle_claims_far_more", Tga({10, 10000, 10000, 24}, {0xFF, 1, 2, 3})},
      {"beyond_the_limit", Tga({2, 65535, 65535, 24}, {1, 2, 3})},
  };
}

class DecodeTgaBad : public testing::TestWithParam<BadFile> {};

TEST_P(DecodeTgaBad, Fails) {
  EXPECT_FALSE(DecodeBytes(DecodeTga, GetParam().file).ok);
}

INSTANTIATE_TEST_SUITE_P(DecodeTga, DecodeTgaBad, testing::ValuesIn(BadTgaFiles()),
                         [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// TGA gives no partial pictures, so losing even the last byte must fail. That holds only while no
// case carries spare bytes at its end, which a new entry in TgaCases has to respect.
TEST(DecodeTga, EveryShortenedFileFails) {
  for (const ImageCase& c : TgaCases()) {
    for (size_t n = 1; n < c.file.size(); ++n) {
      EXPECT_FALSE(DecodeBytes(DecodeTga, Prefix(c.file, n)).ok) << c.name << " cut at " << n;
    }
    ExpectCleanOnDamage(DecodeTga, c.file, c.width, c.height, 1);
  }
}

// ---------------------------------------------------------------- PCX

struct PcxHeaderSpec {
  // Depth is bitsPerPlane * planes. bytesPerLine counts one plane's row and may be smaller than
  // the width needs, which one of the cases uses on purpose.
  int version;
  int bitsPerPlane;
  int planes;
  int width;
  int height;
  int bytesPerLine;
  int xmin = 0;
  int ymin = 0;
};

Bytes PcxHeader(const PcxHeaderSpec& s) {
  Bytes f(128, 0);
  f[0] = 10;
  f[1] = static_cast<uint8_t>(s.version);
  f[2] = 1;
  f[3] = static_cast<uint8_t>(s.bitsPerPlane);
  PutLe16(&f, 4, s.xmin);
  PutLe16(&f, 6, s.ymin);
  // PCX stores the last column and row instead of a size, hence the minus one: origin 100 with
  // width 1 gives a maximum of 100.
  PutLe16(&f, 8, s.xmin + s.width - 1);
  PutLe16(&f, 10, s.ymin + s.height - 1);
  // A header palette that is never plain black and white: entry i = (16i, 255-16i, 3i).
  for (int i = 0; i < 16; ++i) {
    f[16 + 3 * i] = static_cast<uint8_t>(16 * i);
    f[17 + 3 * i] = static_cast<uint8_t>(255 - 16 * i);
    f[18 + 3 * i] = static_cast<uint8_t>(3 * i);
  }
  f[65] = static_cast<uint8_t>(s.planes);
  PutLe16(&f, 66, s.bytesPerLine);
  return f;
}

Bytes Pcx(const PcxHeaderSpec& s, std::initializer_list<int> data) {
  Bytes f = PcxHeader(s);
  Append(&f, data);
  return f;
}

// Repeats the palette formula of PcxHeader and has to change together with it. Colour 13 is (208,
// 47, 39).
Rgb HeaderColour(int i) {
  return {16 * i, 255 - 16 * i, 3 * i};
}

Bytes Colours(std::initializer_list<Rgb> colours) {
  Bytes b;
  for (const Rgb& c : colours) Append(&b, {c[0], c[1], c[2]});
  return b;
}

// A version-5 256-colour trailer: entry i = (i, 2i, 255 - i).
Bytes WithVgaPalette(Bytes f, int marker = 12) {
  // The marker and 256 entries of three bytes add 769 bytes at the very end of the file. Passing a
  // marker other than 12 leaves the entries in place but makes them no palette.
  f.push_back(static_cast<uint8_t>(marker));
  for (int i = 0; i < 256; ++i) Append(&f, {i, (2 * i) & 0xFF, 255 - i});
  return f;
}

std::vector<ImageCase> PcxCases() {
  const PcxHeaderSpec eight{5, 8, 1, 2, 2, 2};
  // Two bytes per line for a width of four, so the last two pixels of the row have no data.
  const PcxHeaderSpec wideEight{5, 8, 1, 4, 1, 2};
  // A byte with its two top bits set is a run whose low six bits are the count: 0xC2, 100 is two
  // times 100. A literal of 0xC0 or more therefore needs a run of one, as in 0xC1, 0xC8 for 200,
  // and 0xC0 is a run of zero that swallows its value. With eight 1-bit planes, plane n supplies
  // bit n: planes 0 and 7 set give 1 + 128 = 129. Without a palette, 8-bit values are gray.
  return {
      {"depth8_vga_palette", WithVgaPalette(Pcx(eight, {1, 2, 0xC2, 100})), 2, 2,
       Colours({{1, 2, 254}, {2, 4, 253}, {100, 200, 155}, {100, 200, 155}})},
      {"depth8_no_marker_gray", WithVgaPalette(Pcx(eight, {1, 2, 0xC2, 100}), 11), 2, 2,
       Colours({{1, 1, 1}, {2, 2, 2}, {100, 100, 100}, {100, 100, 100}})},
      {"depth8_version3_gray", WithVgaPalette(Pcx({3, 8, 1, 2, 2, 2}, {1, 2, 0xC2, 100})), 2, 2,
       Colours({{1, 1, 1}, {2, 2, 2}, {100, 100, 100}, {100, 100, 100}})},
      {"depth8_eight_bit_planes", Pcx({5, 1, 8, 2, 1, 1}, {0x80, 0x40, 0, 0, 0, 0, 0, 0x80}), 2, 1,
       Colours({{129, 129, 129}, {2, 2, 2}})},
      {"literal_escape_and_empty_run", Pcx({0, 8, 1, 2, 1, 2}, {0xC1, 0xC8, 0xC0, 0x05, 0x07}), 2, 1,
       Colours({{200, 200, 200}, {7, 7, 7}})},
      {"depth24_planes", Pcx({5, 8, 3, 2, 1, 2}, {10, 40, 20, 50, 30, 60}), 2, 1,
       Colours({{10, 20, 30}, {40, 50, 60}})},
      {"depth1_black_white", Pcx({2, 1, 1, 4, 1, 1}, {0xA0}), 4, 1,
       Colours({{255, 255, 255}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}})},
      {"depth4_packed", Pcx({2, 4, 1, 3, 1, 2}, {0x1F, 0x70}), 3, 1,
       Colours({HeaderColour(1), HeaderColour(15), HeaderColour(7)})},
      // Pixel 0: planes give bits 1,0,1,1 -> 13; pixel 1: 0,1,0,0 -> 2.
      {"depth4_four_planes", Pcx({2, 1, 4, 2, 1, 1}, {0x80, 0x40, 0x80, 0x80}), 2, 1,
       Colours({HeaderColour(13), HeaderColour(2)})},
      // The run of 5 is cut at the end of line 0; line 1 starts afresh.
      {"run_cut_at_line_end", Pcx({0, 8, 1, 2, 2, 2}, {0xC5, 9, 3, 4}), 2, 2,
       Colours({{9, 9, 9}, {9, 9, 9}, {3, 3, 3}, {4, 4, 4}})},
      {"line_shorter_than_width", Pcx(wideEight, {5, 6}), 4, 1, Colours({{5, 5, 5}, {6, 6, 6}, {0, 0, 0}, {0, 0, 0}})},
      {"depth2_black", Pcx({5, 2, 1, 2, 1, 1}, {0xFF}), 2, 1, Bytes(6, 0)},
      {"depth32_black", Pcx({5, 8, 4, 1, 1, 1}, {9, 9, 9, 9}), 1, 1, Bytes(3, 0)},
      {"short_file_black_rest", Pcx({5, 8, 3, 1, 2, 1}, {10, 20, 30}), 1, 2, Colours({{10, 20, 30}, {0, 0, 0}})},
      {"header_only", PcxHeader({5, 8, 3, 3, 2, 3}), 3, 2, Bytes(18, 0)},
      {"origin_not_zero", Pcx({5, 8, 3, 1, 1, 1, 100, 200}, {1, 2, 3}), 1, 1, Bytes{1, 2, 3}},
  };
}

class DecodePcxCase : public testing::TestWithParam<ImageCase> {};

TEST_P(DecodePcxCase, GivesTheExpectedPixels) {
  const ImageCase& c = GetParam();
  const Picture p = DecodeBytes(DecodePcx, c.file);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, c.width);
  EXPECT_EQ(p.height, c.height);
  EXPECT_EQ(p.rgb, c.expected);
}

INSTANTIATE_TEST_SUITE_P(DecodePcx, DecodePcxCase, testing::ValuesIn(PcxCases()),
                         [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

std::vector<BadFile> BadPcxFiles() {
  Bytes notPcx = Pcx({5, 8, 1, 1, 1, 1}, {0});
  // The first byte of a PCX file must be 10.
  notPcx[0] = 11;
  Bytes widthNegative = Pcx({5, 8, 1, 1, 1, 1}, {0});
  // A minimum of 5 with a maximum of 4 gives 4 - 5 + 1 = 0 columns, the smallest step into an
  // invalid size. The height case does the same for rows.
  PutLe16(&widthNegative, 4, 5);
  PutLe16(&widthNegative, 8, 4);
  Bytes heightNegative = Pcx({5, 8, 1, 1, 1, 1}, {0});
  PutLe16(&heightNegative, 6, 5);
  PutLe16(&heightNegative, 10, 4);
  // Versions 1 and 4 are refused, whereas the good cases use 0, 2, 3 and 5. A size of 65536 still
  // fits the header because 65535 is what gets stored; at three bytes a pixel it would need
  // 12,884,901,888 bytes.
  return {
      {"not_pcx", notPcx},
      {"version_1", Pcx({1, 8, 1, 1, 1, 1}, {0})},
      {"version_4", Pcx({4, 8, 1, 1, 1, 1}, {0})},
      {"xmax_below_xmin", widthNegative},
      {"ymax_below_ymin", heightNegative},
      {"beyond_the_limit", Pcx({5, 8, 3, 65536, 65536, 65535}, {0})},
  };
}

class DecodePcxBad : public testing::TestWithParam<BadFile> {};

TEST_P(DecodePcxBad, Fails) {
  EXPECT_FALSE(DecodeBytes(DecodePcx, GetParam().file).ok);
}

INSTANTIATE_TEST_SUITE_P(DecodePcx, DecodePcxBad, testing::ValuesIn(BadPcxFiles()),
                         [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The opposite of the TGA rule: a short PCX decodes, with missing data left black, and even a cut
// header is accepted. A cut that removes the palette at the end changes colours, so only the size
// is checked.
TEST(DecodePcx, ShortenedFilesStillDecode) {
  const Bytes file = WithVgaPalette(Pcx({5, 8, 1, 2, 2, 2}, {1, 2, 0xC2, 100}));
  for (size_t n = 1; n < file.size(); ++n) {
    const Picture p = DecodeBytes(DecodePcx, Prefix(file, n));
    ASSERT_TRUE(p.ok) << "cut at " << n;
    if (n < 128) continue;  // the size fields may be cut off too
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 2);
  }
  // 128 is the header length; for shorter cuts the helper does not compare the size.
  for (const ImageCase& c : PcxCases()) ExpectCleanOnDamage(DecodePcx, c.file, c.width, c.height, 1, 128);
}

TEST(DecodePcx, TinyFileClaimingManyRowsGivesBlackRows) {
  // 2000 lines of 3 x 2000 bytes from a file that holds one byte of data.
  const Picture p = DecodeBytes(DecodePcx, Pcx({5, 8, 3, 2000, 2000, 2000}, {0xC3, 77}));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.At(0, 0), (Rgb{77, 0, 0}));
  EXPECT_EQ(p.At(3, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(p.At(1999, 1999), (Rgb{0, 0, 0}));
}

// ---------------------------------------------------------------- files

TEST(DecodeFromFile, OwnFormatsReadThroughAFileSource) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  // Takes the first entry of each table, so reordering a table changes which picture is tested but
  // not the validity of the test.
  const std::vector<std::pair<Decoder, ImageCase>> cases = {{DecodeTga, TgaCases()[0]}, {DecodePcx, PcxCases()[0]}};
  for (const auto& [decode, c] : cases) {
    const std::string path = dir.File(c.name);
    ASSERT_TRUE(WriteFile(path, c.file));
    PictureSource* source = OpenPictureFile(path.c_str());
    ASSERT_NE(source, nullptr);
    const Picture p = DecodeSource(decode, source);
    ClosePictureFile(source);
    ASSERT_TRUE(p.ok) << c.name;
    EXPECT_EQ(p.rgb, c.expected) << c.name;
  }
}

}  // namespace

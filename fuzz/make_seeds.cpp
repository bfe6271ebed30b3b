// zorvik3-make-seeds FOLDER: writes the seed corpora of the fuzz targets into
// FOLDER/jpeg, png, tiff, tga, pcx, webp, gif, bmp, heic, avif, list, ini, save
// and remote.
// Every file is small and valid: one of each variant the decoders know, made
// through the tests' writers (tests/support: libjpeg, libpng, libtiff,
// libwebp, giflib, libheif, or byte by byte), and lists and settings files as
// the program and its users write them.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>
#include <tiffio.h>

#include "tests/support/bmp_bytes.h"
#include "tests/support/files.h"
#include "tests/support/gif_bytes.h"
#include "tests/support/heif_bytes.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/pcx_bytes.h"
#include "tests/support/png_bytes.h"
#include "tests/support/save_bytes.h"
#include "tests/support/tga_bytes.h"
#include "tests/support/tiff_file.h"
#include "tests/support/webp_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Set once in main before the first seed is written; Save and WriteTiff build their paths from it.
std::string g_root;
int g_written = 0;

void Save(const std::string& target, const std::string& name, const std::string& bytes) {
  const std::string dir = g_root + "/" + target;
  // The result is ignored because the folder is there already from the second file on. A folder
  // that could not be made shows up at once as a failed write below, which ends the program.
  mkdir(dir.c_str(), 0755);
  const std::string path = dir + "/" + name;
  if (!WriteBytes(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  ++g_written;
}

// Samples that differ from their neighbours, `channels` per pixel.
Bytes Samples(int w, int h, int channels) {
  Bytes b;
  // The sum is cut to a byte, so it wraps: pixel (3, 2), channel 1 gives 111 + 142 + 101 = 354,
  // stored as 98. The pattern is fixed, so a seed gets the same samples on each run.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) b.push_back(static_cast<uint8_t>(x * 37 + y * 71 + c * 101));
  return b;
}

// ---------------------------------------------------------------- JPEG

struct JpegSeed {
  const char* name;
  int w, h, components;
  // `in` is the colour space of the samples handed to the encoder, `file` the one stored. Where
  // they differ, as with RGB and YCbCr, the encoder converts.
  J_COLOR_SPACE in, file;
  bool progressive = false;
  int hSamp = 2, vSamp = 2;  // of the first component
  int restart = 0;
  bool arithmetic = false;
  bool optimize = false;
};

void WriteJpeg(const JpegSeed& s) {
  JpegLayout l;
  l.width = s.w, l.height = s.h, l.components = s.components;
  l.input = s.in, l.stored = s.file, l.quality = 80, l.progressive = s.progressive;
  // Subsampling is relative to the other components, so a gray picture keeps the layout's own
  // values instead of the 2 by 2 default of the seed.
  if (s.components > 1) l.lumaH = s.hSamp, l.lumaV = s.vSamp;
  l.restartInterval = static_cast<unsigned>(s.restart);
  l.arithmetic = s.arithmetic, l.optimize = s.optimize;
  // The samples are a temporary that lives until the whole statement ends, so the pointer from
  // data() holds for the duration of the encoding.
  Save("jpeg", std::string(s.name) + ".jpg", JpegBytes(l, Samples(s.w, s.h, s.components).data()));
}

void JpegSeeds() {
  // The trailing values are positional: progressive, the two sampling factors, restart interval,
  // arithmetic, optimize. To set a late one, the earlier ones must be written out, as in the
  // arithmetic seeds. Sampling 2, 2 is 4:2:0, 2, 1 is 4:2:2 and 1, 1 is 4:4:4. Sizes such as 17 by
  // 9 leave a partial 8 by 8 block at the right and bottom edges.
  const JpegSeed seeds[] = {
      {"gray", 16, 16, 1, JCS_GRAYSCALE, JCS_GRAYSCALE},
      {"gray_progressive", 13, 7, 1, JCS_GRAYSCALE, JCS_GRAYSCALE, true},
      {"rgb_420", 16, 16, 3, JCS_RGB, JCS_YCbCr},
      {"rgb_444", 17, 9, 3, JCS_RGB, JCS_YCbCr, false, 1, 1},
      {"rgb_422", 16, 8, 3, JCS_RGB, JCS_YCbCr, false, 2, 1},
      {"rgb_progressive", 23, 11, 3, JCS_RGB, JCS_YCbCr, true},
      {"rgb_restarts", 16, 16, 3, JCS_RGB, JCS_YCbCr, false, 2, 2, 1},
      {"rgb_arithmetic", 16, 16, 3, JCS_RGB, JCS_YCbCr, false, 2, 2, 0, true},
      {"rgb_progressive_arithmetic", 16, 16, 3, JCS_RGB, JCS_YCbCr, true, 2, 2, 0, true},
      {"rgb_optimized", 16, 16, 3, JCS_RGB, JCS_YCbCr, false, 2, 2, 0, false, true},
      {"rgb_untransformed", 8, 8, 3, JCS_RGB, JCS_RGB, false, 1, 1},
      {"rgb_1x1", 1, 1, 3, JCS_RGB, JCS_YCbCr},
      {"cmyk", 8, 8, 4, JCS_CMYK, JCS_CMYK, false, 1, 1},
      {"cmyk_progressive", 8, 8, 4, JCS_CMYK, JCS_CMYK, true, 1, 1},
      {"ycck", 8, 8, 4, JCS_CMYK, JCS_YCCK, false, 1, 1},
      {"four_unknown", 8, 8, 4, JCS_UNKNOWN, JCS_UNKNOWN, false, 1, 1},
  };
  for (const JpegSeed& s : seeds) WriteJpeg(s);
}

// ---------------------------------------------------------------- PNG

struct PngSeed {
  const char* name;
  int w, h, type, depth;
  bool interlaced = false;
  bool trns = false;
  bool bkgd = false;
  double gamma = 0;  // 0: no gAMA chunk
  bool srgb = false;
  bool text = false;
};

int Channels(int type) {
  switch (type) {
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    // Gray and palette pictures have one sample per pixel. A transparent colour set by `trns` adds
    // no channel to the rows.
    default:
      return 1;
  }
}

// Rows of samples packed at the seed's depth; palette indexes stay inside the
// palette of 2^depth entries.
std::string PngRows(const PngSeed& s) {
  const int channels = Channels(s.type);
  const size_t bits = static_cast<size_t>(s.w) * channels * s.depth;
  std::string rows;
  for (int y = 0; y < s.h; ++y) {
    // Rounded up to whole bytes: seven pixels of 4 bits are 28 bits and take 4 bytes. The unused
    // bits at the end stay 0.
    Bytes row((bits + 7) / 8, 0);
    for (int i = 0; i < s.w * channels; ++i) {
      const unsigned v = static_cast<unsigned>(i * 29 + y * 53 + i * y);
      if (s.depth == 16) {
        row[2 * i] = static_cast<uint8_t>(v);
        row[2 * i + 1] = static_cast<uint8_t>(v * 7);
      } else if (s.depth == 8) {
        row[i] = static_cast<uint8_t>(v);
      } else {
        // Masked to the depth, so that a sample cannot spill into its neighbour's bits and a
        // palette index stays below 2^depth.
        const unsigned sample = v & ((1u << s.depth) - 1);
        const size_t bit = static_cast<size_t>(i) * s.depth;
        // PNG puts the leftmost sample into the highest bits. At depth 2, sample 1 starts at bit 2
        // and is shifted by 8 - 2 - 2 = 4, right behind sample 0, which was shifted by 6.
        row[bit / 8] |= static_cast<uint8_t>(sample << (8 - s.depth - bit % 8));
      }
    }
    rows.append(row.begin(), row.end());
  }
  return rows;
}

PngLayout Layout(const PngSeed& s) {
  PngLayout l;
  l.width = s.w, l.height = s.h, l.colorType = s.type, l.bitDepth = s.depth, l.interlaced = s.interlaced;
  if (s.type == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < (1 << s.depth); ++i) l.palette.push_back({uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 11)});
  }
  if (s.trns && s.type == PNG_COLOR_TYPE_PALETTE) {
    // At most eight entries get an alpha value, fewer when the palette itself is smaller: depth 1
    // gives two. PNG treats palette entries beyond the list as opaque, so a large palette mixes
    // both kinds.
    for (int i = 0; i < 1 << (s.depth < 3 ? s.depth : 3); ++i) l.paletteAlpha.push_back(static_cast<char>(i * 40));
  } else if (s.trns) {
    // Gray and colour members are both filled, as libpng uses those that fit the colour type. Gray
    // 1 does occur in the 2-bit seed: the second sample of its first row is 29, which the mask
    // turns into 1.
    png_color_16 key{};
    key.gray = 1;
    key.red = 29, key.green = 58, key.blue = 87;
    l.transparent = key;
  }
  if (s.bkgd) {
    png_color_16 background{};
    // Index 1 exists in the smallest palette too, which has two entries at depth 1.
    background.index = 1;
    background.red = 200, background.green = 100, background.blue = 50, background.gray = 1;
    l.background = background;
  }
  if (s.gamma > 0) l.gamma = s.gamma;
  l.srgb = s.srgb;
  if (s.text) {
    l.texts = {{"Title", "Zorvik", false}, {"Comment", "Bilder aufdecken, Teil fuer Teil, Teil fuer Teil", true}};
  }
  return l;
}

void WritePng(const PngSeed& s) {
  // The layout and the rows come from the same seed, so the row length agrees with the width, type
  // and depth in the header.
  Save("png", std::string(s.name) + ".png", PngBytes(Layout(s), PngRows(s)));
}

void PngSeeds() {
  const int G = PNG_COLOR_TYPE_GRAY, RGB = PNG_COLOR_TYPE_RGB, P = PNG_COLOR_TYPE_PALETTE;
  const int GA = PNG_COLOR_TYPE_GRAY_ALPHA, RGBA = PNG_COLOR_TYPE_RGB_ALPHA;
  // After type and depth the values are positional: interlaced, trns, bkgd, gamma, srgb, text.
  // Seven pixels at depth 1, 2 or 4 end inside a byte. The interlaced seeds are 9 by 9 because the
  // Adam7 pattern repeats every 8 pixels, so a second repeat begins in both directions.
  const PngSeed seeds[] = {
      {"gray1", 7, 5, G, 1},
      {"gray2", 7, 5, G, 2},
      {"gray4", 7, 5, G, 4},
      {"gray8", 7, 5, G, 8},
      {"gray16", 7, 5, G, 16},
      {"rgb8", 7, 5, RGB, 8},
      {"rgb16", 7, 5, RGB, 16},
      {"palette1", 7, 5, P, 1},
      {"palette2", 7, 5, P, 2},
      {"palette4", 7, 5, P, 4},
      {"palette8", 7, 5, P, 8},
      {"gray_alpha8", 7, 5, GA, 8},
      {"gray_alpha16", 7, 5, GA, 16},
      {"rgba8", 7, 5, RGBA, 8},
      {"rgba16", 7, 5, RGBA, 16},
      {"rgb8_1x1", 1, 1, RGB, 8},
      {"gray1_interlaced", 9, 9, G, 1, true},
      {"rgb8_interlaced", 9, 9, RGB, 8, true},
      {"palette4_interlaced", 9, 9, P, 4, true},
      {"gray_alpha8_interlaced", 9, 9, GA, 8, true},
      {"rgba16_interlaced", 9, 9, RGBA, 16, true},
      {"gray2_trns", 7, 5, G, 2, false, true},
      {"gray8_trns", 7, 5, G, 8, false, true},
      {"rgb8_trns", 7, 5, RGB, 8, false, true},
      {"rgb16_trns", 7, 5, RGB, 16, false, true},
      {"palette8_trns", 7, 5, P, 8, false, true},
      {"rgba8_bkgd", 7, 5, RGBA, 8, false, false, true},
      {"palette4_bkgd", 7, 5, P, 4, false, false, true},
      {"gray16_bkgd", 7, 5, G, 16, false, false, true},
      {"gray_alpha8_bkgd", 7, 5, GA, 8, false, false, true},
      {"rgb8_gamma", 7, 5, RGB, 8, false, false, false, 0.45455},
      {"gray8_gamma_one", 7, 5, G, 8, false, false, false, 1.0},
      {"rgba8_gamma", 7, 5, RGBA, 8, false, false, false, 0.7},
      {"rgb8_srgb", 7, 5, RGB, 8, false, false, false, 0, true},
      {"palette8_everything", 9, 9, P, 8, true, true, true, 0.45455},
      {"rgb8_text", 7, 5, RGB, 8, false, false, false, 0, false, true},
  };
  for (const PngSeed& s : seeds) WritePng(s);
}

// ---------------------------------------------------------------- TIFF

struct TiffSeed {
  const char* name;
  // The defaults describe a plain 8-bit RGB file without compression, in one strip; a seed sets
  // just what differs from that.
  int w = 12, h = 9;
  int samples = 3, bits = 8;
  int photometric = PHOTOMETRIC_RGB;
  int compression = COMPRESSION_NONE;
  bool separate = false;
  int extra = -1;  // EXTRASAMPLE_* of a fourth sample, -1 for none
  int predictor = 0;
  int rowsPerStrip = 0;  // 0: all rows in one strip
  int tile = 0;          // tile side, 0 for strips
  bool bigEndian = false;
  bool twoPages = false;
};

TiffLayout Layout(const TiffSeed& s) {
  TiffLayout l;
  l.width = static_cast<uint32_t>(s.w), l.height = static_cast<uint32_t>(s.h);
  l.samples = static_cast<uint16_t>(s.samples), l.bits = static_cast<uint16_t>(s.bits);
  l.photometric = static_cast<uint16_t>(s.photometric), l.compression = static_cast<uint16_t>(s.compression);
  l.separatePlanes = s.separate, l.extraSample = s.extra, l.predictor = static_cast<uint16_t>(s.predictor);
  l.orientation = ORIENTATION_TOPLEFT;
  l.rowsPerStrip = static_cast<uint32_t>(s.rowsPerStrip), l.tile = static_cast<uint32_t>(s.tile);
  if (s.compression == COMPRESSION_JPEG) l.jpegQuality = 80;
  if (s.photometric == PHOTOMETRIC_PALETTE) {
    // A TIFF colour map holds the red values of the entries, then the green, then the blue, as
    // 16-bit numbers. Multiplying by 257 stretches a byte to that range: 255 becomes 65535. The
    // order of the three loops therefore matters.
    const int n = 1 << s.bits;
    for (int i = 0; i < n; ++i) l.colourMap.push_back(static_cast<uint16_t>(i * 257));
    for (int i = 0; i < n; ++i) l.colourMap.push_back(static_cast<uint16_t>((255 - i) * 257));
    for (int i = 0; i < n; ++i) l.colourMap.push_back(static_cast<uint16_t>((i * 7 & 255) * 257));
  }
  return l;
}

// The second page of a two-page file is smaller.
void WriteTiff(const TiffSeed& s) {
  // libtiff writes to a path here instead of handing back bytes, so this does not go through Save
  // and makes the folder, checks for failure and counts the file itself.
  const std::string dir = g_root + "/tiff";
  mkdir(dir.c_str(), 0755);
  const std::string path = dir + "/" + s.name + ".tif";
  std::vector<TiffLayout> pages = {Layout(s)};
  if (s.twoPages) {
    TiffSeed second = s;
    second.w = 3, second.h = 2;
    pages.push_back(Layout(second));
  }
  const auto fill = [&pages](int page, uint16_t plane, uint32_t y, uint8_t* row) {
    const TiffLayout& l = pages[static_cast<size_t>(page)];
    // With separate planes a row holds one sample per pixel, otherwise all samples of it. For the
    // default 12 pixels of 8-bit RGB that is 12 bytes or 36; a bilevel row of 12 bits rounds up to
    // 2. Writing more than this would run past the row.
    const size_t bytes = (static_cast<size_t>(l.width) * (l.separatePlanes ? 1 : l.samples) * l.bits + 7) / 8;
    for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(i * 13 + y * 31 + plane * 67);
  };
  if (!WriteTiff(path, pages, fill, s.bigEndian)) {
    std::fprintf(stderr, "libtiff failed on %s\n", s.name);
    std::exit(1);
  }
  ++g_written;
}

// Starts from the defaults, so assigning its result to `s` in TiffSeeds also clears what the seed
// before had set.
TiffSeed Tiff(const char* name) {
  TiffSeed s;
  s.name = name;
  return s;
}

void TiffSeeds() {
  std::vector<TiffSeed> seeds;
  auto add = [&seeds](TiffSeed s) { seeds.push_back(s); };
  add(Tiff("rgb8"));
  TiffSeed s = Tiff("rgb8_planes");
  s.separate = true;
  add(s);
  s = Tiff("rgb8_lzw_predictor");
  s.compression = COMPRESSION_LZW, s.predictor = 2;
  add(s);
  s = Tiff("rgb8_deflate");
  s.compression = COMPRESSION_ADOBE_DEFLATE;
  add(s);
  s = Tiff("rgb8_packbits");
  s.compression = COMPRESSION_PACKBITS;
  add(s);
  s = Tiff("rgb8_jpeg");
  s.w = 16, s.h = 16, s.compression = COMPRESSION_JPEG;
  add(s);
  s = Tiff("ycbcr_jpeg");
  s.w = 16, s.h = 16, s.compression = COMPRESSION_JPEG, s.photometric = PHOTOMETRIC_YCBCR;
  add(s);
  s = Tiff("rgb16");
  s.bits = 16;
  add(s);
  s = Tiff("rgba8_unassociated");
  s.samples = 4, s.extra = EXTRASAMPLE_UNASSALPHA;
  add(s);
  s = Tiff("rgba8_associated_lzw");
  s.samples = 4, s.extra = EXTRASAMPLE_ASSOCALPHA, s.compression = COMPRESSION_LZW;
  add(s);
  s = Tiff("gray8");
  s.samples = 1, s.photometric = PHOTOMETRIC_MINISBLACK;
  add(s);
  s = Tiff("gray16_deflate");
  s.samples = 1, s.bits = 16, s.photometric = PHOTOMETRIC_MINISBLACK, s.compression = COMPRESSION_ADOBE_DEFLATE;
  add(s);
  s = Tiff("gray4_white_is_zero");
  s.samples = 1, s.bits = 4, s.photometric = PHOTOMETRIC_MINISWHITE;
  add(s);
  s = Tiff("gray_alpha8");
  s.samples = 2, s.photometric = PHOTOMETRIC_MINISBLACK, s.extra = EXTRASAMPLE_UNASSALPHA;
  add(s);
  s = Tiff("bilevel");
  s.samples = 1, s.bits = 1, s.photometric = PHOTOMETRIC_MINISBLACK;
  add(s);
  s = Tiff("bilevel_g4");
  s.samples = 1, s.bits = 1, s.photometric = PHOTOMETRIC_MINISWHITE, s.compression = COMPRESSION_CCITTFAX4;
  add(s);
  s = Tiff("palette8");
  s.samples = 1, s.photometric = PHOTOMETRIC_PALETTE;
  add(s);
  s = Tiff("palette4_lzw");
  s.samples = 1, s.bits = 4, s.photometric = PHOTOMETRIC_PALETTE, s.compression = COMPRESSION_LZW;
  add(s);
  s = Tiff("cmyk8");
  // The fourth sample is the black ink, not an extra one, so `extra` stays at -1 here, unlike in
  // the RGBA seeds.
  s.samples = 4, s.photometric = PHOTOMETRIC_SEPARATED;
  add(s);
  s = Tiff("rgb8_strips");
  // Nine rows in strips of two make five strips, the last with a single row.
  s.rowsPerStrip = 2;
  add(s);
  s = Tiff("rgb8_tiled");
  // The picture is smaller than its one tile, which leaves 2 columns and 12 rows of padding that a
  // reader has to cut off.
  s.w = 30, s.h = 20, s.tile = 32;
  add(s);
  s = Tiff("rgb8_big_endian");
  s.bigEndian = true;
  add(s);
  s = Tiff("rgb8_two_pages");
  s.twoPages = true;
  add(s);
  for (const TiffSeed& seed : seeds) WriteTiff(seed);
}

// ---------------------------------------------------------------- TGA

struct TgaSeed {
  const char* name;
  int type, w, h, depth;
  int descriptor = 0;
  int idLength = 0;
  int mapLength = 0, mapBits = 0;  // a colour map when mapLength > 0
};

// Pixel values of `bytes` bytes each; indexes stay inside a map of `limit` entries.
Bytes TgaValues(int count, int bytes, int limit) {
  Bytes v;
  for (int i = 0; i < count; ++i) {
    const unsigned value = static_cast<unsigned>((i / 3) * 37 + i % 3);  // runs of three equal pixels
    // With a limit, the first byte is the value modulo that limit: 37 in a map of 16 entries gives
    // index 5. A limit of 0 leaves the bytes free to take whatever the product gives, cut to 8
    // bits.
    for (int k = 0; k < bytes; ++k)
      v.push_back(static_cast<uint8_t>(k == 0 && limit ? value % limit : value * (k + 3)));
  }
  return v;
}

// Packets of repeats where pixels repeat and raw packets elsewhere, running on
// across row ends.
Bytes RunLength(const Bytes& values, int bytes) {
  Bytes out;
  const size_t count = values.size() / bytes;
  auto same = [&](size_t a, size_t b) { return std::memcmp(&values[a * bytes], &values[b * bytes], bytes) == 0; };
  for (size_t i = 0; i < count;) {
    size_t run = 1;
    while (i + run < count && run < 128 && same(i, i + run)) ++run;
    if (run > 1) {
      // The top bit marks a repeat and the other seven hold the count less one, which is why a run
      // stops at 128. Five equal pixels become 0x84 followed by the pixel once.
      out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
      out.insert(out.end(), values.begin() + i * bytes, values.begin() + (i + 1) * bytes);
      i += run;
      continue;
    }
    // A raw packet ends before a pixel that equals its successor, so that the pair can start a
    // repeat. For A B C C this gives 0x01 A B, then 0x81 C.
    size_t raw = 1;
    while (i + raw < count && raw < 128 && !(i + raw + 1 < count && same(i + raw, i + raw + 1))) ++raw;
    out.push_back(static_cast<uint8_t>(raw - 1));
    out.insert(out.end(), values.begin() + i * bytes, values.begin() + (i + raw) * bytes);
    i += raw;
  }
  return out;
}

void WriteTga(const TgaSeed& s) {
  TgaLayout l;
  l.type = s.type, l.width = s.w, l.height = s.h, l.depth = s.depth, l.descriptor = s.descriptor;
  l.idLength = s.idLength, l.mapType = s.mapLength > 0 ? 1 : 0, l.mapLength = s.mapLength, l.mapBits = s.mapBits;
  std::string b = TgaHeader(l);
  // The order is fixed by the format: header, id text, colour map, pixels. An id length of 5 gives
  // "abcde"; a length of 0 adds nothing.
  for (int i = 0; i < s.idLength; ++i) b += static_cast<char>('a' + i);
  // Entries take whole bytes, so 15 bits need 2, as do 16. Pixels are rounded up in the same way
  // below.
  const int mapBytes = (s.mapBits + 7) / 8;
  const Bytes map = TgaValues(s.mapLength, mapBytes, 0);
  b.append(map.begin(), map.end());
  const int bytes = (s.depth + 7) / 8;
  const bool indexed = s.type == 1 || s.type == 9;
  const Bytes values = TgaValues(s.w * s.h, bytes, indexed && s.depth == 8 ? s.mapLength : 0);
  const Bytes data = s.type >= 9 ? RunLength(values, bytes) : values;
  b.append(data.begin(), data.end());
  Save("tga", std::string(s.name) + ".tga", b);
}

void TgaSeeds() {
  // The last seed has 150 * 2 = 300 pixels, more than the 128 one packet can hold, so RunLength
  // has to split them into at least three packets.
  const TgaSeed seeds[] = {
      {"mapped8_map24", 1, 7, 5, 8, 0, 0, 16, 24},
      {"mapped8_map16_top", 1, 7, 5, 8, 0x20, 0, 16, 16},
      {"mapped8_map15", 1, 7, 5, 8, 0, 0, 16, 15},
      {"mapped8_map32_id", 1, 7, 5, 8, 0, 5, 16, 32},
      {"mapped16_map24", 1, 4, 3, 16, 0, 0, 40, 24},
      {"true15", 2, 7, 5, 15},
      {"true16_top", 2, 7, 5, 16, 0x20},
      {"true24", 2, 7, 5, 24},
      {"true24_top_id", 2, 7, 5, 24, 0x20, 3},
      {"true32", 2, 7, 5, 32, 0x28},
      {"true24_unused_map", 2, 7, 5, 24, 0, 0, 4, 24},
      {"gray8", 3, 7, 5, 8},
      {"gray8_top", 3, 7, 5, 8, 0x20},
      {"rle_mapped8_map24", 9, 7, 5, 8, 0, 0, 16, 24},
      {"rle_true16", 10, 7, 5, 16},
      {"rle_true24", 10, 7, 5, 24},
      {"rle_true24_top", 10, 9, 4, 24, 0x20},
      {"rle_true32", 10, 7, 5, 32},
      {"rle_gray8", 11, 7, 5, 8},
      {"rle_long_runs", 10, 150, 2, 24},
  };
  for (const TgaSeed& s : seeds) WriteTga(s);
}

// ---------------------------------------------------------------- PCX

struct PcxSeed {
  const char* name;
  int version, bitsPerPlane, planes, w, h;
  int bytesPerLine = 0;  // 0: the least that holds a row
  bool vgaPalette = false;
  int xmin = 0, ymin = 0;
};

void WritePcx(const PcxSeed& s) {
  PcxLayout l;
  l.version = s.version, l.bitsPerPlane = s.bitsPerPlane, l.planes = s.planes, l.width = s.w, l.height = s.h;
  l.bytesPerLine = s.bytesPerLine, l.xmin = s.xmin, l.ymin = s.ymin, l.paletteInfo = 1;
  for (int i = 0; i < 48; ++i) l.headerPalette.push_back(static_cast<char>(i * 17));
  std::string b = PcxHeader(l);
  // The rows must be as long as the header says. Without a given length, 21 pixels of 1 bit take 3
  // bytes; the seed with an even line sets 10 for its 9 pixels, which leaves one byte of padding
  // to skip.
  const int perLine = s.bytesPerLine ? s.bytesPerLine : (s.w * s.bitsPerPlane + 7) / 8;
  for (int y = 0; y < s.h; ++y) {
    // One line holds its planes one after the other: three planes of 9 bytes make 27.
    std::string line(static_cast<size_t>(perLine) * s.planes, '\0');
    // Halving the index makes the bytes come in pairs, 0 0 41 41 in the first row, so the
    // run-length coder has repeats to pack.
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<char>((i / 2) * 41 + y * 3);
    // Packed line by line, so no run crosses from one row into the next.
    b += PcxRunLength(line);
  }
  if (s.vgaPalette) {
    std::string rgb;
    for (int i = 0; i < 256; ++i) rgb += {char(i), char(255 - i), char(i * 5)};
    b += PcxVgaPalette(rgb);
  }
  Save("pcx", std::string(s.name) + ".pcx", b);
}

void PcxSeeds() {
  const PcxSeed seeds[] = {
      {"depth8_vga_palette", 5, 8, 1, 9, 5, 0, true},
      {"depth8_gray", 3, 8, 1, 9, 5},
      {"depth8_even_line", 5, 8, 1, 9, 5, 10, true},
      {"depth24", 5, 8, 3, 9, 5},
      {"depth1", 2, 1, 1, 21, 4},
      {"depth4_packed", 2, 4, 1, 9, 5},
      {"depth4_planes", 2, 1, 4, 9, 5},
      {"depth8_planes", 5, 1, 8, 9, 3},
      {"depth2_black", 5, 2, 1, 9, 5},
      {"version0", 0, 8, 1, 9, 5},
      {"origin_moved", 5, 8, 3, 4, 3, 0, false, 100, 50},
  };
  for (const PcxSeed& s : seeds) WritePcx(s);
}

// ---------------------------------------------------------------- WebP

void WebpSeeds() {
  const Bytes rgb = Samples(13, 9, 3), rgba = Samples(13, 9, 4);
  const auto save = [](const char* name, const std::string& bytes) {
    Save("webp", std::string(name) + ".webp", bytes);
  };
  // A quality of -1 asks for lossless, 75 for lossy. The flag before it must match the samples:
  // true goes with the four-channel ones.
  save("lossless", WebpBytes(rgb.data(), 13, 9, false, -1));
  save("lossless_alpha", WebpBytes(rgba.data(), 13, 9, true, -1));
  save("lossy", WebpBytes(rgb.data(), 13, 9, false, 75));
  save("lossy_alpha", WebpBytes(rgba.data(), 13, 9, true, 75));
  save("lossy_1x1", WebpBytes(rgb.data(), 1, 1, false, 75));
}

// ---------------------------------------------------------------- GIF

GifFrame SeedFrame(int left, int top, int w, int h, int colours) {
  GifFrame f;
  f.left = left, f.top = top, f.width = w, f.height = h;
  // The remainder keeps an index inside the colour map. With 16 colours, pixel 10 gives 3 * 5 + 3
  // = 18, stored as 2.
  for (int i = 0; i < w * h; ++i) f.indexes.push_back(static_cast<uint8_t>((i / 3 * 5 + i % 7) % colours));
  return f;
}

void GifSeeds() {
  const auto save = [](const char* name, int w, int h, int colours, std::vector<GifFrame> frames) {
    GifFile f;
    f.width = w, f.height = h, f.frames = std::move(frames);
    // Zero colours mean no global map; the frame then has to bring its own, as the local_map seed
    // does.
    if (colours > 0) f.globalRgb = Samples(colours, 1, 3);
    const std::string bytes = GifBytes(f);
    if (bytes.empty()) {
      std::fprintf(stderr, "giflib failed on %s\n", name);
      std::exit(1);
    }
    Save("gif", std::string(name) + ".gif", bytes);
  };
  save("global_map", 9, 7, 16, {SeedFrame(0, 0, 9, 7, 16)});
  save("two_colours", 9, 7, 2, {SeedFrame(0, 0, 9, 7, 2)});
  GifFrame local = SeedFrame(0, 0, 9, 7, 8);
  local.localRgb = Samples(8, 1, 3);
  save("local_map", 9, 7, 0, {local});
  // Thirteen rows give each of GIF's four interlace passes something to carry: rows 0 and 8, then
  // 4 and 12, then 2, 6 and 10, then the odd ones.
  GifFrame interlaced = SeedFrame(0, 0, 7, 13, 16);
  interlaced.interlaced = true;
  save("interlaced", 7, 13, 16, {interlaced});
  GifFrame transparent = SeedFrame(0, 0, 9, 7, 4);
  transparent.transparent = 1;
  save("transparent", 9, 7, 4, {transparent});
  // The frame ends at column 8 and row 6 of a 12 by 10 screen, so a border without pixels is left
  // on all four sides.
  save("frame_on_larger_screen", 12, 10, 16, {SeedFrame(3, 2, 5, 4, 16)});
  save("two_frames", 9, 7, 16, {SeedFrame(0, 0, 9, 7, 16), SeedFrame(2, 2, 3, 3, 16)});
}

// ---------------------------------------------------------------- BMP

void BmpSeeds() {
  const auto indexed = [](int bits, int w, int h) {
    BmpPicture p;
    p.width = w, p.height = h;
    // One row of three-channel samples serves as the palette, with 2^bits colours. The indexes
    // below are reduced by the same number and so stay inside it.
    p.paletteRgb = Samples(1 << bits, 1, 3);
    for (int i = 0; i < w * h; ++i) p.indexes.push_back(static_cast<uint8_t>((i / 4 + i % 3) % (1 << bits)));
    return p;
  };
  BmpPicture colour;
  // Seven pixels of 24 bits are 21 bytes, which BMP pads to 24, so these rows exercise the
  // padding.
  colour.width = 7, colour.height = 5, colour.rgba = Samples(7, 5, 4);
  const auto layout = [](int bits, uint32_t compression, uint32_t header, bool topDown) {
    BmpLayout l;
    l.bits = bits, l.compression = compression, l.headerBytes = header, l.topDown = topDown;
    return l;
  };
  const auto masked = [&layout](int bits, uint32_t compression, uint32_t header, uint32_t r, uint32_t g, uint32_t b,
                                uint32_t a) {
    BmpLayout l = layout(bits, compression, header, false);
    // Red, green, blue, alpha, in that order. For the 565 seed 0xF800 takes the upper five bits,
    // 0x07E0 the middle six and 0x001F the lower five; its alpha mask of 0 means there is none.
    // The last seed has red and blue in swapped places compared with the one before.
    l.masks[0] = r, l.masks[1] = g, l.masks[2] = b, l.masks[3] = a;
    return l;
  };
  const struct {
    const char* name;
    BmpLayout layout;
    BmpPicture picture;
  } seeds[] = {
      {"indexed1", layout(1, 0, 40, false), indexed(1, 13, 5)},
      {"indexed4", layout(4, 0, 40, false), indexed(4, 11, 5)},
      {"indexed8_top_down", layout(8, 0, 40, true), indexed(8, 9, 5)},
      {"indexed8_os2", layout(8, 0, 12, false), indexed(8, 9, 5)},
      {"rle8", layout(8, 1, 40, false), indexed(8, 21, 5)},
      {"rle4", layout(4, 2, 40, false), indexed(4, 21, 5)},
      {"rgb24", layout(24, 0, 40, false), colour},
      {"rgb24_top_down_v5", layout(24, 0, 124, true), colour},
      {"rgb16", layout(16, 0, 40, false), colour},
      {"rgb32", layout(32, 0, 40, false), colour},
      {"bitfields16_565", masked(16, 3, 40, 0xF800, 0x07E0, 0x001F, 0), colour},
      {"bitfields32_v5_alpha", masked(32, 3, 124, 0xFF0000, 0xFF00, 0xFF, 0xFF000000), colour},
      {"alpha_bitfields32", masked(32, 6, 40, 0xFF, 0xFF00, 0xFF0000, 0xFF000000), colour},
  };
  for (const auto& seed : seeds) {
    const std::string bytes = BmpBytes(seed.layout, seed.picture);
    Save("bmp", std::string(seed.name) + ".bmp", bytes);
  }
}

// ---------------------------------------------------------------- HEIC and AVIF

void HeifSeeds(const char* target, heif_compression_format format) {
  const struct {
    const char* name;
    int w, h;
    bool alpha;
    heif_orientation orientation;
  } seeds[] = {
      {"plain", 32, 24, false, heif_orientation_normal},
      {"odd_size", 19, 11, false, heif_orientation_normal},
      {"alpha", 32, 24, true, heif_orientation_normal},
      {"rotated", 32, 24, false, heif_orientation_rotate_90_cw},
      {"mirrored", 32, 24, false, heif_orientation_flip_vertically},
  };
  for (const auto& seed : seeds) {
    HeifSetup s;
    s.format = format, s.width = seed.w, s.height = seed.h, s.alpha = seed.alpha, s.orientation = seed.orientation;
    s.quality = 50;
    // The channel count must follow the alpha flag given to the encoder, since both describe the
    // same buffer.
    const std::string bytes = HeifBytes(s, Samples(seed.w, seed.h, seed.alpha ? 4 : 3).data());
    // An empty result means the encoder failed. Stopping here keeps a corpus from ending up short
    // without notice.
    if (bytes.empty()) {
      std::fprintf(stderr, "libheif failed on %s/%s\n", target, seed.name);
      std::exit(1);
    }
    // The target names the folder and the file extension alike, so "heic" and "avif" must be
    // spelled as the extensions are.
    Save(target, std::string(seed.name) + "." + target, bytes);
  }
}

// ---------------------------------------------------------------- lists and settings

void ListSeeds() {
  Save("list", "manager.zvl",
       "#EXTZVL\r\n#EXTINF: [10,20,110,70, 0,25,400,250] Der Turm\r\n/bilder/turm.jpg\r\n"
       "#EXTINF: [-1,-1,-1,-1, 0,0,300,300] \r\n/bilder/see.png\r\n"
       "#EXTINF: [5,5,50,50, -1,-1,-1,-1] Auswahl ohne Vorschau\r\nrelativ/bild.tga\r\n");
  Save("list", "quick_import.zvl",
       "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n/home/a/1.jpg\r\n"
       "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n/home/a/2.pcx\r\n");
  Save("list", "empty.zvl", "#EXTZVL\r\n");
  Save("list", "lower_case_lf.zvl", "#extzvl\n#EXTINF: [0,0,10,10, 0,0,20,20] klein\nbild.tif\n");
  // Closing and opening brackets inside the comment test where the region ends. The percent signs
  // would show up if a line were ever used as a format string.
  Save("list", "brackets_in_comment.zvl",
       "#EXTZVL\r\n#EXTINF: [1,2,3,4, 5,6,7,8] [Ecke] ]innen[ 100%\r\n/x/%s%d.jpg\r\n");
  // Numbers with stray spaces, one too large for 32 bits, a region with three values instead of
  // eight, and brackets in the wrong order.
  Save("list", "odd_numbers.zvl",
       "#EXTZVL\n#EXTINF: [ -3 , 4,5,6,  7,8,9,10]\nh.jpg\n#EXTINF: [1,2,3,4,5,6,7,99999999999]x\ni.jpg\n"
       "#EXTINF: [1,2,3]\nj.jpg\n#EXTINF: ]1,2[\nk.jpg\n");
  Save("list", "missing_path.zvl", "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] a\r\na.jpg\r\n#EXTINF: b");
  Save("list", "no_final_line_end.zvl", "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] a\r\n/a/b c.jpg");
  const char bytes[] = "#EXTZVL\n#EXTINF: [0,0,1,1, 0,0,2,2] \xe4\xf6\xfc\xdf\n/bilder/gr\xfc\xdf.jpg\n\0\n\r\n";
  // The length is passed because the bytes hold a zero, at which a plain conversion would stop.
  // sizeof also counts the terminating zero of the literal, hence the - 1.
  Save("list", "bytes.zvl", std::string(bytes, sizeof bytes - 1));
  Save("list", "not_a_list.zvl", "#EXTZVL \r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\na.jpg\r\n");
}

void IniSeeds() {
  Save("ini", "dialog_written.cfg",
       "[TEILE]\r\nx=8\r\ny=5\r\n[FENSTER]\r\nshowfile=0\r\n[PUZZLE]\r\nfile=defmaske.png\r\ntransparenz=0\r\n"
       "zufall=0\r\n[AUTO]\r\ndelay=3\r\n");
  // Mixed letter case, spaces around keys and values, a negative number and digits followed by
  // letters, as a person might type them.
  Save("ini", "hand_edited.cfg",
       "; Zorvik\n[teile]\n X = 12 \ny=-3\n\n[Puzzle]\nFILE = holz.png\ntransparenz=150\n[auto]\ndelay=12abc\n");
  // Whatever such a file says, FuzzIni expects the tile counts and the delay to come out inside
  // their limits.
  Save("ini", "out_of_range.cfg",
       "[TEILE]\nx=500\ny=0\n[AUTO]\ndelay=-1\n[PUZZLE]\ntransparenz=-20\nzufall=7\n[FENSTER]\nshowfile=2\n");
  // 4294967296 is 2^32, which becomes 0 when cut to 32 bits; the longer ones do not fit 64 bits or
  // 32 bits respectively.
  Save("ini", "huge_numbers.cfg", "[TEILE]\nx=99999999999999999999\ny=-99999999999\n[AUTO]\ndelay=4294967296\n");
  Save("ini", "empty_values.cfg", "[PUZZLE]\nfile=\ntransparenz=\n[TEILE]\nx=\n");
  // One key four times, across repeated sections and in different letter case, so reading and
  // writing must agree on which one counts.
  Save("ini", "duplicates.cfg", "[TEILE]\nx=3\n[TEILE]\nx=4\n[teile]\nX=5\nx=6\n");
  Save("ini", "no_final_line_end.cfg", "[AUTO]\r\ndelay=7");
  Save("ini", "keys_before_sections.cfg", "x=9\ndelay=9\n[TEILE]\n[AUTO]\n");
  Save("ini", "odd_lines.cfg",
       "[TEILE\nx=2\n[ TEILE ]\n=7\nx==3\n[]\n[PUZZLE]]\nfile=a]b.png\n  [AUTO]  \n delay =\t8\n");
  const char bytes[] = "[PUZZLE]\nfile=gr\xfc\xdf%s.png\n[TE\0ILE]\nx=3\n";
  Save("ini", "bytes.cfg", std::string(bytes, sizeof bytes - 1));
  Save("ini", "empty.cfg", "");
}

void SaveSeeds() {
  SaveSeed game;
  game.awards = {"0 2 37 72309 bilder/eins.jpg", "3 6 0 0 /fotos/a;b c.png"};
  game.picture = "4";
  game.flags = "100010000";
  Save("save", "game.spiel", SaveText(game));
  SaveSeed finished = game;
  finished.finished = "1";
  finished.list = "/quiz/Abend mit \xC3\x84pfeln.zvl";
  Save("save", "finished.spiel", SaveText(finished));
  SaveSeed large;
  large.grid = "40x40";
  // A grid of 40 by 40 goes with 41 * 41 = 1681 flags, one more than the grid in each direction.
  large.flags = std::string(41 * 41, '1');
  large.picture = "10000000";
  large.savedAt = "253402300799";
  Save("save", "largest.spiel", SaveText(large));
  SaveSeed empty;
  Save("save", "no_awards.spiel", SaveText(empty));
  // A correction by hand between the awards, points below zero.
  std::string corrected = SaveText(game);
  // The count must rise from 2 to 3 because the inserted correction counts as an entry. 11 is the
  // length of "vergaben=2" with its line end; if SaveText worded that line differently, find would
  // return npos and replace would throw.
  corrected.replace(corrected.find("vergaben=2\n"), 11, "vergaben=3\n");
  // Goes in front of the second award, the one for picture 3, so it lies between the two.
  corrected.insert(corrected.find("vergabe=3 "), "korrektur=0 1 -5 100\n");
  Save("save", "corrections.spiel", corrected);
  // Refused ones: out of range, of a newer version, cut short.
  SaveSeed beyond = game;
  // The largest 32-bit int: adding 1 to it would overflow.
  beyond.picture = "2147483647";
  Save("save", "picture_int_max.spiel", SaveText(beyond));
  SaveSeed awardBeyond = game;
  awardBeyond.awards = {"2147483647 1 10 0 p.jpg"};
  Save("save", "award_int_max.spiel", SaveText(awardBeyond));
  SaveSeed newer = game;
  newer.version = "2";
  Save("save", "newer.spiel", SaveText(newer));
  // Half of a valid save, so the reader meets the end of the text in the middle of its work.
  const std::string whole = SaveText(game);
  Save("save", "cut_short.spiel", whole.substr(0, whole.size() / 2));
}

// ---------------------------------------------------------------- phones' requests

void RemoteSeeds() {
  // "{J}", "{H}", "{P}" and "{A}": the fuzz entry puts the live tokens in.
  const std::string host = "Host: {A}\r\n";
  // Requests that change something carry an Origin equal to the service's own address;
  // foreign_origin below differs from join in that header and in the team.
  const std::string post = host + "Origin: http://{A}\r\n";
  Save("remote", "page.http", "GET /p/{J}/ HTTP/1.1\r\n" + host + "\r\n");
  Save("remote", "teams.http", "GET /p/{J}/teams HTTP/1.1\r\n" + host + "User-Agent: x\r\n\r\n");
  Save("remote", "join.http", "POST /p/{J}/join HTTP/1.1\r\n" + post + "Content-Length: 6\r\n\r\nteam=1");
  // The length counts the body after the replacement: "phone=" is 6 characters and an id of 32
  // makes 38, although just 9 are written here. The fuzz entry does not adjust the header, so a
  // change in the id's length has to be followed here.
  Save("remote", "buzz.http", "POST /p/{J}/buzz HTTP/1.1\r\n" + post + "Content-Length: 38\r\n\r\nphone={P}");
  Save("remote", "state.http", "GET /p/{J}/state?phone={P} HTTP/1.1\r\n" + host + "\r\n");
  Save("remote", "host_state.http", "GET /h/{H}/state HTTP/1.1\r\n" + host + "\r\n");
  // "teil" is the one command the scripted game of the fuzz entry offers.
  Save("remote", "host_cmd.http", "POST /h/{H}/cmd HTTP/1.1\r\n" + post + "Content-Length: 9\r\n\r\nname=teil");
  Save("remote", "wrong_token.http", "GET /p/0123456789abcdef0123456789abcdef/ HTTP/1.1\r\n" + host + "\r\n");
  Save("remote", "foreign_origin.http",
       "POST /p/{J}/join HTTP/1.1\r\n" + host + "Origin: http://evil\r\nContent-Length: 6\r\n\r\nteam=2");
  // Older protocol version, header names in lower case, an empty origin and a path that climbs
  // upwards, in one request.
  Save("remote", "http10_lower.http", "GET /p/{J}/../../etc/passwd HTTP/1.0\r\nhost: {A}\r\norigin:\r\n\r\n");
  Save("remote", "chunked.http", "POST /p/{J}/join HTTP/1.1\r\n" + post + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    // 2 stands for a wrong call, while a seed that cannot be made or written exits with 1.
    return 2;
  }
  g_root = argv[1];
  // Makes the last folder of the path only, so its parent must exist. It has to come before the
  // seeds, as Save creates just the level below it.
  mkdir(g_root.c_str(), 0755);
  JpegSeeds();
  PngSeeds();
  TiffSeeds();
  TgaSeeds();
  PcxSeeds();
  WebpSeeds();
  GifSeeds();
  BmpSeeds();
  HeifSeeds("heic", heif_compression_HEVC);
  HeifSeeds("avif", heif_compression_AV1);
  ListSeeds();
  IniSeeds();
  SaveSeeds();
  RemoteSeeds();
  // Reached only when no write failed, so the number covers the whole set.
  std::printf("%d seed files written to %s\n", g_written, g_root.c_str());
  return 0;
}

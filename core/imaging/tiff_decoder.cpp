// TIFF through libtiff's RGBA image reader, driven over the source's FILE so
// sources in memory work as well as files, a band of rows at a time so that
// no 4-byte raster of the whole picture is held beside the result. libtiff's
// messages are silenced process-wide: it reports through global handlers, and
// we show nothing.
#include <sys/types.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include <tiffio.h>

#include "imaging/decoders.h"

namespace {

FILE* FileOf(thandle_t handle) {
  return static_cast<FILE*>(handle);
}

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  if (size <= 0) return 0;
  return static_cast<tmsize_t>(std::fread(buffer, 1, static_cast<size_t>(size), FileOf(handle)));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) {
  return -1;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  FILE* file = FileOf(handle);
  if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(ftello(file));
}

// The source owns the file; ClosePictureFile closes it.
int CloseProc(thandle_t) {
  return 0;
}

toff_t SizeProc(thandle_t handle) {
  const int64_t size = FileSizeOf(FileOf(handle));
  return size < 0 ? 0 : static_cast<toff_t>(size);
}

int MapProc(thandle_t, void**, toff_t*) {
  return 0;
}
void UnmapProc(thandle_t, void*, toff_t) {}

void IgnoreMessage(const char*, const char*, va_list) {}

void SilenceLibtiff() {
  static const bool silenced = [] {
    TIFFSetErrorHandler(IgnoreMessage);
    TIFFSetWarningHandler(IgnoreMessage);
    return true;
  }();
  (void)silenced;
}

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// "m": no memory mapping; the reads go through our procs. No single block
// that libtiff allocates for itself (a strip or tile, decoded) may pass the
// pixel limit either; the budget counts the one it holds while reading.
TiffHandle OpenTiff(FILE* file) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxPixelBytes));
  TiffHandle tif(TIFFClientOpenExt("picture", "rm", file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, options));
  TIFFOpenOptionsFree(options);
  return tif;
}

// libtiff decompresses one strip or tile at a time, each into a block of its
// own; how much a file of N bytes can honestly unpack to depends on its
// compression. Deflate packs at most 1032 bytes into one, LZW's longest
// string (4096 bytes) costs a 12-bit code, PackBits repeats a byte 128 times
// for two, JPEG is held to its reader's 8192 pixels per byte (three bytes
// each), uncompressed YCbCr may store half of RGB. Anything else (fax
// codings, LZMA, ZSTD, ...) gets a generous 65536. Strips that all point at
// the same bytes do not get around it: the file's size counts.
uint64_t MostUnpackedPerFileByte(uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE:
      return 2;
    case COMPRESSION_PACKBITS:
      return 64;
    case COMPRESSION_LZW:
      return 2731;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
      return 1032;
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG:
      return 8192 * 3;
    default:
      return 65536;
  }
}

bool FileCanHold(TIFF* tif, uint32_t w, uint32_t h, int64_t fileBytes) {
  if (fileBytes < 0) return true;  // unknown: the budget alone decides
  uint16_t compression = COMPRESSION_NONE, bits = 1, samples = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  // At most 65535 x 65535 bits per pixel: no overflow below 2^64.
  const uint64_t rowBytes = (uint64_t{w} * bits * samples + 7) / 8;
  const uint64_t unpacked = rowBytes * h;
  return unpacked / MostUnpackedPerFileByte(compression) <= static_cast<uint64_t>(fileBytes);
}

// Rows converted at a time: one strip or one row of tiles, so each is
// decompressed once; a larger one is read in parts of whole row groups
// (subsampled chroma comes in groups of up to 4 rows).
constexpr uint64_t kMostBandBytes = uint64_t{32} << 20;

uint32_t BandRows(TIFF* tif, uint32_t w, uint32_t h) {
  uint32_t unit = 0;
  if (TIFFIsTiled(tif))
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &unit);
  else
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
  if (unit == 0 || unit > h) unit = h;
  const uint64_t fitting = kMostBandBytes / (uint64_t{w} * sizeof(uint32_t));
  if (unit <= fitting) return unit;
  return static_cast<uint32_t>(std::max<uint64_t>(16, fitting / 16 * 16));
}

// The block libtiff fills with one strip or tile, decompressed (one per
// plane when the planes lie apart).
uint64_t LibraryBlockBytes(TIFF* tif) {
  uint16_t planar = PLANARCONFIG_CONTIG, samples = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  const uint64_t block = TIFFIsTiled(tif) ? TIFFTileSize64(tif) : TIFFStripSize64(tif);
  return planar == PLANARCONFIG_SEPARATE ? block * samples : block;
}

// libtiff's RGBA reader over a whole picture, released with it.
struct RgbaReader {
  TIFFRGBAImage image{};
  bool begun = false;
  ~RgbaReader() {
    if (begun) TIFFRGBAImageEnd(&image);
  }
  bool Begin(TIFF* tif) {
    char message[1024];
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&image, tif, 1, message)) return false;
    begun = true;
    // Bottom row first, as libtiff's whole-picture reader delivers it.
    image.req_orientation = ORIENTATION_BOTLEFT;
    return true;
  }
  // libtiff fills a band from its last row up when the file's rows run from
  // the top (it flips them toward the bottom-first request).
  bool FillsFromTheBottom() const {
    const uint16_t o = image.orientation;
    return o == ORIENTATION_TOPLEFT || o == ORIENTATION_TOPRIGHT || o == ORIENTATION_LEFTTOP ||
           o == ORIENTATION_RIGHTTOP;
  }
};

// Band row r of `rows` rows read from picture row y0 goes where the
// whole-picture raster, turned top row first, would put it.
void CopyBand(const uint32_t* raster, uint32_t w, uint32_t h, uint32_t y0, uint32_t rows, bool fromBottom,
              uint8_t* pixels) {
  for (uint32_t r = 0; r < rows; ++r) {
    const uint32_t y = fromBottom ? y0 + (rows - 1 - r) : h - 1 - (y0 + r);
    const uint32_t* in = raster + static_cast<size_t>(r) * w;
    uint8_t* out = pixels + static_cast<size_t>(y) * w * 3;
    for (uint32_t x = 0; x < w; ++x, out += 3) {
      out[0] = static_cast<uint8_t>(TIFFGetR(in[x]));
      out[1] = static_cast<uint8_t>(TIFFGetG(in[x]));
      out[2] = static_cast<uint8_t>(TIFFGetB(in[x]));
    }
  }
}

bool ReadBands(TIFF* tif, uint32_t w, uint32_t h, uint32_t band, uint32_t* raster, uint8_t* pixels) {
  RgbaReader reader;
  if (!reader.Begin(tif)) return false;
  for (uint32_t y0 = 0; y0 < h; y0 += band) {
    const uint32_t rows = std::min(band, h - y0);
    reader.image.row_offset = static_cast<int>(y0);
    reader.image.col_offset = 0;
    if (!TIFFRGBAImageGet(&reader.image, raster, w, rows)) return false;
    CopyBand(raster, w, h, y0, rows, reader.FillsFromTheBottom(), pixels);
  }
  return true;
}

}  // namespace

PixelBlock DecodeTiff(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  SilenceLibtiff();
  const int64_t fileBytes = PictureSourceBytes(source);
  TiffHandle tif = OpenTiff(source->file);
  if (!tif || !TIFFSetDirectory(tif.get(), 0)) return nullptr;
  uint32_t w = 0, h = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h)) {
    return nullptr;
  }
  const size_t bytes = PixelBytes(w, h);
  if (bytes == 0 || !FileCanHold(tif.get(), w, h, fileBytes)) return nullptr;
  // The picture, one band of 4-byte raster and libtiff's block, all at once.
  const uint32_t band = BandRows(tif.get(), w, h);
  const uint64_t bandPixels = uint64_t{w} * band;
  if (!FitsBudget(source->options.budget, {bytes, bandPixels * sizeof(uint32_t), LibraryBlockBytes(tif.get())}))
    return nullptr;
  // Not zero-filled: libtiff writes every raster pixel of a band it reads.
  std::unique_ptr<uint32_t[]> raster(new (std::nothrow) uint32_t[bandPixels]);
  PixelBlock pixels = AllocPixels(bytes);
  if (!raster || !pixels || !ReadBands(tif.get(), w, h, band, raster.get(), pixels.get())) return nullptr;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return pixels;
}

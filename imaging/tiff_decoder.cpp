// TIFF through libtiff's RGBA image reader, driven over the source's FILE so
// sources in memory work as well as files. libtiff's messages are silenced
// process-wide: it reports through global handlers, and we show nothing.
#include <sys/types.h>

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
  FILE* file = FileOf(handle);
  const off_t here = ftello(file);
  if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return 0;
  const off_t end = ftello(file);
  fseeko(file, here, SEEK_SET);
  return end < 0 ? 0 : static_cast<toff_t>(end);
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
// pixel limit either.
TiffHandle OpenTiff(FILE* file) {
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (!options) return nullptr;
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kMaxPixelBytes));
  TiffHandle tif(TIFFClientOpenExt("picture", "rm", file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, options));
  TIFFOpenOptionsFree(options);
  return tif;
}

// The raster comes bottom row first; the result wants the top row first and
// no alpha.
void CopyRasterFlipped(const uint32_t* raster, uint32_t width, uint32_t height, uint8_t* out) {
  for (uint32_t y = 0; y < height; ++y) {
    const uint32_t* in = raster + static_cast<size_t>(height - 1 - y) * width;
    for (uint32_t x = 0; x < width; ++x, out += 3) {
      out[0] = static_cast<uint8_t>(TIFFGetR(in[x]));
      out[1] = static_cast<uint8_t>(TIFFGetG(in[x]));
      out[2] = static_cast<uint8_t>(TIFFGetB(in[x]));
    }
  }
}

}  // namespace

PixelBlock DecodeTiff(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  SilenceLibtiff();
  TiffHandle tif = OpenTiff(source->file);
  if (!tif || !TIFFSetDirectory(tif.get(), 0)) return nullptr;
  uint32_t w = 0, h = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h)) {
    return nullptr;
  }
  const size_t bytes = PixelBytes(w, h);
  if (bytes == 0) return nullptr;
  // The 4-byte raster is held to the pixel limit as well.
  const size_t count = static_cast<size_t>(w) * h;
  if (count > kMaxPixelBytes / sizeof(uint32_t)) return nullptr;
  // Not zero-filled: libtiff writes every raster pixel when it succeeds.
  std::unique_ptr<uint32_t[]> raster(new (std::nothrow) uint32_t[count]);
  if (!raster || !TIFFReadRGBAImage(tif.get(), w, h, raster.get(), 1)) return nullptr;
  PixelBlock pixels = AllocPixels(bytes);
  if (!pixels) return nullptr;
  CopyRasterFlipped(raster.get(), w, h, pixels.get());
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return pixels;
}

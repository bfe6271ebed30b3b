/*
 * Writes packed 8-bit RGB rows, top row first, through libtiff as a deflate-compressed file,
 * stopping at the first row that fails.
 */
#include <tiffio.h>

#include <vector>

#include "res/mkres/picture_writers.h"

namespace {

// Keeps libtiff from printing its messages; callers learn of a failure from the return value.
void Quiet(const char*, const char*, va_list) {}

}  // namespace

bool WriteTiffRgb(const std::string& path, const uint8_t* rgb, int w, int h) {
  // Both handlers are global to libtiff and stay set after the return.
  TIFFSetErrorHandler(Quiet);
  TIFFSetWarningHandler(Quiet);
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  const uint32_t rowsPerStrip = 16;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(w));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(h));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  // libtiff knows this tag only once the compression is set, so it must follow that call.
  TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
  bool ok = true;
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h && ok; ++y) {
    // The library may change the row in place (predictor), so it gets a copy.
    row.assign(rgb + static_cast<size_t>(y) * w * 3, rgb + static_cast<size_t>(y + 1) * w * 3);
    ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) == 1;
  }
  // Runs after a failed row too, as it frees the handle.
  TIFFClose(tif);
  return ok;
}

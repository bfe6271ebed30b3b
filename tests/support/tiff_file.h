// TIFF files written with libtiff, for the tests' fixtures: any sample
// layout, compression, orientation and strip size, and several pages.
// (libtiff writes to a named file, so this writes one.)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <tiffio.h>

struct TiffLayout {
  uint32_t width = 0, height = 0;
  uint16_t samples = 3, bits = 8;
  uint16_t photometric = PHOTOMETRIC_RGB;
  uint16_t compression = COMPRESSION_NONE;
  bool separatePlanes = false;
  int extraSample = -1;                  // EXTRASAMPLE_* of the last sample; -1: none
  uint16_t orientation = 0;              // 0: no tag
  uint32_t rowsPerStrip = 0;             // 0: every row in one strip
  std::vector<uint16_t> colourMap = {};  // all red, then green, then blue entries
};

// `fill(page, plane, y, row)` writes the samples of one row (of one plane
// when the planes are apart), packed as the file stores them. Every page has
// the layout `l`.
inline bool WriteTiff(const std::string& path, const TiffLayout& l,
                      const std::function<void(int, uint16_t, uint32_t, uint8_t*)>& fill, int pages = 1) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  const uint16_t planes = l.separatePlanes ? l.samples : 1;
  const uint16_t perPixel = l.separatePlanes ? 1 : l.samples;
  std::vector<uint8_t> row((static_cast<size_t>(l.width) * perPixel * l.bits + 7) / 8);
  bool ok = true;
  for (int page = 0; page < pages && ok; ++page) {
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, l.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, l.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, l.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, l.bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, l.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, l.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, l.compression);
    if (l.compression == COMPRESSION_JPEG && l.photometric == PHOTOMETRIC_YCBCR)
      TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    if (l.orientation) TIFFSetField(tif, TIFFTAG_ORIENTATION, l.orientation);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, l.rowsPerStrip ? l.rowsPerStrip : l.height);
    if (l.extraSample >= 0) {
      const uint16_t extra = static_cast<uint16_t>(l.extraSample);
      TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (!l.colourMap.empty()) {
      const size_t n = l.colourMap.size() / 3;
      TIFFSetField(tif, TIFFTAG_COLORMAP, l.colourMap.data(), l.colourMap.data() + n, l.colourMap.data() + 2 * n);
    }
    for (uint16_t plane = 0; plane < planes && ok; ++plane)
      for (uint32_t y = 0; y < l.height && ok; ++y) {
        fill(page, plane, y, row.data());
        ok = TIFFWriteScanline(tif, row.data(), y, plane) == 1;
      }
    if (pages > 1) TIFFWriteDirectory(tif);
  }
  TIFFClose(tif);
  return ok;
}

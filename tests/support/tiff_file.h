// TIFF files written with libtiff, for the tests' fixtures and the fuzz
// seeds: any sample layout, compression, predictor, orientation, strip or
// tile size, either byte order, and several pages. (libtiff writes to a
// named file, so this writes one.)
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
  uint16_t predictor = 0;                // 0: no tag
  uint16_t orientation = 0;              // 0: no tag
  uint32_t rowsPerStrip = 0;             // 0: every row in one strip
  uint32_t tile = 0;                     // the side of square tiles; 0: strips
  int jpegQuality = 0;                   // 0: libtiff's own
  std::vector<uint16_t> colourMap = {};  // all red, then green, then blue entries
};

// `fill(page, plane, y, row)` writes the samples of one row (of one plane
// when the planes are apart), packed as the file stores them. A tiled page
// gets tiles of a fixed pattern instead: byte i of each is 17i.
using TiffRowFill = std::function<void(int, uint16_t, uint32_t, uint8_t*)>;

namespace tiff_file {

inline void SetFields(TIFF* tif, const TiffLayout& l) {
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, l.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, l.height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, l.samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, l.bits);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, l.photometric);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, l.compression);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, l.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  if (l.orientation) TIFFSetField(tif, TIFFTAG_ORIENTATION, l.orientation);
  if (l.extraSample >= 0) {
    const uint16_t extra = static_cast<uint16_t>(l.extraSample);
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (l.predictor) TIFFSetField(tif, TIFFTAG_PREDICTOR, l.predictor);
  if (!l.colourMap.empty()) {
    const size_t n = l.colourMap.size() / 3;
    TIFFSetField(tif, TIFFTAG_COLORMAP, l.colourMap.data(), l.colourMap.data() + n, l.colourMap.data() + 2 * n);
  }
  if (l.photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
  if (l.jpegQuality) TIFFSetField(tif, TIFFTAG_JPEGQUALITY, l.jpegQuality);
  if (l.compression == COMPRESSION_JPEG && l.photometric == PHOTOMETRIC_YCBCR)
    TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  if (l.tile) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, l.tile);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, l.tile);
  } else {
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, l.rowsPerStrip ? l.rowsPerStrip : l.height);
  }
}

inline bool WritePage(TIFF* tif, int page, const TiffLayout& l, const TiffRowFill& fill) {
  SetFields(tif, l);
  if (l.tile) {
    std::vector<uint8_t> tile(static_cast<size_t>(TIFFTileSize(tif)));
    for (size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<uint8_t>(i * 17);
    for (uint32_t y = 0; y < l.height; y += l.tile)
      for (uint32_t x = 0; x < l.width; x += l.tile) TIFFWriteTile(tif, tile.data(), x, y, 0, 0);
    return true;
  }
  const uint16_t planes = l.separatePlanes ? l.samples : 1;
  const uint16_t perPixel = l.separatePlanes ? 1 : l.samples;
  std::vector<uint8_t> row((static_cast<size_t>(l.width) * perPixel * l.bits + 7) / 8);
  for (uint16_t plane = 0; plane < planes; ++plane)
    for (uint32_t y = 0; y < l.height; ++y) {
      fill(page, plane, y, row.data());
      if (TIFFWriteScanline(tif, row.data(), y, plane) != 1) return false;
    }
  return true;
}

}  // namespace tiff_file

// One page per layout, little-endian unless `bigEndian`.
inline bool WriteTiff(const std::string& path, const std::vector<TiffLayout>& pages, const TiffRowFill& fill,
                      bool bigEndian = false) {
  TIFF* tif = TIFFOpen(path.c_str(), bigEndian ? "wb" : "wl");
  if (!tif) return false;
  bool ok = true;
  for (size_t page = 0; page < pages.size() && ok; ++page) {
    if (page > 0) TIFFWriteDirectory(tif);
    ok = tiff_file::WritePage(tif, static_cast<int>(page), pages[page], fill);
  }
  TIFFClose(tif);
  return ok;
}

// `pages` pages of the same layout.
inline bool WriteTiff(const std::string& path, const TiffLayout& l, const TiffRowFill& fill, int pages = 1) {
  return WriteTiff(path, std::vector<TiffLayout>(static_cast<size_t>(pages), l), fill);
}

// GIF files made with giflib's encoder, for the tests' fixtures and the fuzz
// seeds: global and local colour maps, frames placed on a larger screen,
// interlaced frames, transparency and several frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gif_lib.h>

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<uint8_t> localRgb;  // a local colour map when not empty
  int transparent = -1;           // a graphic control extension when >= 0
  std::vector<uint8_t> indexes;   // width x height, top row first
};

struct GifFile {
  int width = 0, height = 0;
  std::vector<uint8_t> globalRgb;  // entries: a power of two, or none
  std::vector<GifFrame> frames;
};

namespace gif_bytes {

inline int AppendToString(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
  return n;
}

inline ColorMapObject* Map(const std::vector<uint8_t>& rgb) {
  if (rgb.empty()) return nullptr;
  std::vector<GifColorType> colours;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) colours.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// Rows in the order an interlaced frame stores them.
inline std::vector<int> StoredRows(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < height; y += step[pass]) rows.push_back(y);
  return rows;
}

}  // namespace gif_bytes

// The file's bytes, or "" when giflib refused something.
inline std::string GifBytes(const GifFile& f) {
  std::string out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gif_bytes::AppendToString, &error);
  if (!gif) return "";
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = gif_bytes::Map(f.globalRgb);
  bool ok = EGifPutScreenDesc(gif, f.width, f.height, 8, 0, global) == GIF_OK;
  GifFreeMapObject(global);
  for (const GifFrame& frame : f.frames) {
    if (ok && frame.transparent >= 0) {
      GraphicsControlBlock gcb{};
      gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
      gcb.TransparentColor = frame.transparent;
      GifByteType block[4];
      const size_t n = EGifGCBToExtension(&gcb, block);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), block) == GIF_OK;
    }
    ColorMapObject* local = gif_bytes::Map(frame.localRgb);
    ok = ok &&
         EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local) == GIF_OK;
    GifFreeMapObject(local);
    std::vector<uint8_t> row(static_cast<size_t>(frame.width));
    for (int y : gif_bytes::StoredRows(frame.height, frame.interlaced)) {
      if (!ok) break;
      row.assign(frame.indexes.begin() + static_cast<size_t>(y) * frame.width,
                 frame.indexes.begin() + static_cast<size_t>(y + 1) * frame.width);
      ok = EGifPutLine(gif, row.data(), frame.width) == GIF_OK;
    }
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  return ok ? out : "";
}

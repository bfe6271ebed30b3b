// GIF through giflib: the first frame on a canvas of the logical screen's
// size (grown to hold the frame), interlaced or not. The transparent index,
// an index outside the colour map and the canvas around the frame are black.
// A file that ends inside the frame keeps the rows read.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include <gif_lib.h>

#include "imaging/byte_reader.h"
#include "imaging/decoders.h"

namespace {

int ReadFromFile(GifFileType* gif, GifByteType* out, int n) {
  if (n <= 0) return 0;
  return static_cast<int>(std::fread(out, 1, static_cast<size_t>(n), static_cast<FILE*>(gif->UserData)));
}

struct GifSession {
  GifFileType* gif = nullptr;
  ~GifSession() {
    int ignored = 0;
    if (gif) DGifCloseFile(gif, &ignored);
  }
};

constexpr int kNoTransparency = -1;

// Skips extensions up to the first image descriptor, keeping the transparent
// index of the graphic control extension before it.
bool FindFirstFrame(GifFileType* gif, int* transparent) {
  *transparent = kNoTransparency;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
    if (type != EXTENSION_RECORD_TYPE) return false;  // the trailer, or junk
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
      GraphicsControlBlock gcb;
      if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) *transparent = gcb.TransparentColor;
    }
    while (block) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    }
  }
}

// The order in which an interlaced frame delivers its rows: every 8th from
// 0, every 8th from 4, every 4th from 2, every 2nd from 1.
class RowOrder {
 public:
  RowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}

  // The frame row of the n-th delivered row.
  int operator()(int n) const {
    if (!interlaced_) return n;
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      const int rows = height_ > kStart[pass] ? (height_ - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
      if (n < rows) return kStart[pass] + n * kStep[pass];
      n -= rows;
    }
    return -1;
  }

 private:
  int height_;
  bool interlaced_;
};

// A short file decodes black where it ends, but a large canvas from a file
// far too small to fill it is refused before its buffer is made. LZW gives at
// most 4096 pixels for a 12-bit code, 8192 bytes of canvas per file byte.
constexpr size_t kAlwaysDecodedBytes = size_t{64} << 20;
constexpr uint64_t kMostBufferPerFileByte = 8192;

bool FileCanHold(FILE* file, size_t bufferBytes) {
  if (bufferBytes <= kAlwaysDecodedBytes) return true;
  const int64_t size = ByteReader(file).FileSize();
  return size < 0 || static_cast<uint64_t>(size) * kMostBufferPerFileByte >= bufferBytes;
}

// Rows from the frame onto the canvas; false when not even one came.
bool ReadRows(GifFileType* gif, int transparent, uint8_t* pixels, size_t canvasWidth) {
  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  const int colours = map->ColorCount;
  std::unique_ptr<GifPixelType[]> line(new (std::nothrow) GifPixelType[frame.Width]);
  if (!line) return false;
  const RowOrder order(frame.Height, frame.Interlace);
  for (int n = 0; n < frame.Height; ++n) {
    if (DGifGetLine(gif, line.get(), frame.Width) == GIF_ERROR) return n > 0;
    const int y = order(n);
    uint8_t* out =
        pixels + (static_cast<size_t>(frame.Top) + y) * canvasWidth * 3 + static_cast<size_t>(frame.Left) * 3;
    for (int x = 0; x < frame.Width; ++x, out += 3) {
      const int index = line[x];
      if (index == transparent || index >= colours) continue;
      const GifColorType& c = map->Colors[index];
      out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue;
    }
  }
  return true;
}

}  // namespace

PixelBlock DecodeGif(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  GifSession s;
  int error = 0;
  s.gif = DGifOpen(source->file, ReadFromFile, &error);
  if (!s.gif) return nullptr;
  int transparent = kNoTransparency;
  if (!FindFirstFrame(s.gif, &transparent)) return nullptr;
  const GifImageDesc& frame = s.gif->Image;
  if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0) return nullptr;
  if (!frame.ColorMap && !s.gif->SColorMap) return nullptr;  // no colours to show
  const int64_t canvasW = std::max<int64_t>(s.gif->SWidth, int64_t{frame.Left} + frame.Width);
  const int64_t canvasH = std::max<int64_t>(s.gif->SHeight, int64_t{frame.Top} + frame.Height);
  const size_t bytes = PixelBytes(canvasW, canvasH);
  if (bytes == 0 || bytes > source->options.budget || !FileCanHold(source->file, bytes)) return nullptr;
  PixelBlock pixels = AllocPixels(bytes);
  if (!pixels || !ReadRows(s.gif, transparent, pixels.get(), static_cast<size_t>(canvasW))) return nullptr;
  *width = static_cast<int>(canvasW);
  *height = static_cast<int>(canvasH);
  return pixels;
}

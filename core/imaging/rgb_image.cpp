/*
 * Holds one 24-bit picture and carries it from file to screen. Load picks a decoder from the
 * extension table and takes over the block it returns; Crop, Resize and FitInto then change that
 * block together with the stored size, and Draw passes it to a surface. PreviewInWindow chains
 * these steps on a separate image. Whether there is a picture is decided by IsEmpty, so the size
 * fields can hold values while no pixels exist.
 */
#include "imaging/rgb_image.h"

#include "base/ascii.h"
#include "base/truncate.h"

#include <climits>
#include <cstring>
#include <utility>

#include "base/draw_surface.h"
#include "imaging/decoders.h"
#include "imaging/pixel_ops.h"

namespace {

using Decoder = PixelBlock (*)(PictureSource*, int*, int*);

struct ExtensionRow {
  const char* extension;
  Decoder decode;
};

// Searched in this order; an extension must match as a whole.
constexpr ExtensionRow kExtensions[] = {
    {".jpg", DecodeJpeg}, {".jpe", DecodeJpeg},  {".jpeg", DecodeJpeg}, {".tif", DecodeTiff},  {".tiff", DecodeTiff},
    {".png", DecodePng},  {".tga", DecodeTga},   {".pcx", DecodePcx},   {".webp", DecodeWebp}, {".gif", DecodeGif},
    {".bmp", DecodeBmp},  {".heic", DecodeHeif}, {".heif", DecodeHeif}, {".avif", DecodeHeif},
};

// Expects the dot as part of `extension`, as the table entries have it; null means no decoder.
const ExtensionRow* FindExtension(const std::string& extension) {
  for (const ExtensionRow& row : kExtensions)
    if (EqualsIgnoringAsciiCase(extension, row.extension)) return &row;
  return nullptr;
}

// Takes 64 bits so that the difference of two ints cannot overflow before it is halved. Division
// rounds toward zero, so 67 gives 33.
int Half(int64_t v) {
  return static_cast<int>(v / 2);
}

}  // namespace

bool CRgbImage::HasPictureExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && FindExtension(path.substr(dot)) != nullptr;
}

int CRgbImage::Load(const std::string& path, const DecodeOptions& options) {
  // The old picture goes first, so every failure below leaves the image empty, though its previous
  // width and height remain.
  m_pBits.reset();
  // The last "." of the whole path: one in a directory name gives an
  // extension that runs across the rest of the path and matches nothing.
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return kImageBadExtension;
  // Opening comes before the extension lookup, so a file that cannot be opened reports
  // kImageNotLoaded even when its extension is unknown too.
  PictureSource* source = OpenPictureFile(path.c_str());
  if (!source) return kImageNotLoaded;
  const ExtensionRow* row = FindExtension(path.substr(dot));
  if (!row) {
    ClosePictureFile(source);
    return kImageBadExtension;
  }
  m_nBitCount = 24;
  source->options = options;
  int width = 0, height = 0;
  PixelBlock bits = row->decode(source, &width, &height);
  // Closed before the result is checked, so success and failure both release the source.
  ClosePictureFile(source);
  if (!bits) return kImageNotLoaded;
  m_pBits = std::move(bits);
  m_nWidth = width;
  m_nHeight = height;
  return kImageOk;
}

void CRgbImage::CopyFrom(const CRgbImage& other) {
  // Copying onto itself would otherwise free the pixels before they are read.
  if (&other == this) return;
  // Released before the new block is allocated, so the old picture and the copy are not in memory
  // together.
  m_pBits.reset();
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  m_nBitCount = other.m_nBitCount;
  if (!other.m_pBits) return;
  const size_t bytes = PixelBytes(m_nWidth, m_nHeight);
  m_pBits = AllocPixels(bytes);
  if (!m_pBits) {
    m_nWidth = m_nHeight = 0;  // out of memory: empty rather than half-made
    return;
  }
  std::memcpy(m_pBits.get(), other.m_pBits.get(), bytes);
}

int CRgbImage::Crop(int left, int top, int right, int bottom) {
  if (IsEmpty()) return kImageEmpty;
  // 32-bit wrap-around like the int arithmetic of the callers' rectangles.
  const int cropW = static_cast<int>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left));
  const int cropH = static_cast<int>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top));
  // In place: a picture of gigabytes is never held twice.
  if (!CropPixelsInPlace(m_pBits.get(), m_nWidth, m_nHeight, left, top, cropW, cropH, 3)) return kImageRefused;
  // A crop without pixels is allowed and leaves an empty image.
  const size_t bytes = PixelBytes(cropW, cropH);
  if (bytes == 0)
    m_pBits.reset();
  else
    ShrinkPixels(&m_pBits, bytes);
  // The size changes only after the crop has succeeded, which keeps it in step with the pixels on
  // a refusal.
  m_nWidth = cropW;
  m_nHeight = cropH;
  return kImageOk;
}

int CRgbImage::Resize(int newWidth, int newHeight) {
  if (IsEmpty()) return kImageEmpty;
  if (newWidth > 0 && newHeight > 0) {
    // Scaling reads the old pixels while writing the new ones, so both blocks exist until the move
    // below frees the old one.
    PixelBlock block = AllocPixels(PixelBytes(newWidth, newHeight));
    // Out of memory (or too large) for the block or the scaling's rows: keep the picture.
    if (!block || !ResizePixels(m_pBits.get(), m_nWidth, m_nHeight, block.get(), newWidth, newHeight, 3))
      return kImageRefused;
    m_pBits = std::move(block);
    m_nWidth = newWidth;
    m_nHeight = newHeight;
    return kImageOk;
  }
  // A size without pixels is refused, yet the image takes it and is empty from now on.
  m_pBits.reset();
  m_nWidth = newWidth;
  m_nHeight = newHeight;
  return kImageRefused;
}

// The image keeps ownership of the returned block; a later Load, Resize or CopyFrom frees it and
// leaves the pointer dangling.
uint8_t* CRgbImage::GetPixels(int* width, int* height) {
  if (width) *width = m_nWidth;
  if (height) *height = m_nHeight;
  return m_pBits.get();
}

int CRgbImage::Draw(DrawSurface* dc, int srcX, int srcY, int width, int height, int destX, int destY) {
  if (!dc || IsEmpty()) return kImageEmpty;
  if (width == -1) width = m_nWidth;
  if (height == -1) height = m_nHeight;
  if (!DrawPixels(dc, m_pBits.get(), m_nWidth, m_nHeight, destX, destY, srcX, srcY, width, height))
    return kImageRefused;
  return kImageOk;
}

// Fills the box along the picture's longer side first and switches to the other side if the result
// sticks out. A 400 x 300 picture in a 200 x 100 box first gives 200 x 150, which is too high, so
// it becomes 133 x 100 with offsets 33 and 0.
int CRgbImage::FitInto(int* boxWidth, int* boxHeight, int* offsetX, int* offsetY) {
  const double w = m_nWidth, h = m_nHeight;
  const int bw = *boxWidth, bh = *boxHeight;
  int newW, newH, offX, offY;
  if (m_nWidth > m_nHeight) {
    newW = bw;
    newH = TruncSaturated(h / w * bw);
    offX = 0;
    offY = Half(static_cast<int64_t>(bh) - newH);
    if (newH > bh) {
      newH = bh;
      newW = TruncSaturated(w / h * bh);
      offX = Half(static_cast<int64_t>(bw) - newW);
      offY = 0;
    }
  } else {
    // Square pictures come here too: they take the box height first, then the box width if that is
    // smaller.
    newH = bh;
    newW = TruncSaturated(w / h * bh);
    offX = Half(static_cast<int64_t>(bw) - newW);
    offY = 0;
    if (newW > bw) {
      newW = bw;
      newH = TruncSaturated(h / w * bw);
      offX = 0;
      offY = Half(static_cast<int64_t>(bh) - newH);
    }
  }
  *boxWidth = newW;
  *boxHeight = newH;
  *offsetX = offX;
  *offsetY = offY;
  // A very flat or narrow picture can truncate to 0 on one side, for example 1000 x 1 in a 100 x
  // 100 box; Resize then refuses and empties the image.
  return Resize(newW, newH);
}

int CRgbImage::PreviewInWindow(DrawSurface* window, const std::string& path, ColorRef colour) {
  if (!window) return kImageNoWindow;
  int boxW = window->Width(), boxH = window->Height();
  // Filled before anything is loaded, so a failed load leaves a plain window behind its error
  // code.
  window->FillSolidRect(0, 0, boxW, boxH, colour);
  // FitInto scales the image it is called on, so the work is done on this local one.
  CRgbImage shown;
  if (!path.empty()) {
    const int loaded = shown.Load(path);
    if (loaded != kImageOk) return loaded;
  } else {
    shown.CopyFrom(*this);
  }
  int offX = 0, offY = 0;
  int result = shown.FitInto(&boxW, &boxH, &offX, &offY);
  // FitInto has replaced the box with the fitted size, so boxW and boxH now describe the whole
  // scaled picture.
  if (result == kImageOk) result = shown.Draw(window, 0, 0, boxW, boxH, offX, offY);
  return result;
}

// CRgbImage: the program's one image class. It owns a 24-bit pixel buffer (see
// pixel_buffer.h) with its size, loads a picture by its file extension, crops,
// scales, fits into a box and draws. Operations return the codes below, never
// throw, and leave the image either as it was or empty when memory runs out.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/colorref.h"
#include "imaging/picture_source.h"
#include "imaging/pixel_buffer.h"

class DrawSurface;

constexpr int kImageOk = 0;
constexpr int kImageEmpty = -1;         // the image is empty, or no surface was given
constexpr int kImageNotLoaded = -3;     // the file did not open or did not decode
constexpr int kImageBadExtension = -5;  // no "." in the path, or an extension we do not read
constexpr int kImageNoWindow = -7;      // no window to preview in
constexpr int kImageRefused = -8;       // the pixel operation refused or failed

class CRgbImage {
 public:
  CRgbImage() = default;
  virtual ~CRgbImage() = default;
  CRgbImage(const CRgbImage&) = delete;
  CRgbImage& operator=(const CRgbImage&) = delete;

  // Decoder chosen by the extension from the last "." of the whole path,
  // compared without regard to case. 0, kImageNotLoaded or kImageBadExtension.
  int Load(const std::string& path, const DecodeOptions& options = DecodeOptions());
  // True when Load would choose a decoder for this path's extension.
  static bool HasPictureExtension(const std::string& path);
  // This image becomes a copy of `other` (without pixels when it has none).
  void CopyFrom(const CRgbImage& other);
  // Exchanges pixels and size with `other`, copying nothing.
  void Swap(CRgbImage& other) noexcept {
    std::swap(m_pBits, other.m_pBits);
    std::swap(m_nWidth, other.m_nWidth);
    std::swap(m_nHeight, other.m_nHeight);
    std::swap(m_nBitCount, other.m_nBitCount);
  }
  // Cuts to [left, right) x [top, bottom) within its own pixels, so a large
  // picture is never held twice; a refused rectangle keeps the image.
  int Crop(int left, int top, int right, int bottom);
  // Bilinear scaling; a size of 0 is refused and leaves the image empty.
  int Resize(int newWidth, int newHeight);
  // The pixels (none when there are none); the size goes to the given outs.
  uint8_t* GetPixels(int* width = nullptr, int* height = nullptr);
  // Draws a source rectangle 1:1 at (destX, destY); -1 as width or height
  // stands for the image's.
  int Draw(DrawSurface* dc, int srcX, int srcY, int width, int height, int destX, int destY);
  // Scales to the largest size with the same aspect ratio inside the box and
  // gives the centring offsets. The box gets the new size even when the
  // resize fails; the result is the resize's.
  int FitInto(int* boxWidth, int* boxHeight, int* offsetX, int* offsetY);
  // Fills the whole window with `colour`, then draws the file at `path` (or
  // this image when the path is empty) fitted and centred. This image stays.
  int PreviewInWindow(DrawSurface* window, const std::string& path, ColorRef colour);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  int BitCount() const { return m_nBitCount; }
  bool IsEmpty() const { return !m_pBits || m_nWidth == 0 || m_nHeight == 0; }

 private:
  // While m_pBits is set it holds m_nWidth x m_nHeight x 3 bytes.
  PixelBlock m_pBits;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nBitCount = 0;  // 24 after every load; nothing depends on it
};

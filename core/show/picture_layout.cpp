/*
 * Turns a picture file into pixels sized for the client area: load, optional cut, then fit, each
 * working on the same image in place. The cut has to come before the fit, because it measures the
 * picture at its loaded size and the fit takes the aspect ratio from what the cut left. The layout
 * is written only by the fit.
 */
#include "show/picture_layout.h"

#include "base/truncate.h"
#include "lists/list_file.h"

bool LoadAndLayOutPicture(const std::string& path, const std::string* infoLine, int clientWidth, int clientHeight,
                          CRgbImage* picture, PictureLayout* layout, const DecodeOptions& options) {
  if (picture->Load(path, options) != kImageOk) return false;
  if (infoLine) CropToRegion(*infoLine, picture);
  FitToClient(clientWidth, clientHeight, picture, layout);
  return true;
}

void CropToRegion(const std::string& infoLine, CRgbImage* picture) {
  RegionRecord r;
  if (!ParseViewRegion(infoLine, &r)) return;
  // A selection without width or height (a click without a drag) shows the
  // whole picture rather than nothing.
  if (r.selRight == r.selLeft || r.selBottom == r.selTop) return;
  int pw = 0, ph = 0;
  picture->GetPixels(&pw, &ph);
  // The selection is measured on a fitted view, so it is scaled back to picture pixels: a width of
  // 4000 fitted to 800 gives 5, and a left edge of 110 with offset 10 becomes (110 - 10) * 5 =
  // 500.
  const double sx = static_cast<double>(pw) / r.fitWidth;
  const double sy = static_cast<double>(ph) / r.fitHeight;
  const long long l = r.selLeft, t = r.selTop, rt = r.selRight, b = r.selBottom, ox = r.offsetX, oy = r.offsetY;
  int x1, y1, x2, y2;
  if (!TruncChecked(static_cast<double>(l - ox) * sx, &x1) || !TruncChecked(static_cast<double>(t - oy) * sy, &y1) ||
      !TruncChecked(static_cast<double>(rt - ox) * sx, &x2) || !TruncChecked(static_cast<double>(b - oy) * sy, &y2))
    return;
  if (x2 <= x1 || y2 <= y1) return;
  // A rectangle outside the picture is refused by Crop and the picture stays whole.
  picture->Crop(x1, y1, x2, y2);
}

void FitToClient(int W, int H, CRgbImage* picture, PictureLayout* layout) {
  int pw = 0, ph = 0;
  picture->GetPixels(&pw, &ph);
  layout->offsetX = 0;
  layout->offsetY = 0;
  int newW = 0, newH = 0;
  if (pw > ph) {
    // Full width is tried first: 4000x2000 in a client of 1000x400 gives h = 500 and offsetY =
    // -50, so the height decides instead, with newW = 800 and offsetX = 100.
    const int h = static_cast<int>(static_cast<double>(ph) / pw * W);
    layout->offsetY = (H - h) / 2;
    if (layout->offsetY >= 0) {
      newW = W;
      newH = h;
    } else {
      newW = static_cast<int>(static_cast<double>(pw) / ph * H);
      newH = H;
      layout->offsetX = (W - newW) / 2;
      layout->offsetY = 0;
    }
  } else {
    const int w = static_cast<int>(static_cast<double>(pw) / ph * H);
    layout->offsetX = (W - w) / 2;
    if (layout->offsetX >= 0) {
      newW = w;
      newH = H;
    } else {
      newW = W;
      newH = static_cast<int>(static_cast<double>(ph) / pw * W);
      layout->offsetY = (H - newH) / 2;
      layout->offsetX = 0;
    }
  }
  picture->Resize(newW, newH);
}

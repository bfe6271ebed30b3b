// Preparing the current picture: load, cut to its region, fit and centre in
// the client area, scale the cover template, fix the opacity and uncover the
// tiles beyond the picture. Runs once per picture or settings change.
#include <climits>
#include <cmath>

#include "lists/list_file.h"
#include "settings/program_paths.h"
#include "show/show_core.h"

namespace {

// Truncation toward zero into an int; false when the value does not fit.
bool TruncToInt(double v, int* out) {
  if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ShowCore::PreparePicture() {
  const int W = m_surface.Width(), H = m_surface.Height();
  m_surface.FillSolidRect(0, 0, W, H, kDesktopColour);
  if (m_currentFile.empty()) return false;

  if (m_picture.Load(m_currentFile) != 0) {
    m_host->MessageBox("<" + m_currentFile + ">\nBild kann nicht geladen werden!\nVielleicht falsches Format?!",
                       MsgIcon::Error, MsgButtons::Ok);
    m_currentFile.clear();
    return false;
  }
  if (m_template.Load(MakeProgramPath("%s", m_settings.m_templateFile.c_str())) != 0) {
    // Said once per picture or settings change, not at every paint.
    if (!m_templateFailReported) {
      m_templateFailReported = true;
      m_host->MessageBox(
          "<" + m_settings.m_templateFile + ">\nPuzzlevorlage kann nicht geladen werden!\nVielleicht falsches Format?!",
          MsgIcon::Error, MsgButtons::Ok);
    }
    return false;
  }

  int tw = 0, th = 0;
  m_template.GetPixels(&tw, &th);
  const double tileW = static_cast<double>(W) / (m_settings.m_tilesX - 1);
  const double tileH = static_cast<double>(H) / (m_settings.m_tilesY - 1);
  m_template.Resize(static_cast<int>(tileW + tileW * (50.0 / tw)), static_cast<int>(tileH + tileH * (50.0 / th)));
  m_templateBits = m_template.GetPixels(&m_templateWidth, &m_templateHeight);
  m_marginX = static_cast<int>(static_cast<double>(m_templateWidth) / tw * 50);
  m_marginY = static_cast<int>(static_cast<double>(m_templateHeight) / th * 50);

  CropToRegion();
  FitToClient();

  float opacity = static_cast<float>(100u - m_settings.m_transparency) * 0.01f;
  if (opacity > 1.0f) opacity = 1.0f;
  m_opacity = opacity;

  MarkTilesBeyondPicture();
  return true;
}

void ShowCore::CropToRegion() {
  if (m_index < 0 || m_index >= static_cast<int>(m_infoLines.size())) return;
  RegionRecord r;
  if (!ParseViewRegion(m_infoLines[m_index], &r)) return;
  // A selection without width or height (a click without a drag) shows the
  // whole picture rather than nothing.
  if (r.selRight == r.selLeft || r.selBottom == r.selTop) return;
  int pw = 0, ph = 0;
  m_picture.GetPixels(&pw, &ph);
  const double sx = static_cast<double>(pw) / r.fitWidth;
  const double sy = static_cast<double>(ph) / r.fitHeight;
  int x1, y1, x2, y2;
  const long long l = r.selLeft, t = r.selTop, rt = r.selRight, b = r.selBottom, ox = r.offsetX, oy = r.offsetY;
  if (!TruncToInt(static_cast<double>(l - ox) * sx, &x1) || !TruncToInt(static_cast<double>(t - oy) * sy, &y1) ||
      !TruncToInt(static_cast<double>(rt - ox) * sx, &x2) || !TruncToInt(static_cast<double>(b - oy) * sy, &y2))
    return;
  if (x2 <= x1 || y2 <= y1) return;
  // A rectangle outside the picture is refused by Crop and the picture stays whole.
  m_picture.Crop(x1, y1, x2, y2);
}

void ShowCore::FitToClient() {
  const int W = m_surface.Width(), H = m_surface.Height();
  int pw = 0, ph = 0;
  m_picture.GetPixels(&pw, &ph);
  m_offsetX = 0;
  m_offsetY = 0;
  int newW = 0, newH = 0;
  if (pw > ph) {
    const int h = static_cast<int>(static_cast<double>(ph) / pw * W);
    m_offsetY = (H - h) / 2;
    if (m_offsetY >= 0) {
      newW = W;
      newH = h;
    } else {
      newW = static_cast<int>(static_cast<double>(pw) / ph * H);
      newH = H;
      m_offsetX = (W - newW) / 2;
      m_offsetY = 0;
    }
  } else {
    const int w = static_cast<int>(static_cast<double>(pw) / ph * H);
    m_offsetX = (W - w) / 2;
    if (m_offsetX >= 0) {
      newW = w;
      newH = H;
    } else {
      newW = W;
      newH = static_cast<int>(static_cast<double>(ph) / pw * W);
      m_offsetY = (H - newH) / 2;
      m_offsetX = 0;
    }
  }
  m_picture.Resize(newW, newH);
  m_pictureBits = m_picture.GetPixels(&m_pictureWidth, &m_pictureHeight);
}

void ShowCore::MarkTilesBeyondPicture() {
  const int X = static_cast<int>(m_settings.m_tilesX), Y = static_cast<int>(m_settings.m_tilesY);
  const long long stepX = m_templateWidth - m_marginX, stepY = m_templateHeight - m_marginY;
  for (int r = 0; r <= Y + 3; ++r) {
    for (int c = 0; c <= X + 1; ++c) {
      const long long x = stepX * c - m_marginX, y = stepY * r - m_marginY;
      if (x > m_pictureWidth || y > m_pictureHeight) m_grid.At(c, r) = 1;
    }
  }
}

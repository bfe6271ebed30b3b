// Drawing the current picture with every covered tile painted over by the
// cover template, on a copy so the prepared picture stays clean.
#include <cstring>

#include "imaging/pixel_ops.h"
#include "show/show_core.h"

bool ShowCore::DrawCovered() {
  if (!m_prepared) {
    if (!PreparePicture()) return false;
    m_prepared = true;
  }
  const size_t bytes = PixelBytes(m_pictureWidth, m_pictureHeight);
  // A picture fitted to nothing (a client area of no size) has nothing to draw.
  if (bytes == 0 || !m_pictureBits) return true;
  PixelBlock composite = AllocPixels(bytes);
  if (!composite) return true;
  std::memcpy(composite.get(), m_pictureBits, bytes);

  const int X = static_cast<int>(m_settings.m_tilesX), Y = static_cast<int>(m_settings.m_tilesY);
  const int stepX = m_templateWidth - m_marginX, stepY = m_templateHeight - m_marginY;
  for (int c = 0; c <= X; ++c) {
    for (int r = 0; r <= Y; ++r) {
      if (!m_grid.Covered(c, r)) continue;
      OverlayPixels(composite.get(), m_pictureWidth, m_pictureHeight, m_templateBits, m_templateWidth,
                    m_templateHeight, c * stepX - m_marginX, r * stepY - m_marginY, static_cast<double>(m_opacity),
                    0xFFFFFF, 0, 1);
    }
  }
  DrawPixels(&m_surface, composite.get(), m_pictureWidth, m_pictureHeight, m_offsetX, m_offsetY, 0, 0, m_pictureWidth,
             m_pictureHeight);
  return true;
}

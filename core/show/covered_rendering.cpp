// Drawing the current picture with every covered tile painted over by the
// cover template. The composite is the prepared picture with the templates
// of all covered cells blended on, column by column, top to bottom within a
// column, so later templates lie on top where they overlap. It is built in
// small pieces straight onto the surface, which keeps it between paints: a
// reveal step rebuilds only the area of the tiles that changed, from the
// prepared picture, with every covered template that reaches into that area
// blended again in the same order, which gives the very bytes of a full
// rebuild.
#include <algorithm>
#include <cstring>

#include "imaging/pixel_ops.h"
#include "show/show_core.h"

namespace {
// Beyond this many changed tiles one full rebuild is cheaper.
constexpr size_t kMaxAreas = 16;
// Rows composed at a time: a band of a wide picture stays in the cache.
constexpr int kBandRows = 32;
}  // namespace

bool ShowCore::DrawCovered() {
  if (!m_prepared) {
    if (!PrepareOrSkip()) return false;
    m_prepared = true;
    m_composed = false;
    PrefetchNext();
  } else if (m_refit) {
    if (!RefitPicture()) return false;
    m_composed = false;
  }
  // A picture fitted to nothing (a client area of no size) has nothing to draw.
  if (PixelBytes(m_pictureWidth, m_pictureHeight) == 0 || !m_pictureBits) return true;
  std::vector<Area> areas;
  // A resized surface lost what it showed: the whole picture is drawn again.
  if (!m_composed || m_surfaceStale || !CollectChangedAreas(&areas)) {
    ComposeAll();
    return true;
  }
  for (const Area& a : areas) ComposeArea(a);
  std::memcpy(&m_composedGrid, &m_grid, sizeof m_grid);
  return true;
}

bool ShowCore::PrepareOrSkip() {
  // A picture that does not load is skipped in the same paint: the next one
  // is prepared and shown covered, or the end of the list is reported.
  while (!PreparePicture()) {
    if (!m_pictureFailed || !NextPicture()) return false;
  }
  return true;
}

void ShowCore::ComposeAll() {
  if (PixelBytes(m_pictureWidth, m_pictureHeight) == 0 || !m_pictureBits) return;
  // Band by band, so that the picture rows, the blends and the copy to the
  // surface meet in the cache.
  for (int y0 = 0; y0 < m_pictureHeight; y0 += kBandRows)
    ComposeArea({0, y0, m_pictureWidth, std::min(y0 + kBandRows, m_pictureHeight)});
  std::memcpy(&m_composedGrid, &m_grid, sizeof m_grid);
  m_composed = true;
  m_surfaceStale = false;
}

void ShowCore::BlendCoveredOnto(uint8_t* area, int w, int h, int ax, int ay) const {
  const int X = static_cast<int>(m_settings.m_tilesX), Y = static_cast<int>(m_settings.m_tilesY);
  const int stepX = m_templateWidth - m_marginX, stepY = m_templateHeight - m_marginY;
  for (int c = 0; c <= X; ++c) {
    const int x = c * stepX - m_marginX;
    if (x >= ax + w || x + m_templateWidth <= ax) continue;
    for (int r = 0; r <= Y; ++r) {
      const int y = r * stepY - m_marginY;
      if (!m_grid.Covered(c, r) || y >= ay + h || y + m_templateHeight <= ay) continue;
      // Blending onto the area alone clips each template exactly as the
      // whole composite would.
      OverlayPixels(area, w, h, m_templateBits, m_templateWidth, m_templateHeight, x - ax, y - ay,
                    static_cast<double>(m_opacity), 0xFFFFFF, 0, 1);
    }
  }
}

// The picture areas of the drawn cells whose state differs from what the
// surface shows; false when a full rebuild is the better way.
bool ShowCore::CollectChangedAreas(std::vector<Area>* areas) const {
  const int X = static_cast<int>(m_settings.m_tilesX), Y = static_cast<int>(m_settings.m_tilesY);
  const int stepX = m_templateWidth - m_marginX, stepY = m_templateHeight - m_marginY;
  for (int c = 0; c <= X; ++c) {
    for (int r = 0; r <= Y; ++r) {
      if (m_grid.Covered(c, r) == m_composedGrid.Covered(c, r)) continue;
      const int x = c * stepX - m_marginX, y = r * stepY - m_marginY;
      const Area a{std::max(x, 0), std::max(y, 0), std::min(x + m_templateWidth, m_pictureWidth),
                   std::min(y + m_templateHeight, m_pictureHeight)};
      if (a.x0 >= a.x1 || a.y0 >= a.y1) continue;  // a template that reaches no pixel
      if (areas->size() == kMaxAreas) return false;
      areas->push_back(a);
    }
  }
  return true;
}

void ShowCore::ComposeArea(const Area& a) {
  const int w = a.x1 - a.x0, h = a.y1 - a.y0;
  const size_t rowBytes = static_cast<size_t>(w) * 3, stride = static_cast<size_t>(m_pictureWidth) * 3;
  m_scratch.resize(rowBytes * h);
  uint8_t* part = m_scratch.data();
  if (rowBytes == stride) {
    std::memcpy(part, m_pictureBits + a.y0 * stride, rowBytes * h);
  } else {
    for (int y = 0; y < h; ++y)
      std::memcpy(part + y * rowBytes, m_pictureBits + (a.y0 + y) * stride + a.x0 * 3, rowBytes);
  }
  BlendCoveredOnto(part, w, h, a.x0, a.y0);
  DrawPixels(&m_surface, part, w, h, m_offsetX + a.x0, m_offsetY + a.y0, 0, 0, w, h);
}

#include "show/cover_composer.h"

#include <algorithm>
#include <cstring>

#include "base/draw_surface.h"
#include "imaging/pixel_buffer.h"
#include "imaging/pixel_ops.h"

namespace {
// A template is stretched over one tile and 50 of its pixels beyond on each
// side; a tiny one would come out many times the view's size, which no tile
// needs. Beyond this many views across or down it is refused.
constexpr double kMostTemplateViews = 4.0;
// Beyond this many changed tiles one full rebuild is cheaper.
constexpr size_t kMaxAreas = 16;
// Rows composed at a time: a band of a wide picture stays in the cache.
constexpr int kBandRows = 32;
}  // namespace

void CoverComposer::PlacePicture(const PictureLayout& layout) {
  m_offsetX = layout.offsetX;
  m_offsetY = layout.offsetY;
  m_pictureBits = m_picture.GetPixels(&m_pictureWidth, &m_pictureHeight);
}

void CoverComposer::FitPicture(const CRgbImage& source) {
  PictureLayout layout;
  m_picture.CopyFrom(source);
  FitToClient(m_surface->Width(), m_surface->Height(), &m_picture, &layout);
  PlacePicture(layout);
}

namespace {

// The template's size over the picture: one tile of `side` / `tiles` pixels
// and the template's 50 pixels beyond on each side; grown until `tiles`
// steps (the size less its margin) reach across the whole side.
int SizeOverPicture(int side, uint32_t tiles, int templateSide) {
  const double tile = static_cast<double>(side) / tiles;
  int size = static_cast<int>(tile + tile * (50.0 / templateSide));
  while (size > 0) {
    const int margin = static_cast<int>(static_cast<double>(size) / templateSide * 50);
    if (static_cast<int64_t>(size - margin) * tiles >= side) break;
    ++size;
  }
  return size;
}

}  // namespace

bool CoverComposer::ScaleTemplate(const CRgbImage& source, uint32_t tilesX, uint32_t tilesY, bool overPicture) {
  const int tw = source.Width(), th = source.Height();
  const int W = m_surface->Width(), H = m_surface->Height();
  m_overPicture = overPicture;
  m_gridX = static_cast<int>(tilesX);
  m_gridY = static_cast<int>(tilesY);
  const double tileW = static_cast<double>(W) / (tilesX - 1);
  const double tileH = static_cast<double>(H) / (tilesY - 1);
  const double scaledW = overPicture ? SizeOverPicture(m_pictureWidth, tilesX, tw) : tileW + tileW * (50.0 / tw);
  const double scaledH = overPicture ? SizeOverPicture(m_pictureHeight, tilesY, th) : tileH + tileH * (50.0 / th);
  const int newW = static_cast<int>(scaledW), newH = static_cast<int>(scaledH);
  // A view of no size has no tiles; the template goes empty with it.
  const bool sized = newW > 0 && newH > 0;
  if (sized && (scaledW > kMostTemplateViews * W || scaledH > kMostTemplateViews * H)) return false;
  m_template.CopyFrom(source);
  if (m_template.Resize(newW, newH) != kImageOk && sized) return false;
  m_templateBits = m_template.GetPixels(&m_tiles.templateWidth, &m_tiles.templateHeight);
  m_tiles.marginX = static_cast<int>(static_cast<double>(m_tiles.templateWidth) / tw * 50);
  m_tiles.marginY = static_cast<int>(static_cast<double>(m_tiles.templateHeight) / th * 50);
  return true;
}

void CoverComposer::SetTransparency(uint32_t transparency) {
  float opacity = static_cast<float>(100u - transparency) * 0.01f;
  if (opacity > 1.0f) opacity = 1.0f;
  m_opacity = opacity;
}

bool CoverComposer::HasPicture() const {
  return PixelBytes(m_pictureWidth, m_pictureHeight) != 0 && m_pictureBits;
}

bool CoverComposer::ComposeAll(const TileGrid& grid, uint32_t tilesX, uint32_t tilesY) {
  if (!HasPicture()) return false;
  // Band by band, so that the picture rows, the blends and the copy to the
  // surface meet in the cache.
  for (int y0 = 0; y0 < m_pictureHeight; y0 += kBandRows)
    ComposeArea({0, y0, m_pictureWidth, std::min(y0 + kBandRows, m_pictureHeight)}, grid, tilesX, tilesY);
  return true;
}

bool CoverComposer::ChangedAreas(const TileGrid& grid, const TileGrid& shown, uint32_t tilesX, uint32_t tilesY,
                                 std::vector<PictureArea>* areas) const {
  const int X = static_cast<int>(tilesX), Y = static_cast<int>(tilesY);
  for (int c = 0; c <= X; ++c) {
    for (int r = 0; r <= Y; ++r) {
      if (grid.Covered(c, r) == shown.Covered(c, r)) continue;
      const PictureArea t = TileRect(c, r);
      const PictureArea a{std::max(t.x0, 0), std::max(t.y0, 0), std::min(t.x1, m_pictureWidth),
                          std::min(t.y1, m_pictureHeight)};
      if (a.x0 >= a.x1 || a.y0 >= a.y1) continue;  // a template that reaches no pixel
      if (areas->size() == kMaxAreas) return false;
      areas->push_back(a);
    }
  }
  return true;
}

void CoverComposer::ComposeArea(const PictureArea& a, const TileGrid& grid, uint32_t tilesX, uint32_t tilesY) {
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
  BlendCoveredOnto(part, w, h, a.x0, a.y0, grid, tilesX, tilesY);
  DrawPixels(m_surface, part, w, h, m_offsetX + a.x0, m_offsetY + a.y0, 0, 0, w, h);
}

void CoverComposer::BlendCoveredOnto(uint8_t* area, int w, int h, int ax, int ay, const TileGrid& grid, uint32_t tilesX,
                                     uint32_t tilesY) const {
  const int X = static_cast<int>(tilesX), Y = static_cast<int>(tilesY);
  // Copied, so that the blends in between cannot make them be read again.
  const TilePlacement tiles = m_tiles;
  const uint8_t* const bits = m_templateBits;
  const double opacity = static_cast<double>(m_opacity);
  for (int c = 0; c <= X; ++c) {
    const PictureArea column = tiles.TileRect(c, 0);
    if (column.x0 >= ax + w || column.x1 <= ax) continue;
    for (int r = 0; r <= Y; ++r) {
      if (!grid.Covered(c, r)) continue;
      const PictureArea t = tiles.TileRect(c, r);
      if (t.y0 >= ay + h || t.y1 <= ay) continue;
      // Blending onto the area alone clips each template exactly as the
      // whole composite would.
      OverlayPixels(area, w, h, bits, tiles.templateWidth, tiles.templateHeight, t.x0 - ax, t.y0 - ay, opacity,
                    0xFFFFFF, 0, 1);
    }
  }
}

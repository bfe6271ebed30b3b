// The prepared picture and the cover template scaled to its tiles, and the
// composite of the two: the picture with the template of every covered cell
// blended on, column by column, top to bottom within a column, so later
// templates lie on top where they overlap. The composite is built in small
// areas straight onto the surface; an area is built from the prepared
// picture with every covered template that reaches into it blended again in
// the same order, which gives the very bytes of a whole rebuild.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/rgb_image.h"
#include "show/picture_layout.h"
#include "show/tile_grid.h"
#include "show/tile_placement.h"

class DrawSurface;

class CoverComposer {
 public:
  // Draws onto `surface`, whose size is the client area.
  explicit CoverComposer(DrawSurface* surface) : m_surface(surface) {}

  // Preparation loads the picture into this image, then places it.
  CRgbImage* PictureToLoad() { return &m_picture; }
  // The loaded picture lies at the layout's offsets on the surface.
  void PlacePicture(const PictureLayout& layout);
  // A copy of `source` fitted and centred in the surface (a new size).
  void FitPicture(const CRgbImage& source);
  // The template brought to the size of one tile and 50 of its own pixels
  // beyond on each side, for tilesX x tilesY tiles across the surface. False
  // when it cannot be brought to that size.
  // Over the picture, the tiles divide the placed picture's own rectangle
  // instead: exactly X x Y of them, each as wide as the others (the last
  // ones cut at the edge by less than a pixel per tile), none beyond it.
  bool ScaleTemplate(const CRgbImage& source, uint32_t tilesX, uint32_t tilesY, bool overPicture = false);
  // Percent of see-through of the cover; 0 is opaque.
  void SetTransparency(uint32_t transparency);

  // Where the template of tile (c, r) lies on the picture.
  PictureArea TileRect(int c, int r) const { return m_tiles.TileRect(c, r); }
  // The tile starts right of or below the picture: none of it is drawn.
  bool TileLiesBeyond(int c, int r) const {
    if (m_overPicture) return c >= m_gridX || r >= m_gridY;
    const PictureArea t = TileRect(c, r);
    return t.x0 > m_pictureWidth || t.y0 > m_pictureHeight;
  }

  // A picture with pixels is placed (one fitted to no size has none).
  bool HasPicture() const;
  // The whole composite of the covered cells of columns 0..tilesX, rows
  // 0..tilesY drawn; false (nothing drawn) without a picture.
  bool ComposeAll(const TileGrid& grid, uint32_t tilesX, uint32_t tilesY);
  // The picture areas of the drawn cells whose state differs between `grid`
  // and `shown`; false when a whole rebuild is the better way.
  bool ChangedAreas(const TileGrid& grid, const TileGrid& shown, uint32_t tilesX, uint32_t tilesY,
                    std::vector<PictureArea>* areas) const;
  // Builds the composite of one area and draws it.
  void ComposeArea(const PictureArea& a, const TileGrid& grid, uint32_t tilesX, uint32_t tilesY);

  // The prepared picture and where it lies on the surface.
  const uint8_t* PictureBits() const { return m_pictureBits; }
  int PictureWidth() const { return m_pictureWidth; }
  int PictureHeight() const { return m_pictureHeight; }
  int OffsetX() const { return m_offsetX; }
  int OffsetY() const { return m_offsetY; }
  // The scaled template, its margins and how opaque it is drawn.
  const uint8_t* TemplateBits() const { return m_templateBits; }
  int TemplateWidth() const { return m_tiles.templateWidth; }
  int TemplateHeight() const { return m_tiles.templateHeight; }
  int MarginX() const { return m_tiles.marginX; }
  int MarginY() const { return m_tiles.marginY; }
  float Opacity() const { return m_opacity; }
  // The surface the composite goes to (the other styles draw there too).
  DrawSurface* Surface() const { return m_surface; }

 private:
  // Blends every covered template that reaches into the w x h area at
  // (ax, ay) of the picture onto `area`, a packed buffer of that area.
  void BlendCoveredOnto(uint8_t* area, int w, int h, int ax, int ay, const TileGrid& grid, uint32_t tilesX,
                        uint32_t tilesY) const;

  DrawSurface* m_surface;
  CRgbImage m_picture;
  CRgbImage m_template;
  uint8_t* m_pictureBits = nullptr;
  uint8_t* m_templateBits = nullptr;
  int m_pictureWidth = 0, m_pictureHeight = 0;
  TilePlacement m_tiles;
  int m_offsetX = 0, m_offsetY = 0;
  float m_opacity = 1.0f;
  bool m_overPicture = false;
  int m_gridX = 0, m_gridY = 0;
  // The buffer an area is composed in.
  std::vector<uint8_t> m_scratch;
};

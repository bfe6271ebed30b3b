// The one answer to where a tile of the cover lies on the prepared picture;
// the cells beyond the picture and every area of the composite ask it.
#pragma once

// A rectangle of the prepared picture's pixels: x0 <= x < x1, y0 <= y < y1.
struct PictureArea {
  int x0, y0, x1, y1;
};

// Where the tiles lie on the prepared picture: they step by the scaled
// template's size less its margin, and the first starts one margin before
// the picture's edge.
struct TilePlacement {
  int templateWidth = 0, templateHeight = 0;
  int marginX = 0, marginY = 0;

  // Where the template of tile (c, r) lies on the picture.
  PictureArea TileRect(int c, int r) const {
    const int x = c * (templateWidth - marginX) - marginX;
    const int y = r * (templateHeight - marginY) - marginY;
    return {x, y, x + templateWidth, y + templateHeight};
  }
};

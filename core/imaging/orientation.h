// The camera orientation of a picture: the Exif tag 0x0112 (1 to 8) says how
// the stored pixels are turned or mirrored against the scene, and a placement
// puts each stored pixel where it belongs in the turned picture.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kOrientationAsStored = 1;

// The orientation in the body of a JPEG APP1 segment ("Exif\0\0" and a TIFF
// structure in either byte order), read from the first image directory.
// Anything missing, broken, cut short or out of range gives kOrientationAsStored.
int ExifOrientation(const uint8_t* app1, size_t size);

// Stored pixel (x, y) lands at pixel index origin + x * across + y * down of
// the turned picture, which is width x height.
struct Placement {
  int64_t origin = 0, across = 1, down = 0;
  int width = 0, height = 0;
};

// For a stored w x h picture; an orientation outside 1 to 8 keeps it as stored.
Placement PlacementFor(int orientation, int w, int h);

// Puts `count` packed 24-bit stored rows, the first of them stored row
// `first`, into the turned picture `out`.
void PlaceRows(const Placement& p, const uint8_t* rows, int first, int count, int storedWidth, uint8_t* out);

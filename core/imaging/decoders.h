// Picture decoders. Each reads one picture source from its start and returns a
// new zero-filled 24-bit pixel buffer (see pixel_buffer.h) that the caller
// owns, with its size in the outs; none on failure, with everything released.
// They never show or log anything and never let a library error escape.
#pragma once

#include "imaging/picture_source.h"
#include "imaging/pixel_buffer.h"

// JPEG header: size and 8 x the number of output components (8, 24 or 32).
bool ReadJpegHeader(PictureSource* source, int* width, int* height, int* bitsPerPixel);
// A JPEG whose rows fail part-way still returns the buffer with the rows read.
PixelBlock DecodeJpeg(PictureSource* source, int* width, int* height);
PixelBlock DecodeTiff(PictureSource* source, int* width, int* height);
PixelBlock DecodePng(PictureSource* source, int* width, int* height);
PixelBlock DecodeTga(PictureSource* source, int* width, int* height);
// A PCX that ends early still returns the buffer, black where bytes are missing.
PixelBlock DecodePcx(PictureSource* source, int* width, int* height);
// A bitmap that ends inside its pixel data keeps the rows read, black elsewhere.
PixelBlock DecodeBmp(PictureSource* source, int* width, int* height);
// The first frame; one that ends part-way keeps the rows read.
PixelBlock DecodeGif(PictureSource* source, int* width, int* height);
// Still pictures only. One that ends part-way keeps the rows decoded; with
// alpha the block is a third larger than its 24-bit pixels, the rest unused.
PixelBlock DecodeWebp(PictureSource* source, int* width, int* height);
// HEIC and AVIF: the primary image, turned and cropped as the file says.
PixelBlock DecodeHeif(PictureSource* source, int* width, int* height);

// The picture half of preparation, free of the show's state so a worker can
// run it ahead of time: load the file, cut it to the region of its info line,
// fit and centre it in the client area.
#pragma once

#include <string>

#include "imaging/rgb_image.h"

struct PictureLayout {
  int offsetX = 0, offsetY = 0;
};

// False when the file does not load (nothing else is done then).
bool LoadAndLayOutPicture(const std::string& path, const std::string* infoLine, int clientWidth, int clientHeight,
                          CRgbImage* picture, PictureLayout* layout, const DecodeOptions& options = DecodeOptions());

// Cuts the picture to the region record of the info line, when it has one.
void CropToRegion(const std::string& infoLine, CRgbImage* picture);
// Scales the picture to the largest size that fits the client area with its
// aspect ratio, and says where it lies centred.
void FitToClient(int clientWidth, int clientHeight, CRgbImage* picture, PictureLayout* layout);

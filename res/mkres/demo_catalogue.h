// The demo pictures and their entries in the demo list, in showing order.
#pragma once

#include <string>

#include "res/mkres/canvas.h"

enum class DemoFormat { kJpeg, kPng, kTiff, kTga, kPcx };

struct DemoPicture {
  const char* file;  // name inside the demo folder
  DemoFormat format;
  int width, height;
  Canvas (*paint)(int width, int height);
  const char* comment;  // UTF-8, as the list stores it
  const char* region;   // the region record, without brackets
};

extern const DemoPicture kDemoPictures[];
extern const int kDemoPictureCount;

// The demo folder inside the program directory.
inline std::string DemoDir(const std::string& programDir) {
  return programDir + "/demo";
}

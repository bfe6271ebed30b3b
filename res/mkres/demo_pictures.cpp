// Paints every demo picture and writes it in its format into the demo folder.
#include <sys/stat.h>

#include <cerrno>
#include <future>
#include <string>
#include <vector>

#include "imaging/jpeg_writer.h"
#include "imaging/png_writer.h"
#include "res/mkres/demo_catalogue.h"
#include "res/mkres/picture_writers.h"
#include "res/mkres/resources.h"

namespace {

// The canvas is painted at the catalogue's size, but the writers get the size the canvas itself
// reports, so the buffer and its dimensions agree.
bool Write(const DemoPicture& picture, const std::string& path) {
  const Canvas canvas = picture.paint(picture.width, picture.height);
  const std::vector<uint8_t> rgb = canvas.ToRgb();
  const int w = canvas.Width(), h = canvas.Height();
  switch (picture.format) {
    case DemoFormat::kJpeg:
      return WriteJpegRgb(path, rgb.data(), w, h, 90);
    case DemoFormat::kPng:
      return WritePngRgb(path, rgb.data(), w, h);
    case DemoFormat::kTiff:
      return WriteTiffRgb(path, rgb.data(), w, h);
    case DemoFormat::kTga:
      return WriteTgaRgb(path, rgb.data(), w, h);
    case DemoFormat::kPcx:
      return WritePcxRgb(path, rgb.data(), w, h);
  }
  return false;
}

}  // namespace

bool MakeDemoPictures(const std::string& dir) {
  const std::string demoDir = DemoDir(dir);
  // mkdir makes one level only, so the program directory must exist already. A folder left by an
  // earlier run gives EEXIST and is used again.
  if (mkdir(demoDir.c_str(), 0777) != 0 && errno != EEXIST) return false;
  // The pictures are independent, so they are painted side by side.
  std::vector<std::future<bool>> jobs;
  for (int i = 0; i < kDemoPictureCount; ++i) {
    const DemoPicture& picture = kDemoPictures[i];
    // The async policy runs each job on its own thread instead of deferring it to get(). The
    // lambda may hold the picture by reference because the catalogue array lives as long as the
    // program.
    jobs.push_back(
        std::async(std::launch::async, [&picture, demoDir] { return Write(picture, demoDir + "/" + picture.file); }));
  }
  bool ok = true;
  // get() stands left of && so that each result is still collected after an earlier picture
  // failed.
  for (std::future<bool>& job : jobs) ok = job.get() && ok;
  return ok;
}

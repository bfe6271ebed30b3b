// The decoded originals that preparation keeps so that it need not read a
// file again: the cover template as read from its file, and the current
// picture cut to its region before fitting, for the steps of a resize.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/rgb_image.h"

class SourceCache {
 public:
  // The template at `path`, decoded once while the path stays; false when it
  // does not load.
  bool LoadTemplate(const std::string& path);
  const CRgbImage& Template() const { return m_template; }

  // The cut picture, valid when it was kept for the picture of this serial.
  bool HasPicture(uint64_t pictureSerial) const { return m_pictureSerial == pictureSerial; }
  const CRgbImage& Picture() const { return m_picture; }
  // Takes the pixels of `picture` (leaving it with the old ones).
  void KeepPicture(CRgbImage* picture, uint64_t pictureSerial);

  // The settings changed: the template is read anew, and so is the picture
  // (its orientation may have changed).
  void Forget();

 private:
  CRgbImage m_template;
  std::string m_templatePath;
  CRgbImage m_picture;
  uint64_t m_pictureSerial = 0;
};

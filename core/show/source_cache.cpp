/*
 * Holds decoded images under a path and a serial; clearing these keys retires the images without
 * releasing them.
 */
#include "show/source_cache.h"

bool SourceCache::LoadTemplate(const std::string& path) {
  if (path == m_templatePath && !m_template.IsEmpty()) return true;
  // Cleared first, so a failed load leaves no path to match.
  m_templatePath.clear();
  if (m_template.Load(path) != kImageOk) return false;
  m_templatePath = path;
  return true;
}

void SourceCache::KeepPicture(CRgbImage* picture, uint64_t pictureSerial) {
  m_picture.Swap(*picture);
  m_pictureSerial = pictureSerial;
}

void SourceCache::Forget() {
  m_templatePath.clear();
  m_pictureSerial = 0;
}

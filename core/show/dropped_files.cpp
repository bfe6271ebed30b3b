/*
 * Sorts the dropped paths in one pass, testing for a list name before a picture extension.
 */
#include "show/dropped_files.h"

#include "base/ascii.h"
#include "imaging/rgb_image.h"

namespace {

bool IsListName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The name needs at least five characters, so a bare ".zvl" is no list while "a.ZVL" is one.
  return name.size() > 4 && EqualsIgnoringAsciiCase(name.substr(name.size() - 4), ".zvl");
}

}  // namespace

DroppedFiles SortDroppedFiles(const std::vector<std::string>& paths) {
  DroppedFiles out;
  for (const std::string& p : paths) {
    if (IsListName(p)) {
      if (out.list.empty()) out.list = p;
    } else if (CRgbImage::HasPictureExtension(p)) {
      out.pictures.push_back(p);
    }
  }
  return out;
}

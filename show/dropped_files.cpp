/*
 * Sorts paths into one list file and the pictures, in the order given, and drops everything else.
 */
#include "show/dropped_files.h"

#include "imaging/rgb_image.h"

namespace {

bool IsListName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A bare ".zvl" is no list, but "A.ZVL" is.
  if (name.size() <= 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".zvl";
}

}  // namespace

DroppedFiles SortDroppedFiles(const std::vector<std::string>& paths) {
  DroppedFiles out;
  for (const std::string& p : paths) {
    if (IsListName(p)) {
      // The first list wins; later ones are ignored.
      if (out.list.empty()) out.list = p;
    } else if (CRgbImage::HasPictureExtension(p)) {
      out.pictures.push_back(p);
    }
  }
  return out;
}

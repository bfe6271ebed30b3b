// Files dropped on the show's window, sorted by what they start: a picture
// list runs like a recent-file entry, pictures become a quick import.
#pragma once

#include <string>
#include <vector>

struct DroppedFiles {
  std::string list;                   // the first ".zvl" dropped, or empty
  std::vector<std::string> pictures;  // every file with a picture extension, in drop order
  bool Empty() const { return list.empty() && pictures.empty(); }
};

// Names are taken by their extension only (letter case ignored); anything
// else dropped along is left out.
DroppedFiles SortDroppedFiles(const std::vector<std::string>& paths);

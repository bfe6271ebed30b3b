// "Bilder laden": a selection of pictures (chosen in the dialog or dropped on
// the window) becomes a list that starts at once, saved under a chosen name
// or as the temporary list in the user's cache folder, so nothing is left
// among the pictures.
#pragma once

#include <string>
#include <vector>

class CZorvik3View;
class IPlatform;
class ShowCore;

class QuickImport {
 public:
  QuickImport(CZorvik3View* view, IPlatform* platform);
  // The command: the pictures are chosen in the dialog.
  void OnLoadPictures();
  // The second half of "Bilder laden": the chosen pictures become a list
  // (with the question whether to save it) and start.
  void ImportPictures(const std::vector<std::string>& paths);

 private:
  // The pictures whose names can stand in a list and that load; a name with
  // a line break is named in a message of its own, the pictures that do not
  // load together in one.
  std::vector<std::string> ListablePictures(const std::vector<std::string>& paths);

  CZorvik3View& m_view;
  ShowCore& m_show;
  IPlatform* m_platform;
};

// Files dropped on the show's window: a picture list starts like a
// recent-file entry, pictures start as "Bilder laden" would with them.
#pragma once

#include <string>
#include <vector>

class QuickImport;
class ShowCore;
class ShowPresentation;

class FileDrop {
 public:
  FileDrop(ShowCore* show, ShowPresentation* presentation, QuickImport* import);
  void Open(const std::vector<std::string>& paths);

 private:
  ShowCore& m_show;
  ShowPresentation& m_presentation;
  QuickImport& m_import;
};

/*
 * Sorts a drop and starts at most one thing from it: a list wins over loose pictures, and a drop
 * with neither leaves the show and its blanking as they are.
 */
#include "app/file_drop.h"

#include "app/quick_import.h"
#include "show/dropped_files.h"
#include "show/show_core.h"
#include "view/show_presentation.h"

FileDrop::FileDrop(ShowCore* show, ShowPresentation* presentation, QuickImport* import)
    : m_show(*show), m_presentation(*presentation), m_import(*import) {}

void FileDrop::Open(const std::vector<std::string>& paths) {
  const DroppedFiles files = SortDroppedFiles(paths);
  if (!files.list.empty()) {
    m_presentation.SetBlank(false);
    m_show.LoadPictureList(files.list);
  } else if (!files.pictures.empty()) {
    m_presentation.SetBlank(false);
    m_import.ImportPictures(files.pictures);
  }
}

// Files dropped on the show's window: a picture list starts like a
// recent-file entry, pictures start as "Bilder laden" would with them.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "show/dropped_files.h"
#include "view/zorvik3_view.h"

namespace {

std::vector<std::string> LocalPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return paths;
}

}  // namespace

void CZorvik3View::dragEnterEvent(QDragEnterEvent* event) {
  if (!SortDroppedFiles(LocalPaths(event->mimeData())).Empty()) event->acceptProposedAction();
}

void CZorvik3View::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalPaths(event->mimeData());
  if (SortDroppedFiles(paths).Empty()) return;
  event->acceptProposedAction();
  // The file manager waits for the drop to end: questions and the show's
  // start come after it.
  QTimer::singleShot(0, this, [this, paths] { OpenDroppedFiles(paths); });
}

void CZorvik3View::OpenDroppedFiles(const std::vector<std::string>& paths) {
  const DroppedFiles files = SortDroppedFiles(paths);
  if (!files.list.empty()) {
    SetBlank(false);
    m_show.LoadPictureList(files.list);
  } else if (!files.pictures.empty()) {
    SetBlank(false);
    ImportPictures(files.pictures);
  }
}

/*
 * Turns a selection of pictures into a list file and starts the show from it. The selection is
 * first reduced to the pictures that can be listed, then the answer to the save question decides
 * the target file and how the paths are written. The show is touched only after the list was
 * written, so cancelling or failing earlier leaves it as it was.
 */
#include "app/quick_import.h"

#include <algorithm>

#include "imaging/rgb_image.h"
#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "platform/platform.h"
#include "texts/text_catalogue.h"
#include "view/zorvik3_view.h"

QuickImport::QuickImport(CZorvik3View* view, IPlatform* platform)
    : m_view(*view), m_show(view->Show()), m_platform(platform) {}

void QuickImport::OnLoadPictures() {
  FileDialogSetup pictures;
  pictures.filter = kPictureFilter;
  std::vector<std::string> paths;
  if (!m_platform->OpenFileNames(m_view.window(), pictures, &paths) || paths.empty()) return;
  ImportPictures(paths);
}

std::vector<std::string> QuickImport::ListablePictures(const std::vector<std::string>& paths) {
  std::vector<std::string> listable, broken;
  for (const std::string& path : paths) {
    // A line break in a name would split its entry in the list file.
    if (HasLineEnd(path)) {
      m_platform->MessageBox(m_view.window(), FileMessage(path, kMsgNameWithLineEnd), MsgIcon::Error, MsgButtons::Ok);
      continue;
    }
    // A picture that does not load is named now, before the show, and left out.
    CRgbImage probe;
    if (probe.Load(path, PictureOptions(m_show.Settings())) != kImageOk) {
      // A broken picture chosen twice is named once; a good one chosen twice stays in the list
      // twice.
      if (std::find(broken.begin(), broken.end(), path) == broken.end()) broken.push_back(path);
      continue;
    }
    listable.push_back(path);
  }
  if (!broken.empty())
    m_platform->MessageBox(m_view.window(), PicturesNotLoadedMessage(broken), MsgIcon::Error, MsgButtons::Ok);
  return listable;
}

void QuickImport::ImportPictures(const std::vector<std::string>& chosen) {
  const std::vector<std::string> paths = ListablePictures(chosen);
  // Nothing more to say here: ListablePictures has already named the pictures it left out.
  if (paths.empty()) return;

  QWidget* window = m_view.window();
  std::string target = TempListPath();
  std::vector<std::string> written = paths;
  if (m_platform->MessageBox(window, Tr("app.import.save_question"), MsgIcon::Question, MsgButtons::YesNo) ==
      MsgResult::Yes) {
    FileDialogSetup save;
    save.filter = kListFilter;
    save.defaultExt = "zvl";
    save.proposedName = Tr("app.proposed_list_name");
    // Cancelling the file dialog gives up the whole import; it does not fall back to the temporary
    // list.
    if (!m_platform->SaveFileName(window, save, &target)) return;
    // A saved list travels with the pictures beside it.
    for (std::string& path : written) path = PathForList(target, path);
  } else {
    MakeTempListFolder();
  }
  // An empty target counts as a failed write, and the message then shows kTempListName because
  // there is no path to name.
  if (target.empty() || WriteQuickImportList(target, written) != ListWriteStatus::Ok) {
    const std::string shown = target.empty() ? std::string(kTempListName) : target;
    m_platform->MessageBox(window, FileMessage(shown, kMsgCannotCreate), MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  m_show.LoadPictureList(target);
  m_view.DrawNow();
}

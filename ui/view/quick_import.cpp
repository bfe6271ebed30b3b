// "Bilder laden": a selection of pictures (chosen in the dialog or dropped on
// the window) becomes a list that starts at once, saved under a chosen name
// or as the temporary list in the user's cache folder, so nothing is left
// among the pictures.
#include <string>
#include <vector>

#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "platform/platform.h"
#include "view/zorvik3_view.h"

void CZorvik3View::OnLoadPictures() {
  FileDialogSpec pictures;
  pictures.filter = kPictureFilter;
  std::vector<std::string> paths;
  if (!m_platform->OpenFileNames(window(), pictures, &paths) || paths.empty()) return;
  ImportPictures(paths);
}

std::vector<std::string> CZorvik3View::ListablePictures(const std::vector<std::string>& paths) {
  std::vector<std::string> listable;
  for (const std::string& path : paths) {
    // A line break in a name would split its entry in the list file.
    if (HasLineEnd(path))
      m_platform->MessageBox(window(), FileMessage(path, kMsgNameWithLineEnd), MsgIcon::Error, MsgButtons::Ok);
    else
      listable.push_back(path);
  }
  return listable;
}

void CZorvik3View::ImportPictures(const std::vector<std::string>& chosen) {
  const std::vector<std::string> paths = ListablePictures(chosen);
  if (paths.empty()) return;

  std::string target = TempListPath();
  if (m_platform->MessageBox(window(), "Bilder in Bilderliste speichern?", MsgIcon::Question, MsgButtons::YesNo) ==
      MsgResult::Yes) {
    FileDialogSpec save;
    save.filter = kListFilter;
    save.defaultExt = "zvl";
    save.proposedName = "Bilder.zvl";
    if (!m_platform->SaveFileName(window(), save, &target)) return;
  } else {
    MakeTempListFolder();
  }
  if (target.empty() || WriteQuickImportList(target, paths) != ListWriteStatus::Ok) {
    const std::string shown = target.empty() ? std::string(kTempListName) : target;
    m_platform->MessageBox(window(), FileMessage(shown, kMsgCannotCreate), MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  m_show.LoadPictureList(target);
  DrawNow();
}

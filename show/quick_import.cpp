// "Bilder laden": a selection of pictures (chosen in the dialog or dropped on
// the window) becomes a list that starts at once, saved under a chosen name
// or as "~temp.zvl" beside the pictures.
#include <unistd.h>

#include <string>
#include <vector>

#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "platform/platform.h"
#include "show/zorvik3_view.h"

namespace {
const char* const kTempList = "~temp.zvl";
}

void CZorvik3View::OnLoadPictures() {
  FileDialogSpec pictures;
  pictures.filter = kPictureFilter;
  std::vector<std::string> paths;
  if (!m_platform->OpenFileNames(window(), pictures, &paths) || paths.empty()) return;
  ImportPictures(paths);
}

void CZorvik3View::ImportPictures(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::string text = QuickImportListText(paths);

  std::string target = kTempList;
  if (m_platform->MessageBox(window(), "Bilder in Bilderliste speichern?", MsgIcon::Question, MsgButtons::YesNo) ==
      MsgResult::Yes) {
    FileDialogSpec save;
    save.filter = kListFilter;
    save.defaultExt = "zvl";
    save.proposedName = "Bilder.zvl";
    if (!m_platform->SaveFileName(window(), save, &target)) return;
  } else {
    // The picture dialog leaves the working directory in the pictures'
    // folder, so the temporary list lands beside them.
    const std::string& first = paths.front();
    const size_t slash = first.find_last_of('/');
    if (slash != std::string::npos && chdir(slash == 0 ? "/" : first.substr(0, slash).c_str()) != 0) {
      // Stays in the current folder; the write below reports a failure.
    }
  }
  if (WriteListText(target, text) != ListWriteStatus::Ok) {
    m_platform->MessageBox(window(), kMsgCannotCreate, MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  m_show.LoadPictureList(target);
  DrawNow();
}

// The window's view of the desktop: message boxes, file dialogs, the help
// viewer and the pointer. The real one shows Qt dialogs; tests script a fake,
// so no test ever waits for a person.
#pragma once

#include <string>
#include <vector>

#include "base/message_box.h"

class QWidget;

// How a file dialog opens: its title, the file types offered, the extension
// a typed name gets, and the name it proposes.
struct FileDialogSetup {
  std::string title;         // empty: kOpenDialogTitle or kSaveDialogTitle
  std::string filter;        // "description|pattern|...||"
  std::string defaultExt;    // appended to a name typed without extension
  std::string proposedName;  // file name the dialog starts with
};

// The titles the file dialogs have unless told otherwise.
inline constexpr char kOpenDialogTitle[] = "Öffnen";
inline constexpr char kSaveDialogTitle[] = "Speichern unter";

// Texts of the list-file and picture dialogs.
extern const char* const kListFilter;
extern const char* const kPictureFilter;

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  // Caption "zorvik3"; the text is bytes in the locale's encoding.
  virtual MsgResult MessageBox(QWidget* parent, const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
  virtual bool OpenFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) = 0;
  virtual bool OpenFileNames(QWidget* parent, const FileDialogSetup& setup, std::vector<std::string>* paths) = 0;
  // Asks before it overwrites an existing file.
  virtual bool SaveFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) = 0;
  // Shows a text file in the desktop's viewer; false when none answered.
  virtual bool OpenTextViewer(const std::string& path) = 0;
  // Moves the pointer; false where the platform does not let a program do
  // that (Wayland).
  virtual bool SetCursorPos(int x, int y) = 0;
};

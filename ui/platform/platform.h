// The window's view of the desktop: message boxes, file dialogs, the help
// viewer and the pointer. The real one shows Qt dialogs; tests script a fake,
// so no test ever waits for a person.
#pragma once

#include <QByteArrayView>
#include <string>
#include <vector>

#include "base/message_box.h"
#include "texts/text_catalogue.h"

class QWidget;

// How a file dialog opens: its title, the file types offered, the extension
// a typed name gets, and the name it proposes.
struct FileDialogSetup {
  std::string title;         // empty: kOpenDialogTitle or kSaveDialogTitle
  std::string filter;        // "description|pattern|...||"
  std::string defaultExt;    // appended to a name typed without extension
  std::string proposedName;  // file name the dialog starts with
};

// A text a constant stands for, worded where it is read: so in the language
// in force then, never in the one before the program chose it.
class CatalogueText {
 public:
  constexpr explicit CatalogueText(const char* id) : m_id(id) {}
  operator const char*() const { return Tr(m_id).c_str(); }

 private:
  const char* m_id;
};

// The titles the file dialogs have unless told otherwise.
inline constexpr CatalogueText kOpenDialogTitle{"dlg.file.open_title"};
inline constexpr CatalogueText kSaveDialogTitle{"dlg.file.save_title"};

// A file dialog's filter: its descriptions in the language in force where it
// is read, its patterns the same in every language.
class FileFilterText {
 public:
  constexpr explicit FileFilterText(std::string (*compose)()) : m_compose(compose) {}
  // Worded once per language; the text stays valid for the program's run.
  operator const char*() const;
  // The same for Qt's string functions, which take no plain pointer through a conversion.
  operator QByteArrayView() const { return QByteArrayView(static_cast<const char*>(*this)); }

 private:
  std::string (*m_compose)();
};

// The filters of the list-file and picture dialogs.
extern const FileFilterText kListFilter;
extern const FileFilterText kPictureFilter;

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

/*
 * Runs Qt's message boxes and file dialogs for the program and words the file-type filters in the
 * language in force. The three file dialogs take the same path: Prepare applies the setup, the
 * method adds its accept and file mode and waits for the user, and Encoded turns each chosen name
 * into the bytes the file system uses. Encodings differ by purpose: dialog titles are UTF-8, while
 * message texts, filters and extensions are in the locale's encoding, and file names go through
 * QFile.
 */
#include "platform/qt_platform.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <map>
#include <utility>

#include "platform/dialog_units.h"
#include "platform/file_filter.h"
#include "platform/qt_text.h"
#include "platform/window_system.h"

namespace {

// Description and pattern alternate, parted by "|", and a double "||" ends the list, as
// FileDialogSetup's filter expects.
std::string ListFilter() {
  return Tr("dlg.filter.lists", {"*.zvl"}) + "|*.zvl|" + Tr("dlg.filter.all_files") + "|*.*||";
}

// Every picture type first, then each type by itself.
std::string PictureFilter() {
  static const struct {
    const char* name;
    const char* patterns;
  } kTypes[] = {
      {"JPEG", "*.jpg;*.jpe;*.jpeg"},
      {"TIFF", "*.tif;*.tiff"},
      {"PNG", "*.png"},
      {"TGA", "*.tga"},
      {"PCX", "*.pcx"},
      {"WebP", "*.webp"},
      {"GIF", "*.gif"},
      {"BMP", "*.bmp"},
      {"HEIC", "*.heic;*.heif"},
      {"AVIF", "*.avif"},
  };
  // `all` joins the patterns with ";" and no leading one: after two types it is
  // "*.jpg;*.jpe;*.jpeg;*.tif;*.tiff". `each` gets a full description and pattern pair per type,
  // with a "|" behind it.
  std::string all, each;
  for (const auto& type : kTypes) {
    all += (all.empty() ? "" : ";") + std::string(type.patterns);
    each += Tr("dlg.filter.pictures", {type.name, type.patterns}) + "|" + type.patterns + "|";
  }
  // `each` already ends in "|", so the one added here makes the closing "||".
  return Tr("dlg.filter.all_pictures") + "|" + all + "|" + each + "|";
}

}  // namespace

// These hold only a function pointer; no text is looked up until a conversion asks for one, when
// the language is known.
const FileFilterText kListFilter(ListFilter);
const FileFilterText kPictureFilter(PictureFilter);

FileFilterText::operator const char*() const {
  // One entry per filter object and language. Map nodes do not move when others are added, so a
  // pointer handed out earlier stays valid after the language changes.
  static std::map<std::pair<const FileFilterText*, std::string>, std::string> worded;
  std::string& text = worded[{this, LanguageInForce()}];
  if (text.empty()) text = m_compose();
  return text.c_str();
}

namespace {

QMessageBox::Icon QtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// An empty title in the setup selects `standard`, which the callers' constants word at the moment
// of the call.
QString DialogTitle(const FileDialogSetup& setup, const char* standard) {
  return QString::fromUtf8(setup.title.empty() ? standard : setup.title.c_str());
}

void Prepare(QFileDialog* dialog, const FileDialogSetup& setup) {
  QStringList filters;
  for (const std::string& f : TranslateFileFilter(setup.filter)) filters << QString::fromLocal8Bit(f.c_str());
  dialog->setWindowFlags(DialogWindowFlags());
  dialog->setNameFilters(filters);
  dialog->setDefaultSuffix(QString::fromLocal8Bit(setup.defaultExt.c_str()));
  if (!setup.proposedName.empty()) dialog->selectFile(QFile::decodeName(setup.proposedName.c_str()));
  // The desktop's own dialog (its portal, GTK's, Plasma's) where its
  // platform theme offers one; Qt's own where none does, and always on
  // the test platforms, where tests drive the dialog's widgets.
  dialog->setOption(QFileDialog::DontUseNativeDialog, !DesktopDialogsWanted());
}

// A desktop's own dialog may leave the default extension off: the name
// gets it as Qt's dialog would give it.
std::string Encoded(const QString& path, const FileDialogSetup& setup) {
  QString named = path;
  const QString suffix = QString::fromLocal8Bit(setup.defaultExt.c_str());
  // Only the last path part is searched for a dot: "/a.b/list" with extension "zvl" becomes
  // "/a.b/list.zvl", while "list.old" stays. A file that exists under the bare name also keeps it,
  // so that opening it finds it.
  if (!suffix.isEmpty() && !QFileInfo(named).fileName().contains(QLatin1Char('.')) && !QFileInfo::exists(named))
    named += QLatin1Char('.') + suffix;
  return QFile::encodeName(named).toStdString();
}

}  // namespace

MsgResult QtPlatform::MessageBox(QWidget* parent, const std::string& text, MsgIcon icon, MsgButtons buttons) {
  QMessageBox box(QtIcon(icon), QStringLiteral("zorvik3"), QString::fromLocal8Bit(text.c_str()), QMessageBox::NoButton,
                  parent);
  box.setWindowFlags(DialogWindowFlags());
  // The answer is read by comparing the clicked button's pointer, because exec() gives no standard
  // button code for buttons added with own texts.
  if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
    QPushButton* yes = box.addButton(QTr("dlg.yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QTr("dlg.no"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (buttons == MsgButtons::YesNoCancel) {
      cancel = box.addButton(QTr("dlg.cancel"), QMessageBox::RejectRole);
      // Escape and the window's close button then count as Cancel.
      box.setEscapeButton(cancel);
    }
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) return MsgResult::Yes;
    // With no Cancel button, whatever is not Yes counts as No, closing the box included.
    if (box.clickedButton() == no || !cancel) return MsgResult::No;
    return MsgResult::Cancel;
  }
  box.setDefaultButton(box.addButton(QTr("dlg.ok"), QMessageBox::AcceptRole));
  box.exec();
  return MsgResult::Ok;
}

bool QtPlatform::OpenFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) {
  QFileDialog dialog(parent, DialogTitle(setup, kOpenDialogTitle));
  Prepare(&dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // On cancel `*path` keeps what the caller had in it.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = Encoded(dialog.selectedFiles().first(), setup);
  return true;
}

bool QtPlatform::OpenFileNames(QWidget* parent, const FileDialogSetup& setup, std::vector<std::string>* paths) {
  QFileDialog dialog(parent, DialogTitle(setup, kOpenDialogTitle));
  Prepare(&dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // Cleared only after the user accepted, so a cancelled dialog leaves the caller's list as it
  // was.
  paths->clear();
  for (const QString& f : dialog.selectedFiles()) paths->push_back(Encoded(f, setup));
  return true;
}

bool QtPlatform::SaveFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) {
  QFileDialog dialog(parent, DialogTitle(setup, kSaveDialogTitle));
  Prepare(&dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Lets the user type a name that does not exist yet; ExistingFile would refuse it.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = Encoded(dialog.selectedFiles().first(), setup);
  return true;
}

bool QtPlatform::OpenTextViewer(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
}

bool QtPlatform::SetCursorPos(int x, int y) {
  // Wayland lets only the user move the pointer (Qt would warn at each try).
  if (OnWayland()) return false;
  // Global screen coordinates. Qt reports no outcome, so true means only that the move was asked
  // for.
  QCursor::setPos(x, y);
  return true;
}

#include "platform/qt_platform.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/dialog_units.h"
#include "platform/file_filter.h"
#include "platform/window_system.h"

const char* const kListFilter = "Zorvik Bilderlisten (*.zvl)|*.zvl|Alle Files|*.*||";
const char* const kPictureFilter =
    "Alle Dateien|*.jpg;*.jpe;*.jpeg;*.tif;*.tiff;*.png;*.tga;*.pcx;*.webp;*.gif;*.bmp;*.heic;*.heif;*.avif|JPEG "
    "Bilder "
    "(*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|TIFF Bilder (*.tif;*.tiff)|*.tif;*.tiff|PNG Bilder (*.png)|*.png|TGA "
    "Bilder "
    "(*.tga)|*.tga|PCX Bilder (*.pcx)|*.pcx|WebP Bilder (*.webp)|*.webp|GIF Bilder (*.gif)|*.gif|BMP Bilder "
    "(*.bmp)|*.bmp|HEIC Bilder (*.heic;*.heif)|*.heic;*.heif|AVIF Bilder (*.avif)|*.avif||";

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
  if (!suffix.isEmpty() && !QFileInfo(named).fileName().contains(QLatin1Char('.')) && !QFileInfo::exists(named))
    named += QLatin1Char('.') + suffix;
  return QFile::encodeName(named).toStdString();
}

}  // namespace

MsgResult QtPlatform::MessageBox(QWidget* parent, const std::string& text, MsgIcon icon, MsgButtons buttons) {
  QMessageBox box(QtIcon(icon), QStringLiteral("zorvik3"), QString::fromLocal8Bit(text.c_str()), QMessageBox::NoButton,
                  parent);
  box.setWindowFlags(DialogWindowFlags());
  if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    if (buttons == MsgButtons::YesNoCancel) {
      cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
    }
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) return MsgResult::Yes;
    if (box.clickedButton() == no || !cancel) return MsgResult::No;
    return MsgResult::Cancel;
  }
  box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  box.exec();
  return MsgResult::Ok;
}

bool QtPlatform::OpenFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) {
  QFileDialog dialog(parent, QString::fromUtf8(setup.title.empty() ? kOpenDialogTitle : setup.title.c_str()));
  Prepare(&dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  *path = Encoded(dialog.selectedFiles().first(), setup);
  return true;
}

bool QtPlatform::OpenFileNames(QWidget* parent, const FileDialogSetup& setup, std::vector<std::string>* paths) {
  QFileDialog dialog(parent, QString::fromUtf8(setup.title.empty() ? kOpenDialogTitle : setup.title.c_str()));
  Prepare(&dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  paths->clear();
  for (const QString& f : dialog.selectedFiles()) paths->push_back(Encoded(f, setup));
  return true;
}

bool QtPlatform::SaveFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) {
  QFileDialog dialog(parent, QString::fromUtf8(setup.title.empty() ? kSaveDialogTitle : setup.title.c_str()));
  Prepare(&dialog, setup);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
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
  QCursor::setPos(x, y);
  return true;
}

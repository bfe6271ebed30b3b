/*
 * Sets up the dialog, sizes it in dialog units and builds its controls from the table. The table's
 * order carries meaning: the first control made shows the window icon and the last one closes the
 * box.
 */
#include "dialogs/about_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "dialogs/dialog_controls.h"

namespace {

using K = ControlKind;
// The icon first, OK last.
constexpr ControlRow kControls[] = {
    {K::kLabel, nullptr, nullptr, 11, 17, 20, 20, kNoFlags},  // the program's icon
    {K::kLabel, nullptr, "dlg.about.version", 40, 10, 119, 8, kNoFlags},
    {K::kLabel, nullptr, "dlg.about.text", 40, 25, 135, 44, kTopAligned},
    {K::kButton, nullptr, "dlg.ok", 176, 7, 50, 14, kDefaultButton},
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  const DialogUnits du = SetUpDialog(this, "dlg.about.title");
  setFixedSize(du.X(233), du.Y(82));
  const std::vector<QWidget*> controls = BuildControls(this, Layout());
  // The casts are unchecked, so the first row must stay a label and the last a push button.
  static_cast<QLabel*>(controls.front())->setPixmap(windowIcon().pixmap(du.X(20), du.Y(20)));
  connect(static_cast<QPushButton*>(controls.back()), &QPushButton::clicked, this, &QDialog::accept);
}

ControlTable CAboutDlg::Layout() {
  return MakeControlTable(kControls);
}

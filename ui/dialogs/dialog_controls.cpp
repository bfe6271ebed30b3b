/*
 * Turns table rows into Qt widgets. A dialog first calls SetUpDialog, which sets its font and
 * returns the matching units, then BuildControls, which makes, names, flags and places one child
 * per row and focuses the first that can take the keyboard. The vector it returns runs parallel to
 * the table, so a dialog can find a control by position as well as by object name.
 */
#include "dialogs/dialog_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "dialogs/colour_button.h"
#include "dialogs/key_field.h"
#include "dialogs/preview_box.h"
#include "platform/qt_text.h"

namespace {

QString Text(const char* id) {
  return id ? QTr(id) : QString();
}

QPushButton* NewButton(QWidget* parent, const ControlRow& row) {
  auto* button = new QPushButton(Text(row.text), parent);
  if (row.flags & kDefaultButton) button->setDefault(true);
  return button;
}

QLabel* NewLabel(QWidget* parent, const ControlRow& row) {
  auto* label = new QLabel(Text(row.text), parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (row.flags & kTopAligned) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLineEdit* NewEdit(QWidget* parent, const ControlRow& row) {
  auto* edit = new QLineEdit(Text(row.text), parent);
  // The pattern also accepts an empty text, so a field can be cleared while typing; whoever reads
  // it must deal with an empty field. The edit owns the validator.
  if (row.flags & kDigitsOnly)
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

QListWidget* NewList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Long entries are cut, as in a list box without a horizontal scroll bar;
  // lists side by side keep their rows level.
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

PreviewBox* NewPreview(QWidget* parent, const ControlRow& row) {
  const auto frame =
      (row.flags & kFrameUntilDrawn) ? PreviewBox::Frame::kFrameUntilDrawn : PreviewBox::Frame::kFrameOnTop;
  return new PreviewBox(frame, parent);
}

QWidget* NewControl(QWidget* parent, const ControlRow& row) {
  switch (row.kind) {
    case ControlKind::kButton:
      return NewButton(parent, row);
    case ControlKind::kLabel:
      return NewLabel(parent, row);
    case ControlKind::kEdit:
      return NewEdit(parent, row);
    case ControlKind::kCheckBox:
      return new QCheckBox(Text(row.text), parent);
    case ControlKind::kList:
      return NewList(parent);
    case ControlKind::kPreview:
      return NewPreview(parent, row);
    case ControlKind::kRadioButton:
      return new QRadioButton(Text(row.text), parent);
    case ControlKind::kColourButton:
      return new ColourButton(Text(row.text), parent);
    case ControlKind::kKeyField:
      return new KeyField(parent);
    case ControlKind::kComboBox:
      return new QComboBox(parent);
  }
  return nullptr;
}

QWidget* MakeControl(QWidget* parent, const DialogUnits& du, const ControlRow& row) {
  QWidget* control = NewControl(parent, row);
  if (row.name) control->setObjectName(QLatin1String(row.name));
  if (row.flags & kHidden) control->hide();
  if (row.flags & kDisabled) control->setEnabled(false);
  du.Place(control, row.x, row.y, row.w, row.h);
  return control;
}

// Asks isHidden, not isVisible: children of a dialog that is not shown yet are all invisible, but
// only those hidden on purpose count as hidden. The mask also lets Qt::StrongFocus through, as it
// contains the TabFocus bit.
bool IsTabStop(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden();
}

}  // namespace

DialogUnits SetUpDialog(QDialog* dialog, const char* title) {
  dialog->setWindowTitle(QTr(title));
  dialog->setWindowFlags(DialogWindowFlags());
  dialog->setFont(DialogFont());
  return DialogUnits(dialog->font());
}

std::vector<QWidget*> BuildControls(QWidget* parent, const ControlTable& table) {
  // Measured from the parent's font, so SetUpDialog has to run first; otherwise the controls would
  // be laid out in other units than the dialog's own size.
  const DialogUnits du(parent->font());
  std::vector<QWidget*> controls;
  controls.reserve(table.count);
  for (const ControlRow& row : table) controls.push_back(MakeControl(parent, du, row));
  for (QWidget* control : controls) {
    if (IsTabStop(control)) {
      control->setFocus();
      break;
    }
  }
  return controls;
}

// The dialogs' controls from tables: each dialog lists its controls as rows
// (kind, object name, text, place and size in dialog units, flags) in tab
// order, and one builder makes them. A row names its text by its id in the
// catalogue, worded when the control is made, so in the language in force. Static texts and previews let the mouse
// through to the dialog, as the list manager's region selection needs.
#pragma once

#include <QDialog>
#include <QLatin1String>
#include <cstddef>
#include <vector>

#include "platform/dialog_units.h"

enum class ControlKind {
  kButton,
  kLabel,
  kEdit,
  kCheckBox,
  kList,
  kPreview,
  kRadioButton,  // the radio buttons of one dialog are one group
  kColourButton,
  kKeyField,
  kComboBox,  // its items are filled in by the dialog
};

// What a row may add to its control; each flag is meant for the kinds named.
enum ControlFlag : unsigned {
  kNoFlags = 0,
  kDefaultButton = 1u << 0,    // button: Enter presses it
  kDigitsOnly = 1u << 1,       // edit: only digits can be typed
  kTopAligned = 1u << 2,       // label: several lines, from the top
  kFrameUntilDrawn = 1u << 3,  // preview: its frame shows only until the first draw
  kHidden = 1u << 4,
  kDisabled = 1u << 5,
};

struct ControlRow {
  ControlKind kind;
  const char* name;  // object name, Latin-1; nullptr for none
  const char* text;  // the text's id (texts/text_catalogue.h); nullptr for none
  int x, y, w, h;    // dialog units
  unsigned flags;
};

// A dialog's rows, in the order of creation, which is also the tab order.
struct ControlTable {
  const ControlRow* rows;
  size_t count;
  const ControlRow* begin() const { return rows; }
  const ControlRow* end() const { return rows + count; }
};

template <size_t N>
constexpr ControlTable MakeControlTable(const ControlRow (&rows)[N]) {
  return {rows, N};
}

// Title (an id, as the rows' texts), window flags and font every dialog
// has; the units of that font.
DialogUnits SetUpDialog(QDialog* dialog, const char* title);

// Every row's control in order, in the units of the parent's font; the first
// tab stop gets the focus, as when the dialog opens.
std::vector<QWidget*> BuildControls(QWidget* parent, const ControlTable& table);

// The control a row named, or nullptr.
template <class T>
T* NamedControl(const QWidget* parent, const char* name) {
  return parent->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

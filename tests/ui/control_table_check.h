// Checks that a dialog is what its control table says: its own widgets are
// the rows' controls in the rows' order, each of the row's kind, name, text
// (the row's id worded) and place; and the tab stops follow the rows.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "dialogs/colour_button.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/key_field.h"
#include "dialogs/preview_box.h"
#include "platform/qt_text.h"

namespace dialog_test {

inline bool IsOfKind(const QWidget* w, ControlKind kind) {
  switch (kind) {
    case ControlKind::kButton:
      return qobject_cast<const QPushButton*>(w);
    case ControlKind::kLabel:
      return qobject_cast<const QLabel*>(w);
    case ControlKind::kEdit:
      return qobject_cast<const QLineEdit*>(w);
    case ControlKind::kCheckBox:
      return qobject_cast<const QCheckBox*>(w);
    case ControlKind::kList:
      return qobject_cast<const QListWidget*>(w);
    case ControlKind::kPreview:
      return qobject_cast<const PreviewBox*>(w);
    case ControlKind::kRadioButton:
      return qobject_cast<const QRadioButton*>(w);
    case ControlKind::kColourButton:
      return qobject_cast<const ColourButton*>(w);
    case ControlKind::kKeyField:
      return qobject_cast<const KeyField*>(w);
    case ControlKind::kComboBox:
      return qobject_cast<const QComboBox*>(w);
  }
  return false;
}

// The dialog's own widgets, in the order they were made.
inline QList<QWidget*> OwnWidgets(const QWidget* dialog) {
  return dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

inline void VerifyFollowsTable(const QWidget* dialog, const ControlTable& table) {
  const DialogUnits du(dialog->font());
  const QList<QWidget*> widgets = OwnWidgets(dialog);
  QCOMPARE(size_t(widgets.size()), table.count);
  int i = 0;
  for (const ControlRow& row : table) {
    const QWidget* w = widgets[i++];
    const QString where = QStringLiteral("row %1 (%2)").arg(i).arg(QString::fromUtf8(row.name ? row.name : row.text));
    QVERIFY2(IsOfKind(w, row.kind), qPrintable(where));
    QCOMPARE(w->objectName(), QLatin1String(row.name ? row.name : ""));
    QCOMPARE(w->geometry(), du.Rect(row.x, row.y, row.w, row.h));
    if (row.text) QCOMPARE(w->property("text").toString(), QTr(row.text));
  }
}

// The names of the widgets Tab visits, from `first` round to it again.
inline QStringList TabOrder(QWidget* first) {
  QStringList order;
  QWidget* w = first;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) order << w->objectName();
    w = w->nextInFocusChain();
  } while (w != first);
  return order;
}

// The rows Tab visits: every kind but labels and previews, when shown and
// enabled, in the table's order.
inline QStringList TableTabStops(const ControlTable& table) {
  QStringList stops;
  for (const ControlRow& row : table) {
    const bool takesFocus = row.kind != ControlKind::kLabel && row.kind != ControlKind::kPreview;
    if (takesFocus && !(row.flags & (kHidden | kDisabled))) stops << QLatin1String(row.name ? row.name : "");
  }
  return stops;
}

}  // namespace dialog_test

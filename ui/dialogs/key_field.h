// A field that takes one key: pressing a key shows its name as Qt writes it
// ("A", "F1"), with no modifiers. Backspace and Delete empty it. Tab, Return,
// Enter and Escape keep their meaning in the dialog, so they cannot be taken.
#pragma once

#include <QLineEdit>

class KeyField : public QLineEdit {
  Q_OBJECT

 public:
  explicit KeyField(QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The about box "Info über zorvik3".
#pragma once

#include <QDialog>

struct ControlTable;

class CAboutDlg : public QDialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  // The controls, in tab order.
  static ControlTable Layout();
};

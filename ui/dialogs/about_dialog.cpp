#include "dialogs/about_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "platform/dialog_units.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Info über zorvik3"));
  setWindowFlags(DialogWindowFlags());
  setFont(DialogFont());
  const DialogUnits du(font());
  setFixedSize(du.X(233), du.Y(82));

  auto* icon = new QLabel(this);
  icon->setPixmap(windowIcon().pixmap(du.X(20), du.Y(20)));
  du.Place(icon, 11, 17, 20, 20);

  auto* version = new QLabel(QStringLiteral("Zorvik3 Version 1.1"), this);
  du.Place(version, 40, 10, 119, 8);

  auto* notice = new QLabel(QStringLiteral("Ein Spiel zum Aufdecken von Bildern,\n"
                                           "für Unterricht, Quiz und Vortrag.\n"
                                           "Freie Linux-Ausgabe mit Qt."),
                            this);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  du.Place(notice, 40, 25, 135, 44);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  du.Place(ok, 176, 7, 50, 14);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

/*
 * Shows the service's phones in a list widget and removes the selected one through the service.
 * The list is rebuilt from the service at construction and after each removal, so it keeps no
 * phone data beyond its rows.
 */
#include "remote/phone_list_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "remote/remote_service.h"
#include "texts/text_catalogue.h"

PhoneListDialog::PhoneListDialog(QWidget* parent, RemoteService* service, const QStringList& teams)
    : QDialog(parent), m_service(*service), m_teams(teams), m_list(new QListWidget) {
  setWindowTitle(QString::fromStdString(Tr("phone.list.title")));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton* remove =
      buttons->addButton(QString::fromStdString(Tr("phone.list.remove")), QDialogButtonBox::ActionRole);
  remove->setObjectName(QStringLiteral("remove"));
  layout->addWidget(buttons);
  QObject::connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Fill();
}

void PhoneListDialog::Fill() {
  m_list->clear();
  // Per team, in the order they joined.
  for (int team = 1; team <= m_teams.size(); ++team)
    for (const Phone& p : m_service.Phones().All()) {
      // Teams count from 1, the names from 0. A phone whose team is outside 1 to the number of
      // names gets no row.
      if (p.team != team) continue;
      const std::string name = m_teams[team - 1].toStdString(), number = std::to_string(p.number);
      auto* item = new QListWidgetItem(QString::fromStdString(Tr("phone.list.entry", {name, number, p.address})));
      // The id travels with the row, so removal depends on neither the row's place nor its
      // wording.
      item->setData(Qt::UserRole, QString::fromStdString(p.id));
      m_list->addItem(item);
    }
}

void PhoneListDialog::RemoveSelected() {
  const QListWidgetItem* item = m_list->currentItem();
  if (!item) return;
  m_service.RemovePhone(item->data(Qt::UserRole).toString().toStdString());
  // Clearing the list deletes `item`; it must not be used after this.
  Fill();
}

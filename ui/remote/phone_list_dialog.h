// The host's list of the phones that joined, per team, with a button that
// removes the one selected: its page goes back to the choice of team.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class RemoteService;

class PhoneListDialog : public QDialog {
 public:
  // `teams`: the playing teams' names, team 1 first.
  PhoneListDialog(QWidget* parent, RemoteService* service, const QStringList& teams);
  QListWidget* List() { return m_list; }
  void RemoveSelected();

 private:
  void Fill();

  RemoteService& m_service;
  QStringList m_teams;
  QListWidget* m_list;
};

// The quiz game's dialog "Spiel": how many teams play, each team's name,
// colour and buzzer key, the points rule and what a wrong answer costs. Rows beyond the team count are
// disabled but keep their values. OK checks every field, then hands the
// values to the GameSettings it was given and writes them to the store; a
// refused field shows its warning and keeps the dialog open with nothing
// changed.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "game/game_settings.h"

class CProcessSupport;
class ColourButton;
struct ControlTable;
class IPlatform;
class KeyField;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CGameSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  // `settings`, `platform` and `store` must outlive the dialog; `parent` only
  // places it. With no store nothing is written.
  CGameSettingsDlg(QWidget* parent, GameSettings* settings, IPlatform* platform, CProcessSupport* store);

  // Whether a command is bound to a key (as a Qt key sequence writes it) in
  // force; a buzzer there is refused. Unset, the default keys of the show
  // and the game count.
  std::function<bool(const QString& key)> keyBound;
  ~CGameSettingsDlg() override;

  // The controls, in tab order.
  static ControlTable Layout();

 protected:
  // OK: the checks, then the settings and the store.
  void accept() override;

 private:
  struct TeamRow {
    QWidget* label = nullptr;
    QLineEdit* name = nullptr;
    ColourButton* colour = nullptr;
    QWidget* buzzerLabel = nullptr;
    KeyField* buzzer = nullptr;
    QPushButton* noBuzzer = nullptr;
  };

  void CreateControls();
  void ShowSettings();
  // The rows of the teams the count edit names are enabled, the others not.
  void EnableTeamRows();
  // Controls to `s`; false after the warning about the first refused field.
  bool ReadControls(GameSettings* s);
  bool ReadNumber(QLineEdit* edit, int lo, int hi, int* value);
  bool ReadTeam(int slot, GameSettings* s);
  static bool BuzzerTaken(const GameSettings& s, int slot, const QString& buzzer);
  void Refuse(QLineEdit* field, const std::string& message);

  GameSettings* m_settings;
  IPlatform* m_platform;
  CProcessSupport* m_store;
  QLineEdit* m_editTeams = nullptr;
  std::array<TeamRow, kMaxTeams> m_rows;
  QRadioButton* m_radioTiles = nullptr;
  QRadioButton* m_radioFixed = nullptr;
  QLineEdit* m_editPoints = nullptr;
  QLineEdit* m_editWrongCost = nullptr;
};

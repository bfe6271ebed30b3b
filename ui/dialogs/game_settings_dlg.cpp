/*
 * Edits a GameSettings through one row of controls per team plus the points rule. The constructor
 * makes the controls, keeps pointers to them and fills them from the settings; from then on
 * signals keep the enabled states in line with the team count and the rule. On OK, accept lets
 * ReadControls fill a copy field by field, and the first field that fails goes through Refuse,
 * which warns and puts the focus there. Only a complete copy replaces the caller's settings and
 * goes to the store. Team slots count from 0 in the code and from 1 in object names and messages.
 */
#include "dialogs/game_settings_dlg.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

#include "base/dialog_number.h"
#include "texts/number_messages.h"
#include "dialogs/colour_button.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/key_field.h"
#include "game/points_rule.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "settings/process_support.h"
#include "settings/settings_not_saved.h"

namespace {

using K = ControlKind;

// Created in this order, which is also the tab order.
constexpr ControlRow kControls[] = {
    {K::kButton, "IDOK", "dlg.ok", 192, 190, 50, 14, kDefaultButton},
    {K::kButton, "IDCANCEL", "dlg.cancel", 246, 190, 50, 14, kNoFlags},
    {K::kLabel, nullptr, "dlg.game.teams", 7, 12, 140, 8, kNoFlags},
    {K::kEdit, "IDC_TEAMS", nullptr, 150, 10, 24, 14, kDigitsOnly},
    // A row per team: name, colour, buzzer key and the button that takes the
    // buzzer away. The team's label gets its number when the dialog is made.
    {K::kLabel, "IDC_TEAM1", nullptr, 7, 35, 28, 8, kNoFlags},
    {K::kEdit, "IDC_NAME1", nullptr, 37, 32, 96, 14, kNoFlags},
    {K::kColourButton, "IDC_COLOUR1", "dlg.game.colour", 138, 32, 52, 14, kNoFlags},
    {K::kLabel, "IDC_BUZZER_LABEL1", "dlg.game.buzzer", 196, 35, 26, 8, kNoFlags},
    {K::kKeyField, "IDC_BUZZER1", nullptr, 224, 32, 40, 14, kNoFlags},
    {K::kButton, "IDC_NO_BUZZER1", "dlg.game.no_buzzer", 268, 32, 28, 14, kNoFlags},
    {K::kLabel, "IDC_TEAM2", nullptr, 7, 53, 28, 8, kNoFlags},
    {K::kEdit, "IDC_NAME2", nullptr, 37, 50, 96, 14, kNoFlags},
    {K::kColourButton, "IDC_COLOUR2", "dlg.game.colour", 138, 50, 52, 14, kNoFlags},
    {K::kLabel, "IDC_BUZZER_LABEL2", "dlg.game.buzzer", 196, 53, 26, 8, kNoFlags},
    {K::kKeyField, "IDC_BUZZER2", nullptr, 224, 50, 40, 14, kNoFlags},
    {K::kButton, "IDC_NO_BUZZER2", "dlg.game.no_buzzer", 268, 50, 28, 14, kNoFlags},
    {K::kLabel, "IDC_TEAM3", nullptr, 7, 71, 28, 8, kNoFlags},
    {K::kEdit, "IDC_NAME3", nullptr, 37, 68, 96, 14, kNoFlags},
    {K::kColourButton, "IDC_COLOUR3", "dlg.game.colour", 138, 68, 52, 14, kNoFlags},
    {K::kLabel, "IDC_BUZZER_LABEL3", "dlg.game.buzzer", 196, 71, 26, 8, kNoFlags},
    {K::kKeyField, "IDC_BUZZER3", nullptr, 224, 68, 40, 14, kNoFlags},
    {K::kButton, "IDC_NO_BUZZER3", "dlg.game.no_buzzer", 268, 68, 28, 14, kNoFlags},
    {K::kLabel, "IDC_TEAM4", nullptr, 7, 89, 28, 8, kNoFlags},
    {K::kEdit, "IDC_NAME4", nullptr, 37, 86, 96, 14, kNoFlags},
    {K::kColourButton, "IDC_COLOUR4", "dlg.game.colour", 138, 86, 52, 14, kNoFlags},
    {K::kLabel, "IDC_BUZZER_LABEL4", "dlg.game.buzzer", 196, 89, 26, 8, kNoFlags},
    {K::kKeyField, "IDC_BUZZER4", nullptr, 224, 86, 40, 14, kNoFlags},
    {K::kButton, "IDC_NO_BUZZER4", "dlg.game.no_buzzer", 268, 86, 28, 14, kNoFlags},
    {K::kLabel, "IDC_TEAM5", nullptr, 7, 107, 28, 8, kNoFlags},
    {K::kEdit, "IDC_NAME5", nullptr, 37, 104, 96, 14, kNoFlags},
    {K::kColourButton, "IDC_COLOUR5", "dlg.game.colour", 138, 104, 52, 14, kNoFlags},
    {K::kLabel, "IDC_BUZZER_LABEL5", "dlg.game.buzzer", 196, 107, 26, 8, kNoFlags},
    {K::kKeyField, "IDC_BUZZER5", nullptr, 224, 104, 40, 14, kNoFlags},
    {K::kButton, "IDC_NO_BUZZER5", "dlg.game.no_buzzer", 268, 104, 28, 14, kNoFlags},
    {K::kLabel, "IDC_TEAM6", nullptr, 7, 125, 28, 8, kNoFlags},
    {K::kEdit, "IDC_NAME6", nullptr, 37, 122, 96, 14, kNoFlags},
    {K::kColourButton, "IDC_COLOUR6", "dlg.game.colour", 138, 122, 52, 14, kNoFlags},
    {K::kLabel, "IDC_BUZZER_LABEL6", "dlg.game.buzzer", 196, 125, 26, 8, kNoFlags},
    {K::kKeyField, "IDC_BUZZER6", nullptr, 224, 122, 40, 14, kNoFlags},
    {K::kButton, "IDC_NO_BUZZER6", "dlg.game.no_buzzer", 268, 122, 28, 14, kNoFlags},
    {K::kRadioButton, "IDC_RULE_TILES", "dlg.game.rule_tiles", 7, 146, 150, 10, kNoFlags},
    {K::kRadioButton, "IDC_RULE_FIXED", "dlg.game.rule_fixed", 7, 164, 96, 10, kNoFlags},
    {K::kEdit, "IDC_POINTS", nullptr, 106, 162, 30, 14, kDigitsOnly},
    {K::kLabel, nullptr, "dlg.game.wrong_cost", 160, 146, 110, 8, kNoFlags},
    {K::kEdit, "IDC_WRONG_COST", nullptr, 272, 144, 24, 14, kDigitsOnly},
};

// The name a key has in a key sequence, so that a hand-written "esc" and the
// field's "Esc" are one key. Text Qt cannot read stays as it is.
QString KeyName(const QString& text) {
  const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
  return key.isEmpty() ? text : key.toString(QKeySequence::PortableText);
}

// The keys the game and the show answer to themselves: a buzzer on one of
// them would do two things at once.
bool IsGameKey(const QString& text) {
  static const int kKeys[] = {Qt::Key_0,     Qt::Key_1,      Qt::Key_2,    Qt::Key_3, Qt::Key_4,
                              Qt::Key_5,     Qt::Key_6,      Qt::Key_F,    Qt::Key_T, Qt::Key_Backspace,
                              Qt::Key_Space, Qt::Key_Escape, Qt::Key_Pause};
  // Both sides are compared as portable names, so a hand-written "space" matches Qt::Key_Space.
  // Only the bare keys count: "Ctrl+F" has another name than "F" and is not found here.
  const QString name = KeyName(text);
  return std::any_of(std::begin(kKeys), std::end(kKeys),
                     [&name](int key) { return QKeySequence(key).toString(QKeySequence::PortableText) == name; });
}

QColor AsQColor(ColorRef colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The channels lie between 0 and 255, so the casts lose nothing. Alpha is not carried over.
ColorRef AsColorRef(const QColor& colour) {
  return MakeColorRef(static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
                      static_cast<uint8_t>(colour.blue()));
}

// Gives the object name of a slot's control: "IDC_TEAM" and slot 0 make "IDC_TEAM1".
std::string Numbered(const char* stem, int slot) {
  return stem + std::to_string(slot + 1);
}

}  // namespace

CGameSettingsDlg::CGameSettingsDlg(QWidget* parent, GameSettings* settings, IPlatform* platform, CProcessSupport* store)
    : QDialog(parent), m_settings(settings), m_platform(platform), m_store(store) {
  // The controls come first, because ShowSettings writes through the pointers that CreateControls
  // sets.
  CreateControls();
  ShowSettings();
}

CGameSettingsDlg::~CGameSettingsDlg() = default;

ControlTable CGameSettingsDlg::Layout() {
  return MakeControlTable(kControls);
}

// Each lookup by name needs a row in kControls with the same name and a fitting widget type.
// NamedControl gives nullptr otherwise, and the pointers are used without a check. The table has
// team rows numbered 1 to 6, so kMaxTeams can't grow beyond 6 without new rows there.
void CGameSettingsDlg::CreateControls() {
  const DialogUnits du = SetUpDialog(this, "dlg.game.title");
  setFixedSize(du.X(303), du.Y(212));
  BuildControls(this, Layout());
  m_editTeams = NamedControl<QLineEdit>(this, "IDC_TEAMS");
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    TeamRow& row = m_rows[slot];
    auto* label = NamedControl<QLabel>(this, Numbered("IDC_TEAM", slot).c_str());
    label->setText(QTr("dlg.game.team", {std::to_string(slot + 1)}));
    row.label = label;
    row.name = NamedControl<QLineEdit>(this, Numbered("IDC_NAME", slot).c_str());
    row.colour = NamedControl<ColourButton>(this, Numbered("IDC_COLOUR", slot).c_str());
    row.buzzerLabel = NamedControl<QWidget>(this, Numbered("IDC_BUZZER_LABEL", slot).c_str());
    row.buzzer = NamedControl<KeyField>(this, Numbered("IDC_BUZZER", slot).c_str());
    row.noBuzzer = NamedControl<QPushButton>(this, Numbered("IDC_NO_BUZZER", slot).c_str());
    // An empty key field stands for a team without a buzzer, so clearing the field is all this
    // button has to do.
    connect(row.noBuzzer, &QPushButton::clicked, row.buzzer, &QLineEdit::clear);
  }
  m_radioTiles = NamedControl<QRadioButton>(this, "IDC_RULE_TILES");
  m_radioFixed = NamedControl<QRadioButton>(this, "IDC_RULE_FIXED");
  m_editPoints = NamedControl<QLineEdit>(this, "IDC_POINTS");
  m_editWrongCost = NamedControl<QLineEdit>(this, "IDC_WRONG_COST");
  // textChanged, unlike textEdited, is also emitted for setText, so the rows follow the count
  // whether the user or the code changes it.
  connect(m_editTeams, &QLineEdit::textChanged, this, &CGameSettingsDlg::EnableTeamRows);
  connect(m_radioFixed, &QRadioButton::toggled, m_editPoints, &QLineEdit::setEnabled);
  connect(NamedControl<QPushButton>(this, "IDOK"), &QPushButton::clicked, this, &CGameSettingsDlg::accept);
  connect(NamedControl<QPushButton>(this, "IDCANCEL"), &QPushButton::clicked, this, &CGameSettingsDlg::reject);
}

void CGameSettingsDlg::ShowSettings() {
  const GameSettings& s = *m_settings;
  m_editTeams->setText(QString::number(s.teams));
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    const TeamRow& row = m_rows[slot];
    row.name->setText(QString::fromStdString(s.team[slot].name));
    row.colour->SetColour(AsQColor(s.team[slot].colour));
    row.buzzer->setText(QString::fromStdString(s.team[slot].buzzer));
  }
  // Both radio buttons share a parent and exclude each other, so checking one unchecks the other.
  const bool fixed = s.rule == kRuleFixedPoints;
  (fixed ? m_radioFixed : m_radioTiles)->setChecked(true);
  m_editPoints->setText(QString::number(s.points));
  m_editWrongCost->setText(QString::number(s.wrongCost));
  // Set directly because the toggled signal reports changes only: when the tiles rule is shown
  // first, m_radioFixed was never checked, emits nothing, and would leave the points field
  // enabled.
  m_editPoints->setEnabled(fixed);
  EnableTeamRows();
}

void CGameSettingsDlg::EnableTeamRows() {
  uint32_t teams = 0;
  // A count that can't be read, as may happen halfway through typing, counts as 0 and disables
  // every row without a warning; the strict check waits for OK.
  if (!ReadDialogUnsigned(m_editTeams->text().toStdString(), &teams)) teams = 0;
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    const TeamRow& row = m_rows[slot];
    // With a count of 3, slots 0, 1 and 2 are enabled and 3 to 5 disabled. A count above kMaxTeams
    // just enables all rows.
    const bool playing = static_cast<uint32_t>(slot) < teams;
    QWidget* const controls[] = {row.label, row.name, row.colour, row.buzzerLabel, row.buzzer, row.noBuzzer};
    for (QWidget* w : controls) w->setEnabled(playing);
  }
}

// The order matters. The team count is read first because ReadTeam uses it to tell which slots
// play, and the teams follow in ascending order because BuzzerTaken looks at the slots already
// read. Reading stops at the first refusal, so the user gets one warning at a time; `s` may then
// be half filled, which is why accept passes a copy.
bool CGameSettingsDlg::ReadControls(GameSettings* s) {
  if (!ReadNumber(m_editTeams, 0, kMaxTeams, &s->teams)) return false;
  for (int slot = 0; slot < kMaxTeams; ++slot)
    if (!ReadTeam(slot, s)) return false;
  if (!ReadNumber(m_editWrongCost, 0, kMaxWrongCost, &s->wrongCost)) return false;
  s->rule = m_radioFixed->isChecked() ? kRuleFixedPoints : kRuleCoveredTiles;
  // Under the fixed rule the points must pass, with a warning if they don't.
  if (s->rule == kRuleFixedPoints) return ReadNumber(m_editPoints, kMinFixedPoints, kMaxFixedPoints, &s->points);
  // The disabled field keeps a good number for later; a bad one is left.
  uint32_t points = 0;
  // Calls the check directly instead of ReadNumber, which would warn about a field that is
  // disabled under this rule and try to focus it.
  if (CheckDialogUnsigned(m_editPoints->text().toStdString(), kMinFixedPoints, kMaxFixedPoints, &points) ==
      DialogNumberStatus::Ok)
    s->points = static_cast<int>(points);
  return true;
}

// Writes `value` only when the number passes. The limits must not be negative: they are cast to
// unsigned, so a `lo` of -1 would become 4294967295 and refuse nearly everything.
bool CGameSettingsDlg::ReadNumber(QLineEdit* edit, int lo, int hi, int* value) {
  uint32_t number = 0;
  const DialogNumberStatus status =
      CheckDialogUnsigned(edit->text().toStdString(), static_cast<uint32_t>(lo), static_cast<uint32_t>(hi), &number);
  if (status == DialogNumberStatus::Ok) {
    *value = static_cast<int>(number);
    return true;
  }
  Refuse(edit, status == DialogNumberStatus::NotANumber
                   ? kMsgNotAPositiveInteger
                   : RangeMessage(static_cast<uint32_t>(lo), static_cast<uint32_t>(hi)));
  return false;
}

// Only playing teams need a name and a free buzzer key; a row that does not
// play keeps what it shows, an empty name giving way to the slot's own.
bool CGameSettingsDlg::ReadTeam(int slot, GameSettings* s) {
  const TeamRow& row = m_rows[slot];
  // Uses the count just read from the dialog, not the one in force before. With 2 teams, slots 0
  // and 1 are checked; slot 2 is stored without a warning.
  const bool playing = slot < s->teams;
  const QString name = row.name->text();
  // Trimming serves this test only. A name of nothing but blanks counts as missing, while blanks
  // around a real name are stored with it.
  const bool noName = name.trimmed().isEmpty();
  if (playing && noName) {
    Refuse(row.name, Tr("dlg.game.need_name", {std::to_string(slot + 1)}));
    return false;
  }
  const QString buzzer = row.buzzer->text();
  // When keyBound is set it replaces IsGameKey rather than adding to it; the comparison with the
  // other teams is made in both cases. An empty field skips all of this, so several teams may go
  // without a buzzer.
  if (playing && !buzzer.isEmpty() &&
      ((keyBound ? keyBound(buzzer) : IsGameKey(buzzer)) || BuzzerTaken(*s, slot, buzzer))) {
    const std::string key = buzzer.toStdString();
    Refuse(row.buzzer, Tr("dlg.game.key_taken", {key}));
    return false;
  }
  TeamSetup& team = s->team[slot];
  team.name = noName ? DefaultTeamSetup(slot).name : name.toStdString();
  team.colour = AsColorRef(row.colour->Colour());
  team.buzzer = buzzer.toStdString();
  return true;
}

// Whether a team before `slot` already has the key; they are read already.
bool CGameSettingsDlg::BuzzerTaken(const GameSettings& s, int slot, const QString& buzzer) {
  // Comparing backwards is enough to find every pair among the playing teams: if slots 0 and 2
  // both have "A", slot 0 passes and slot 2 is refused. It is called for playing slots only, so
  // the slots before also play and their keys count.
  const QString name = KeyName(buzzer);
  for (int other = 0; other < slot; ++other)
    if (!s.team[other].buzzer.empty() && KeyName(QString::fromStdString(s.team[other].buzzer)) == name) return true;
  return false;
}

void CGameSettingsDlg::Refuse(QLineEdit* field, const std::string& message) {
  m_platform->MessageBox(this, message, MsgIcon::Warning, MsgButtons::Ok);
  // Focus and selection come after the message, so the user can replace the refused text at once.
  // KeyField is a QLineEdit, so this works for buzzers too.
  field->setFocus();
  field->selectAll();
}

void CGameSettingsDlg::accept() {
  // Read into a copy: the settings change only when every field passes.
  GameSettings s = *m_settings;
  // Returning without calling QDialog::accept is what keeps the dialog open.
  if (!ReadControls(&s)) return;
  *m_settings = s;
  // The new values hold for this run either way.
  if (m_store && !WriteGameSettings(*m_store, s))
    m_platform->MessageBox(this, SettingsNotSavedMessage(m_store->m_szIniFile), MsgIcon::Error, MsgButtons::Ok);
  // Also reached after a failed write, so the dialog's result is Accepted whenever the caller's
  // settings were replaced.
  QDialog::accept();
}

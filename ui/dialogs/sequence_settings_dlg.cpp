/*
 * Builds the dialog from one table of controls, loads the run settings into them and writes them
 * back on OK. Construction creates the controls, fills them and only then connects the template
 * list, so the first preview comes from a direct call. OK reads the fields into a copy of the
 * RunSettings and assigns it whole once they pass; the language follows separately, through the
 * CProcessSupport store. One method draws the preview, reached at the start, on a change of
 * selection and from the dialog's own painting.
 */
#include "dialogs/sequence_settings_dlg.h"

#include <strings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/dialog_number.h"
#include "texts/number_messages.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/preview_box.h"
#include "imaging/rgb_image.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "settings/language_setting.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "settings/settings_not_saved.h"

namespace {

const char* const kDefaultTemplate = "defmaske.png";
constexpr uint32_t kMaxTransparency = 100;

using K = ControlKind;
// Created in this order, which is also the tab order.
constexpr ControlRow kControls[] = {
    {K::kButton, "IDOK", "dlg.ok", 245, 125, 50, 14, kDefaultButton},
    {K::kButton, "IDCANCEL", "dlg.cancel", 245, 141, 50, 14, kNoFlags},
    {K::kLabel, nullptr, "dlg.seq.tiles", 7, 12, 137, 8, kNoFlags},
    {K::kEdit, "IDC_TILES_X", nullptr, 148, 10, 27, 14, kDigitsOnly},
    {K::kEdit, "IDC_TILES_Y", nullptr, 185, 10, 27, 14, kDigitsOnly},
    {K::kLabel, nullptr, "dlg.seq.template", 7, 41, 47, 8, kNoFlags},
    {K::kLabel, nullptr, "dlg.seq.transparency", 7, 122, 197, 8, kNoFlags},
    {K::kEdit, "IDC_TRANSPARENCY", nullptr, 207, 120, 23, 14, kDigitsOnly},
    {K::kLabel, nullptr, "dlg.seq.delay", 7, 143, 174, 8, kNoFlags},
    {K::kEdit, "IDC_DELAY", nullptr, 187, 141, 29, 14, kNoFlags},
    {K::kLabel, nullptr, "dlg.seq.percent", 233, 122, 8, 8, kNoFlags},
    {K::kLabel, nullptr, "dlg.seq.times", 178, 12, 8, 8, kNoFlags},
    {K::kList, "IDC_TEMPLATE_LIST", nullptr, 7, 53, 189, 57, kNoFlags},
    {K::kPreview, "IDC_TEMPLATE_PREVIEW", nullptr, 201, 42, 94, 75, kNoFlags},
    {K::kCheckBox, "IDC_SHOW_FILENAMES", "dlg.seq.show_file_names", 7, 27, 238, 10, kNoFlags},
    {K::kCheckBox, "IDC_RANDOM_TEMPLATE", "dlg.seq.random_template", 63, 41, 117, 8, kNoFlags},
    {K::kCheckBox, "IDC_CAMERA_ORIENTATION", "dlg.seq.camera_orientation", 7, 161, 238, 10, kNoFlags},
    {K::kCheckBox, "IDC_TILES_OVER_PICTURE", "dlg.seq.tiles_over_picture", 7, 174, 238, 10, kNoFlags},
    {K::kLabel, nullptr, "dlg.seq.reveal_style", 7, 190, 47, 8, kNoFlags},
    {K::kComboBox, "IDC_REVEAL_STYLE", nullptr, 63, 188, 90, 14, kNoFlags},
    {K::kLabel, nullptr, "dlg.seq.language", 167, 190, 36, 8, kNoFlags},
    {K::kComboBox, "IDC_LANGUAGE", nullptr, 205, 188, 90, 14, kNoFlags},
};

// The choices of "Aufdeckart", in the order of kRevealStyleNames.
const char* const kRevealStyleTexts[5] = {"dlg.seq.style.puzzle", "dlg.seq.style.mosaic", "dlg.seq.style.blur",
                                          "dlg.seq.style.zoom", "dlg.seq.style.random"};

// [SPRACHE] sprache for "Automatisch".
const char* const kLanguageAuto = "auto";

// The list keeps its entries sorted as a sorted list box does: letter case
// does not count, and an entry goes after those that compare equal.
void AddSorted(QListWidget* list, const std::string& name) {
  // The decoded text is for display and sorting. The name's own bytes go under Qt::UserRole,
  // because decoding need not be reversible and the bytes are what the settings and paths use.
  const QString text = QFile::decodeName(name.c_str());
  // Stops at the first entry that sorts after the new one: with "Blume.png" and "defmaske.png"
  // listed, "blume.png" passes its equal and goes in at row 1.
  int row = 0;
  while (row < list->count() && QString::compare(list->item(row)->text(), text, Qt::CaseInsensitive) <= 0) ++row;
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, QByteArray::fromStdString(name));
  list->insertItem(row, item);
}

std::string ItemBytes(const QListWidgetItem* item) {
  return item->data(Qt::UserRole).toByteArray().toStdString();
}

// A flag outside 0 to 2 shows as an empty box.
void ShowFlag(QCheckBox* check, int value) {
  // 1 and 2 both show a tick, and DoDataExchange reads a tick back as 1, so a 2 does not survive
  // OK.
  check->setChecked(value == 1 || value == 2);
}

}  // namespace

// CreateControls() must run first: OnInitDialog() uses the control pointers it sets.
CSequenceSettingsDlg::CSequenceSettingsDlg(RunSettings* settings, IPlatform* platform, QWidget* parent,
                                           CProcessSupport* store)
    : QDialog(parent),
      m_settings(settings),
      m_platform(platform),
      m_store(store),
      m_pPreviewImage(std::make_unique<CRgbImage>()) {
  CreateControls();
  OnInitDialog();
}

// Defined here, where CRgbImage is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CSequenceSettingsDlg::~CSequenceSettingsDlg() = default;

ControlTable CSequenceSettingsDlg::Layout() {
  return MakeControlTable(kControls);
}

void CSequenceSettingsDlg::CreateControls() {
  const DialogUnits du = SetUpDialog(this, "dlg.seq.title");
  // With a base of 6 by 13 pixels this gives 302 * 6 / 4 = 453 by 206 * 13 / 8 = 334 pixels.
  setFixedSize(du.X(302), du.Y(206));
  BuildControls(this, Layout());
  // These names must match the second column of kControls; a row with nullptr there cannot be
  // looked up.
  m_editTilesX = NamedControl<QLineEdit>(this, "IDC_TILES_X");
  m_editTilesY = NamedControl<QLineEdit>(this, "IDC_TILES_Y");
  m_editTransparency = NamedControl<QLineEdit>(this, "IDC_TRANSPARENCY");
  m_editDelay = NamedControl<QLineEdit>(this, "IDC_DELAY");
  m_listTemplates = NamedControl<QListWidget>(this, "IDC_TEMPLATE_LIST");
  m_preview = NamedControl<PreviewBox>(this, "IDC_TEMPLATE_PREVIEW");
  m_checkShowFileNames = NamedControl<QCheckBox>(this, "IDC_SHOW_FILENAMES");
  m_checkRandomTemplate = NamedControl<QCheckBox>(this, "IDC_RANDOM_TEMPLATE");
  m_checkCameraOrientation = NamedControl<QCheckBox>(this, "IDC_CAMERA_ORIENTATION");
  m_checkTilesOverPicture = NamedControl<QCheckBox>(this, "IDC_TILES_OVER_PICTURE");
  m_comboRevealStyle = NamedControl<QComboBox>(this, "IDC_REVEAL_STYLE");
  // Added in array order, so the index of the chosen entry is also the index into
  // kRevealStyleNames.
  for (const char* text : kRevealStyleTexts) m_comboRevealStyle->addItem(QTr(text));
  m_comboLanguage = NamedControl<QComboBox>(this, "IDC_LANGUAGE");
  FillLanguages();
  connect(NamedControl<QPushButton>(this, "IDOK"), &QPushButton::clicked, this, &CSequenceSettingsDlg::accept);
  connect(NamedControl<QPushButton>(this, "IDCANCEL"), &QPushButton::clicked, this, &CSequenceSettingsDlg::reject);
}

void CSequenceSettingsDlg::OnInitDialog() {
  DoDataExchange(false);
  FillTemplateList();
  for (int row = 0; row < m_listTemplates->count(); ++row) {
    // Compares the bytes, letter case included. Without a match no entry is selected, and the
    // preview stays undrawn until one is.
    if (ItemBytes(m_listTemplates->item(row)) == m_settings->m_templateFile) {
      m_listTemplates->setCurrentRow(row);
      break;
    }
  }
  OnSelchangeTemplateList();
  // Only the user's changes of the selection count from here on.
  connect(m_listTemplates, &QListWidget::itemSelectionChanged, this, [this] {
    // A list box keeps its one selection: a click that would clear it (Ctrl
    // with the selected entry) puts it back.
    QListWidgetItem* current = m_listTemplates->currentItem();
    // setSelected() emits the signal again, and that nested call draws the preview, so this one
    // returns without drawing.
    if (m_listTemplates->selectedItems().isEmpty() && current) {
      current->setSelected(true);
      return;
    }
    OnSelchangeTemplateList();
  });
}

void CSequenceSettingsDlg::FillLanguages() {
  // Each language by its own name, so that one who cannot read the present
  // one still finds their own.
  m_comboLanguage->addItem(QTr("dlg.seq.language_auto"), QString::fromLatin1(kLanguageAuto));
  // Automatic is already entry 0, which the fallback below relies on. Each entry carries its
  // catalogue code as data, for findData() here and for writing in StoreLanguage(); a catalogue
  // without a "language.name" text shows its code instead.
  for (const TextCatalogue& catalogue : BuiltInCatalogues()) {
    const std::string* name = catalogue.Find("language.name");
    m_comboLanguage->addItem(QString::fromStdString(name ? *name : catalogue.code),
                             QString::fromStdString(catalogue.code));
  }
  // A value the program does not know counts as automatic, as at the start.
  const int shown = m_store ? m_comboLanguage->findData(QString::fromStdString(ReadLanguageSetting(m_store))) : 0;
  // findData() gives -1 for a code that is not in the box, which becomes entry 0.
  m_shownLanguage = shown < 0 ? 0 : shown;
  m_comboLanguage->setCurrentIndex(m_shownLanguage);
}

void CSequenceSettingsDlg::StoreLanguage() {
  const int chosen = m_comboLanguage->currentIndex();
  // An untouched choice is not written, so a stored value that was unknown and shown as automatic
  // stays as it is.
  if (!m_store || chosen == m_shownLanguage) return;
  // A failed write is reported but does not keep the dialog open: accept() goes on to close it,
  // with the other settings already taken over.
  if (!WriteLanguageSetting(m_store, m_comboLanguage->itemData(chosen).toString().toStdString())) {
    m_platform->MessageBox(this, SettingsNotSavedMessage(m_store->m_szIniFile), MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  m_shownLanguage = chosen;
  // The language is put in force at the start only: the choice holds from the next.
  m_platform->MessageBox(this, Tr("dlg.seq.language_next_start"), MsgIcon::None, MsgButtons::Ok);
}

void CSequenceSettingsDlg::FillTemplateList() {
  m_listTemplates->clear();
  // Added without asking ListTemplateNames(), so the default is offered even when that does not
  // return it.
  AddSorted(m_listTemplates, kDefaultTemplate);
  // The default template is listed once, whatever the letter case of its file.
  for (const std::string& name : ListTemplateNames())
    if (strcasecmp(name.c_str(), kDefaultTemplate) != 0) AddSorted(m_listTemplates, name);
}

bool CSequenceSettingsDlg::DoDataExchange(bool saveAndValidate) {
  if (!saveAndValidate) {
    m_editDelay->setText(QString::number(m_settings->m_delay));
    m_editTransparency->setText(QString::number(m_settings->m_transparency));
    m_editTilesX->setText(QString::number(m_settings->m_tilesX));
    m_editTilesY->setText(QString::number(m_settings->m_tilesY));
    // The template list is still empty here; OnInitDialog selects the entry.
    ShowFlag(m_checkShowFileNames, m_settings->m_showFileNames);
    ShowFlag(m_checkRandomTemplate, m_settings->m_randomTemplate);
    // Any value but 0 ticks this box and the next, whereas ShowFlag() leaves a box empty for a
    // value such as 3.
    m_checkCameraOrientation->setChecked(m_settings->m_cameraOrientation != 0);
    m_checkTilesOverPicture->setChecked(m_settings->m_tilesOverPicture != 0);
    // The first style is the fallback when the stored name matches none in the loop.
    m_comboRevealStyle->setCurrentIndex(0);
    for (int i = 0; i < 5; ++i)
      if (m_settings->m_revealStyle == kRevealStyleNames[i]) m_comboRevealStyle->setCurrentIndex(i);
    return true;
  }
  // Read into a copy: the show sees the values only when every field passes.
  RunSettings s = *m_settings;
  // The first refused field ends the exchange, so the user gets one warning at a time, in this
  // order, and *m_settings is not yet touched.
  if (!ReadNumber(m_editDelay, 0, kMaxDelay, &s.m_delay)) return false;
  if (!ReadNumber(m_editTransparency, 0, kMaxTransparency, &s.m_transparency)) return false;
  if (!ReadNumber(m_editTilesX, kMinTiles, kMaxTiles, &s.m_tilesX)) return false;
  if (!ReadNumber(m_editTilesY, kMinTiles, kMaxTiles, &s.m_tilesY)) return false;
  const QList<QListWidgetItem*> selected = m_listTemplates->selectedItems();
  // With nothing selected the stored template name becomes empty.
  s.m_templateFile = selected.isEmpty() ? std::string() : ItemBytes(selected.front());
  s.m_showFileNames = m_checkShowFileNames->isChecked() ? 1 : 0;
  s.m_randomTemplate = m_checkRandomTemplate->isChecked() ? 1 : 0;
  s.m_cameraOrientation = m_checkCameraOrientation->isChecked() ? 1 : 0;
  s.m_tilesOverPicture = m_checkTilesOverPicture->isChecked() ? 1 : 0;
  const int style = m_comboRevealStyle->currentIndex();
  // currentIndex() is -1 when no entry is current; that falls back to the first style instead of
  // indexing outside the array.
  s.m_revealStyle = kRevealStyleNames[style >= 0 && style < 5 ? style : 0];
  *m_settings = s;
  return true;
}

// On refusal it warns, then puts the focus in the field with its text selected, so that typing
// replaces the entry. The caller must stop at false.
bool CSequenceSettingsDlg::ReadNumber(QLineEdit* edit, uint32_t lo, uint32_t hi, uint32_t* value) {
  const DialogNumberStatus status = CheckDialogUnsigned(edit->text().toLocal8Bit().toStdString(), lo, hi, value);
  if (status == DialogNumberStatus::Ok) return true;
  // Text that is not a number has its own message; every other refusal names the permitted range.
  const std::string message = status == DialogNumberStatus::NotANumber ? kMsgNotAPositiveInteger : RangeMessage(lo, hi);
  m_platform->MessageBox(this, message, MsgIcon::Warning, MsgButtons::Ok);
  edit->setFocus();
  edit->selectAll();
  return false;
}

void CSequenceSettingsDlg::OnSelchangeTemplateList() {
  const QList<QListWidgetItem*> selected = m_listTemplates->selectedItems();
  if (selected.isEmpty()) return;
  const std::string path = TemplatePath(ItemBytes(selected.front()));
  // Surface() fits the surface to the box's present size in device pixels, so it is fetched anew
  // for each drawing instead of being kept.
  m_pPreviewImage->PreviewInWindow(m_preview->Surface(), path, kDesktopColour);
  // Drawn() schedules a repaint of the box. As paintEvent() comes through here too, that repaint
  // must not make the dialog paint again, or the two would keep triggering each other; the box's
  // opaque attribute prevents it.
  m_preview->Drawn();
}

// The fields are checked first, so a refused one leaves the language unwritten as well.
void CSequenceSettingsDlg::accept() {
  if (!DoDataExchange(true)) return;
  StoreLanguage();
  QDialog::accept();
}

// Drawing again here also brings the preview to the right size after the box's device-pixel ratio
// has changed.
void CSequenceSettingsDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  OnSelchangeTemplateList();
}

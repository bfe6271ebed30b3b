// The run-settings dialog "Ablauf ...": tile grid, cover template with its
// preview, random template per picture, transparency, automatic-run delay,
// the title mode and whether pictures turn by their camera orientation. It edits the RunSettings it is given, and only
// when OK finds every field valid; a refused field shows its warning and keeps the dialog open with the settings
// untouched. It also chooses the language ([SPRACHE] sprache), which it writes itself on OK when it was changed:
// the program speaks it from the next start.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

#include "show/run_settings.h"

class CProcessSupport;
class CRgbImage;
struct ControlTable;
class IPlatform;
class PreviewBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CSequenceSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  // `settings`, `platform` and `store` must outlive the dialog; `parent` only
  // places it. Without a store the language shows as automatic and is not
  // written.
  CSequenceSettingsDlg(RunSettings* settings, IPlatform* platform, QWidget* parent = nullptr,
                       CProcessSupport* store = nullptr);
  ~CSequenceSettingsDlg() override;

  // The controls, in tab order.
  static ControlTable Layout();

  // Settings to controls (false), or controls to settings with validation
  // (true); false when a field was refused.
  bool DoDataExchange(bool saveAndValidate);
  // Draws the selected template into the preview; nothing when none is selected.
  void OnSelchangeTemplateList();

 protected:
  // OK: the exchange with validation, then close.
  void accept() override;
  // Every paint of the dialog draws the template preview again.
  void paintEvent(QPaintEvent* event) override;

 private:
  void CreateControls();
  void OnInitDialog();
  void FillTemplateList();
  void FillLanguages();
  // Writes a changed language and says when it takes effect.
  void StoreLanguage();
  bool ReadNumber(QLineEdit* edit, uint32_t lo, uint32_t hi, uint32_t* value);

  RunSettings* m_settings;
  IPlatform* m_platform;
  CProcessSupport* m_store;
  std::unique_ptr<CRgbImage> m_pPreviewImage;
  QListWidget* m_listTemplates = nullptr;
  QLineEdit* m_editTilesX = nullptr;
  QLineEdit* m_editTilesY = nullptr;
  QLineEdit* m_editTransparency = nullptr;
  QLineEdit* m_editDelay = nullptr;
  QCheckBox* m_checkShowFileNames = nullptr;
  QCheckBox* m_checkRandomTemplate = nullptr;
  QCheckBox* m_checkCameraOrientation = nullptr;
  QCheckBox* m_checkTilesOverPicture = nullptr;
  QComboBox* m_comboRevealStyle = nullptr;
  QComboBox* m_comboLanguage = nullptr;
  int m_shownLanguage = 0;  // the entry the dialog opened with
  PreviewBox* m_preview = nullptr;
};

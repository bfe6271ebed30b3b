// The view's commands that open the settings and list-manager dialogs.
#include "dialogs/picture_list_dlg.h"
#include "settings/process_support.h"
#include "dialogs/sequence_settings_dlg.h"
#include "show/run_settings.h"
#include "view/zorvik3_view.h"

void CZorvik3View::OnSequenceSettings() {
  RunSettings settings = m_show.Settings();
  CSequenceSettingsDlg dialog(&settings, m_platform, window());
  if (dialog.exec() != QDialog::Accepted) return;
  m_show.SetSettings(settings);
  // The new values hold for this run either way; the user learns that they
  // will be gone at the next start.
  if (m_store && !WriteRunSettings(*m_store, settings))
    MessageBox("<" + m_store->m_szIniFile + ">\nEinstellungen k\xC3\xB6nnen nicht gespeichert werden!", MsgIcon::Error,
               MsgButtons::Ok);
  m_show.SettingsChanged();
  // No paint comes from the area the closed dialog uncovers here: draw
  // once the dialog is gone.
  ScheduleDraw();
}

void CZorvik3View::OnManageLists() {
  // The manager works on files only; the running show stays as it is.
  CPictureListDlg dialog(m_platform, window(), PictureOptions(m_show.Settings()));
  dialog.exec();
}

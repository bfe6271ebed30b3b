#include "app/dialog_commands.h"

#include "dialogs/picture_list_dlg.h"
#include "dialogs/sequence_settings_dlg.h"
#include "settings/process_support.h"
#include "settings/settings_not_saved.h"
#include "show/run_settings.h"
#include "view/zorvik3_view.h"

DialogCommands::DialogCommands(CZorvik3View* view, IPlatform* platform, CProcessSupport* store)
    : m_view(*view), m_show(view->Show()), m_platform(platform), m_store(store) {}

void DialogCommands::OnSequenceSettings() {
  RunSettings settings = m_show.Settings();
  CSequenceSettingsDlg dialog(&settings, m_platform, m_view.window());
  if (dialog.exec() != QDialog::Accepted) return;
  m_show.SetSettings(settings);
  // The new values hold for this run either way; the user learns that they
  // will be gone at the next start.
  if (m_store && !WriteRunSettings(*m_store, settings))
    m_view.MessageBox(SettingsNotSavedMessage(m_store->m_szIniFile), MsgIcon::Error, MsgButtons::Ok);
  m_show.SettingsChanged();
  // No paint comes from the area the closed dialog uncovers here: draw
  // once the dialog is gone.
  m_view.ScheduleDraw();
}

void DialogCommands::OnManageLists() {
  // The manager works on files only; the running show stays as it is.
  CPictureListDlg dialog(m_platform, m_view.window(), PictureOptions(m_show.Settings()));
  dialog.exec();
}

#include "app/dialog_commands.h"

#include "app/window_placement_qt.h"
#include "dialogs/picture_list_dlg.h"
#include "dialogs/sequence_settings_dlg.h"
#include "lists/list_paths.h"
#include "settings/process_support.h"
#include "settings/settings_not_saved.h"
#include "show/run_settings.h"
#include "view/zorvik3_view.h"

DialogCommands::DialogCommands(CZorvik3View* view, IPlatform* platform, CProcessSupport* store)
    : m_view(*view), m_show(view->Show()), m_platform(platform), m_store(store) {}

void DialogCommands::OnSequenceSettings() {
  RunSettings settings = m_show.Settings();
  CSequenceSettingsDlg dialog(&settings, m_platform, m_view.window(), m_store);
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
  // Its list dialogs open where the last list lay: the manager's own, else
  // the one the show runs (the quick import's temporary list aside).
  std::string last = m_lastManagerList;
  if (last.empty() && m_show.Sequence().ListPath() != TempListPath()) last = m_show.Sequence().ListPath();
  const size_t slash = last.rfind('/');
  if (slash != std::string::npos) dialog.m_strStartFolder = slash == 0 ? "/" : last.substr(0, slash);
  // It comes back at the size it was left at.
  if (m_store) {
    const WindowPlacement placement = ReadWindowPlacement(*m_store, kManagerKey);
    if (placement.valid) ApplyPlacement(&dialog, placement);
  }
  dialog.exec();
  if (m_store) WriteWindowPlacement(*m_store, kManagerKey, PlacementOf(&dialog));
  if (dialog.m_strListPath.find('/') != std::string::npos) m_lastManagerList = dialog.m_strListPath;
}

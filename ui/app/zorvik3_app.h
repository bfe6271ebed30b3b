// The application: builds the frame, the view and the presentation around
// it, wires the command table to its commands,
// keeps the recent-file list and the document (which holds only its title
// and path), and opens files named on the command line or chosen later.
#pragma once

#include <QObject>
#include <QSettings>
#include <functional>
#include <memory>
#include <string>

#include "app/command_table.h"
#include "app/main_frame.h"
#include "app/recent_file_list.h"
#include "commands/key_bindings.h"
#include "platform/key_state.h"
#include "view/show_presentation.h"
#include "view/zorvik3_view.h"

class CProcessSupport;
class DialogCommands;
class FileDrop;
class GameCommands;
class IPlatform;
class KeyCommands;
class PhoneCommands;
class PhoneListDialog;
class QuickImport;
class VideoExport;
class ShowCommands;

class CZorvik3App {
 public:
  // `settings` holds the recent-file list; tests pass one in a temporary place.
  CZorvik3App(IPlatform* platform, CProcessSupport* store, std::unique_ptr<QSettings> settings);
  ~CZorvik3App();

  // Builds the window (not yet shown) and runs the view's initial update.
  void InitInstance();
  // Shows the main window where it stood last time (maximised on the first
  // start), and the audience screen if it was open then.
  void ShowMainWindow();
  // Hands a list file to the show's loader; never fails.
  void OpenDocumentFile(const std::string& path);
  // Writes the recent-file list and where the windows stand; the program's
  // last step.
  void ExitInstance();

  CMainFrame* Frame() { return m_frame.get(); }
  CZorvik3View* View() { return m_view; }
  ShowPresentation* Presentation() { return m_presentation.get(); }
  CommandRouter& Router() { return m_router; }
  RecentFileList& Recent() { return m_recent; }
  KeyStateTracker& Keys() { return m_keys; }
  GameCommands* Game() { return m_game.get(); }
  PhoneCommands* Phones() { return m_phones.get(); }
  // The keys in force: the defaults and Zorvik.cfg's [TASTEN].
  const KeyBindings& Bindings() const { return m_bindings; }
  KeyCommands& KeyInput() { return *m_keyCommands; }
  // Tests: the list of phones before it runs (it is modal).
  std::function<void(PhoneListDialog*)> onPhoneList;

 private:
  // The view, the presentation around it and the commands that work on them.
  void BuildView();
  void RegisterCommands();
  void RegisterGameCommands();
  void BuildPhones();
  void TogglePhones();
  void PhonesChanged();
  void OnPhoneList();
  // Each command's enabled rule from the table.
  void RegisterEnabledRules();
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnHelpText();
  void OnAppAbout();
  void OnExit();
  void RestorePlacement();
  void SavePlacement();

  IPlatform* m_platform;
  CProcessSupport* m_store;
  std::unique_ptr<QSettings> m_settings;
  KeyStateTracker m_keys;
  KeyBindings m_bindings;
  CommandRouter m_router;
  RecentFileList m_recent;
  std::unique_ptr<CMainFrame> m_frame;
  CZorvik3View* m_view = nullptr;  // the frame's
  // Gone before the frame and its view: they forward to these.
  std::unique_ptr<ShowPresentation> m_presentation;
  std::unique_ptr<ShowCommands> m_showCommands;
  std::unique_ptr<DialogCommands> m_dialogs;
  std::unique_ptr<GameCommands> m_game;
  // Gone before the game: it asks the game.
  std::unique_ptr<PhoneCommands> m_phones;
  std::unique_ptr<QuickImport> m_import;
  std::unique_ptr<VideoExport> m_video;
  std::unique_ptr<FileDrop> m_drop;
  std::unique_ptr<KeyCommands> m_keyCommands;
};

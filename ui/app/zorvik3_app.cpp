#include "app/zorvik3_app.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "app/dialog_commands.h"
#include "app/file_drop.h"
#include "app/game_commands.h"
#include "app/key_commands.h"
#include "app/phone_commands.h"
#include "app/quick_import.h"
#include "app/show_commands.h"
#include "app/video_export.h"
#include "app/window_placement_qt.h"
#include "dialogs/about_dialog.h"
#include "dialogs/help_window.h"
#include "game/data_folder.h"
#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "platform/platform.h"
#include "platform/window_system.h"
#include "remote/phone_list_dialog.h"
#include "remote/remote_settings.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "texts/text_catalogue.h"
#include "view/audience_window.h"

// Takes over the settings object. The platform and the store stay plain pointers that are not
// deleted here, so they must remain valid until ExitInstance has run.
CZorvik3App::CZorvik3App(IPlatform* platform, CProcessSupport* store, std::unique_ptr<QSettings> settings)
    : m_platform(platform), m_store(store), m_settings(std::move(settings)) {
  // Installed on the application and not on one window, so that the tracker sees key events
  // whichever window or dialog has the focus.
  qApp->installEventFilter(&m_keys);
}

CZorvik3App::~CZorvik3App() {
  m_keys.isEscape = nullptr;
  if (qApp) qApp->removeEventFilter(&m_keys);
}

void CZorvik3App::InitInstance() {
  m_recent.Load(*m_settings);
  if (m_store) m_bindings = KeyBindings::FromFile(m_store->m_szIniFile);
  m_frame = std::make_unique<CMainFrame>(&m_router, &m_recent, &m_bindings);
  // The icon of every window of the program, dialogs included.
  const QIcon icon(QString::fromLocal8Bit(MakeProgramPath("%s", "icons/zorvik3.png").c_str()));
  QApplication::setWindowIcon(icon);
  m_frame->setWindowIcon(icon);
  BuildView();
  m_frame->onOpenRecent = [this](const std::string& path) { OpenDocumentFile(path); };
  m_frame->onRecentChanged = [this] { m_recent.Save(*m_settings); };
  RegisterCommands();
  m_frame->RefreshMenus();
  // Monitors come and go (a projector is plugged in): an audience screen
  // without its monitor closes.
  QObject::connect(qApp, &QGuiApplication::screenAdded, m_frame.get(), [this] { m_frame->UpdateCommandStates(); });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, m_frame.get(), [this](QScreen* gone) {
    // Qt moves a window off a monitor that goes, perhaps onto the
    // presenter's: the audience screen closes instead.
    // A window to rehearse in stays where it is.
    const CAudienceWindow* audience = m_presentation->Audience();
    if (audience && audience->isFullScreen() &&
        (audience->screen() == gone || audience->screen() == m_frame->screen() ||
         QGuiApplication::screens().size() < 2))
      m_presentation->CloseAudience();
    m_frame->UpdateCommandStates();
  });
  m_frame->SetDocumentTitle(UntitledTitle());
  m_view->Show().OnInitialUpdate();
}

void CZorvik3App::BuildView() {
  m_view = new CZorvik3View(m_platform, &m_keys, m_store);
  m_presentation = std::make_unique<ShowPresentation>(m_view, &m_keys);
  m_frame->SetView(m_view);
  m_frame->SetPresentation(m_presentation.get());
  m_showCommands = std::make_unique<ShowCommands>(&m_view->Show(), m_presentation.get());
  m_dialogs = std::make_unique<DialogCommands>(m_view, m_platform, m_store);
  m_game = std::make_unique<GameCommands>(m_view, m_presentation.get(), m_platform, m_store, GameDataFolder(),
                                          m_bindings);
  m_game->onSettingsChanged = [this] {
    if (!m_game->Playing() && m_phones->Running()) m_phones->Stop();
    m_frame->UpdateCommandStates();
  };
  BuildPhones();
  m_import = std::make_unique<QuickImport>(m_view, m_platform);
  m_video = std::make_unique<VideoExport>(m_view, m_platform);
  m_drop = std::make_unique<FileDrop>(&m_view->Show(), m_presentation.get(), m_import.get());
  m_view->onFilesDropped = [this](const std::vector<std::string>& paths) { m_drop->Open(paths); };
  m_keyCommands = std::make_unique<KeyCommands>(&m_bindings, &m_router, m_game.get());
  m_presentation->commandKeys = [this](const QKeyEvent& event) { return m_keyCommands->Run(event); };
  // The automatic run polls for the keys that show the whole picture.
  m_keys.isEscape = [this](const QKeyEvent& event) { return m_keyCommands->Means(event, "ganz"); };
}

void CZorvik3App::BuildPhones() {
  const RemoteSettings settings = m_store ? ReadRemoteSettings(*m_store) : RemoteSettings();
  m_phones = std::make_unique<PhoneCommands>(m_game.get(), &m_router, &m_view->Show(), settings);
  m_phones->onChanged = [this] { PhonesChanged(); };
  m_game->onListStarted = [this] { m_phones->NewGame(); };
  // The room sees the join code, never the remote's.
  m_presentation->gameSigns = [this] {
    GameSigns signs = m_game->Signs();
    if (m_game->Playing() && m_phones->JoinCodeShown()) {
      signs.joinCode = m_phones->JoinCode();
      signs.joinText = QString::fromStdString(m_phones->Service().JoinUrl());
    }
    return signs;
  };
  m_presentation->consoleCodes = [this] { return m_phones->Codes(); };
}

void CZorvik3App::TogglePhones() {
  std::string error;
  m_phones->Toggle(&error);
  if (!error.empty()) m_platform->MessageBox(m_frame.get(), error, MsgIcon::Warning, MsgButtons::Ok);
}

void CZorvik3App::OnPhoneList() {
  QStringList teams;
  for (const RemoteTeam& t : m_phones->Teams()) teams << QString::fromStdString(t.name);
  PhoneListDialog dialog(m_frame.get(), &m_phones->Service(), teams);
  if (onPhoneList) onPhoneList(&dialog);
  dialog.exec();
  PhonesChanged();
}

void CZorvik3App::PhonesChanged() {
  m_frame->SetPhonePane(m_phones->StatusText());
  m_frame->UpdateCommandStates();
  m_presentation->RepaintShow();
}

void CZorvik3App::ShowMainWindow() {
  const WindowPlacement main = m_store ? ReadWindowPlacement(*m_store, kMainWindowKey) : WindowPlacement();
  if (main.valid) {
    ApplyPlacement(m_frame.get(), main);
    if (main.maximized)
      m_frame->showMaximized();
    else
      m_frame->showNormal();
  } else {
    // Without a window manager (a bare X session) nobody honours the
    // maximised state: the window then fills the screen by its own size.
    // A compositor sizes a maximised window itself; the size it is
    // restored to is ours to give.
    if (QScreen* screen = m_frame->screen()) {
      if (ProgramPlacesWindows())
        m_frame->setGeometry(screen->availableGeometry());
      else
        m_frame->resize(screen->availableGeometry().size() * 3 / 4);
    }
    m_frame->showMaximized();
  }
  m_view->setFocus();
  RestorePlacement();
  // What [TASTEN] says that the program did not understand, once.
  const std::string problems = KeyProblemsMessage(m_bindings);
  if (!problems.empty()) m_platform->MessageBox(m_frame.get(), problems, MsgIcon::Warning, MsgButtons::Ok);
  // [HANDY] an=1: the phones may join from the start.
  if (m_store && ReadRemoteSettings(*m_store).on && m_game->Playing()) {
    const std::string error = m_phones->Start();
    if (!error.empty()) m_platform->MessageBox(m_frame.get(), error, MsgIcon::Warning, MsgButtons::Ok);
  }
}

void CZorvik3App::RestorePlacement() {
  if (!m_store) return;
  const WindowPlacement audience = ReadWindowPlacement(*m_store, kAudienceKey);
  // The monitor's name is passed on even when the audience window stays closed now, so that
  // opening it later can prefer the same monitor.
  m_presentation->SetPreferredAudienceScreen(audience.monitor);
  if (audience.shown) m_presentation->OpenAudience(m_presentation->AudienceScreen(audience.monitor));
}

void CZorvik3App::SavePlacement() {
  if (!m_store || !m_frame) return;
  WindowPlacement main = PlacementOf(m_frame.get());
  const QRect normal = m_frame->RestoreRect();
  main.rect = {normal.x(), normal.y(), normal.width(), normal.height()};
  // A compositor tells no window positions: the stored one stays for the
  // next start under X.
  if (!ProgramPlacesWindows()) {
    const WindowPlacement before = ReadWindowPlacement(*m_store, kMainWindowKey);
    if (before.valid) {
      main.rect.x = before.rect.x;
      main.rect.y = before.rect.y;
    }
  }
  main.maximized = m_frame->WasMaximized();
  WriteWindowPlacement(*m_store, kMainWindowKey, main);
  // The audience screen's last monitor is kept even while it is closed.
  WindowPlacement audience = ReadWindowPlacement(*m_store, kAudienceKey);
  if (CAudienceWindow* window = m_presentation->Audience()) {
    audience = PlacementOf(window);
    audience.shown = true;
  } else {
    audience.shown = false;
  }
  if (audience.valid || audience.shown) WriteWindowPlacement(*m_store, kAudienceKey, audience);
}

void CZorvik3App::RegisterCommands() {
  ShowCommands* show = m_showCommands.get();
  m_router.SetViewHandler(ID_LIST_START, [show] { show->OnStartList(); });
  m_router.SetViewHandler(ID_AUTO_START, [show] { show->OnAutoRun(); });
  m_router.SetViewHandler(ID_REVEAL_ALL, [this, show] { show->OnRevealAll(m_router.Typed()); });
  m_router.SetViewHandler(ID_REVEAL_NEXT, [this, show] { show->OnNextTile(m_router.Typed()); });
  // A clicker's back button is taken and does nothing.
  m_router.SetViewHandler(ID_SHOW_BACK, [] {});
  // PAUSE holds a run; without one it does nothing, nor is it kept for a later one.
  m_router.SetViewHandler(ID_PAUSE, [this] {
    if (m_view->Show().AutoRunning()) m_keys.TogglePause();
  });
  DialogCommands* dialogs = m_dialogs.get();
  m_router.SetViewHandler(ID_SEQUENCE_SETTINGS, [dialogs] { dialogs->OnSequenceSettings(); });
  m_router.SetViewHandler(ID_LIST_MANAGE, [dialogs] { dialogs->OnManageLists(); });
  RegisterGameCommands();
  QuickImport* import = m_import.get();
  m_router.SetViewHandler(ID_PICTURES_LOAD, [import] { import->OnLoadPictures(); });
  VideoExport* video = m_video.get();
  m_router.SetViewHandler(ID_FILE_EXPORT_VIDEO, [video] { video->OnExportVideo(); });
  m_router.SetViewHandler(ID_VIEW_FULLSCREEN, [this] { m_frame->SetFullScreen(!m_frame->FullScreen()); });
  m_router.SetCheckedWhen(ID_VIEW_FULLSCREEN, [this] { return m_frame->FullScreen(); });
  ShowPresentation* p = m_presentation.get();
  m_router.SetViewHandler(ID_AUDIENCE_SCREEN, [p] { p->OnAudienceScreen(); });
  m_router.SetCheckedWhen(ID_AUDIENCE_SCREEN, [p] { return p->Audience() != nullptr; });
  m_router.SetViewHandler(ID_SLIDE_SHOW, [this] { m_frame->EnterFullScreen(); });
  m_router.SetViewHandler(ID_BLANK, [p] { p->SetBlank(!p->Blanked()); });
  m_router.SetViewHandler(ID_CAPTION, [p] { p->ToggleCaption(); });
  m_router.SetViewHandler(ID_HELP_TEXT, [this] { OnHelpText(); });
  m_router.SetViewHandler(ID_APP_EXIT, [this] { OnExit(); });
  m_router.SetAppHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
  m_router.SetAppHandler(ID_FILE_NEW, [this] { OnFileNew(); });
  m_router.SetAppHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
  m_router.SetAppHandler(ID_FILE_SAVE, [this] { OnFileSave(); });
  RegisterEnabledRules();
}

void CZorvik3App::RegisterGameCommands() {
  GameCommands* game = m_game.get();
  m_router.SetViewHandler(ID_GAME_SETTINGS, [game] { game->OnGameSettings(); });
  for (int team = 1; team <= kMaxTeams; ++team) {
    m_router.SetViewHandler(ID_GAME_TEAM1 + team - 1, [game, team] { game->OnAward(team); });
    m_router.SetViewHandler(ID_GAME_BUZZ1 + team - 1, [game, team] { game->OnBuzz(team); });
    m_router.SetViewHandler(ID_GAME_CORRECT1 + team - 1, [game, team] { game->OnCorrect(team); });
  }
  m_router.SetViewHandler(ID_GAME_NOBODY, [game] { game->OnNobody(); });
  m_router.SetViewHandler(ID_GAME_UNDO, [game] { game->OnUndo(); });
  m_router.SetViewHandler(ID_GAME_WRONG, [game] { game->OnWrong(); });
  m_router.SetViewHandler(ID_GAME_SCORES, [game] { game->OnScoreboard(); });
  m_router.SetViewHandler(ID_GAME_PHONES, [this] { TogglePhones(); });
  m_router.SetCheckedWhen(ID_GAME_PHONES, [this] { return m_phones->Running(); });
  m_router.SetViewHandler(ID_GAME_PHONE_LIST, [this] { OnPhoneList(); });
  m_router.SetViewHandler(ID_GAME_JOIN_CODE, [this] {
    m_phones->ToggleJoinCode();
    m_presentation->RepaintShow();
  });
}

void CZorvik3App::RegisterEnabledRules() {
  GameCommands* game = m_game.get();
  for (const Command& c : AllCommands()) {
    const int id = CommandIdOf(c.name);
    const int arg = c.arg;
    switch (c.row->enabled) {
      case CommandEnabled::Playing:
        m_router.SetEnabledWhen(id, [game] { return game->Playing(); });
        break;
      case CommandEnabled::TeamPlays:
        m_router.SetEnabledWhen(id, [game, arg] { return arg <= game->Teams(); });
        break;
      case CommandEnabled::Never:
        m_router.SetEnabledWhen(id, [] { return false; });
        break;
      case CommandEnabled::Always:
        break;
    }
  }
}

void CZorvik3App::OpenDocumentFile(const std::string& path) {
  m_view->Show().LoadPictureList(path);
}

void CZorvik3App::OnFileNew() {
  m_frame->SetDocumentTitle(UntitledTitle());
  m_view->Show().OnInitialUpdate();
}

void CZorvik3App::OnFileOpen() {
  FileDialogSetup setup;
  setup.title = kOpenDialogTitle;
  setup.filter = Tr("app.filter.all_files");
  std::string path;
  if (m_platform->OpenFileName(m_frame.get(), setup, &path)) OpenDocumentFile(path);
}

void CZorvik3App::OnFileSave() {
  // Saves the running list under a name, such as the one the quick import
  // kept only as its temporary list. An empty file is never written: that
  // would destroy a list chosen in the dialog.
  std::vector<ListEntry> entries = m_view->Show().ListEntries();
  if (entries.empty()) {
    m_platform->MessageBox(m_frame.get(), kMsgNothingToSave, MsgIcon::Warning, MsgButtons::Ok);
    return;
  }
  FileDialogSetup setup;
  setup.title = kSaveDialogTitle;
  setup.filter = kListFilter;
  setup.defaultExt = "zvl";
  const std::string& running = m_view->Show().Sequence().ListPath();
  setup.proposedName = running == TempListPath() ? Tr("app.proposed_list_name") : running;
  std::string path;
  if (!m_platform->SaveFileName(m_frame.get(), setup, &path)) return;
  // The quick import's list, saved now, travels with the pictures beside it
  // as if it had been saved at once; any other list is copied as it stands
  // into its own folder. Elsewhere its pictures, as the show found them, are
  // named from there: a name relative to the working directory would not be.
  if (running == TempListPath())
    for (ListEntry& entry : entries) entry.path = PathForList(AbsolutePath(path), entry.path);
  else if (!SameListFolder(running, path))
    for (ListEntry& entry : entries) entry.path = PathForList(AbsolutePath(path), AbsolutePath(entry.path));
  std::string offending;
  const ListWriteStatus status = WriteListEntries(path, entries, &offending);
  if (status != ListWriteStatus::Ok) {
    const std::string text = status == ListWriteStatus::LineEnd ? FileMessage(offending, kMsgEntryWithLineEnd)
                                                                : FileMessage(path, kMsgCannotCreate);
    m_platform->MessageBox(m_frame.get(), text, MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  m_frame->AddToRecentFileList(AbsolutePath(path));
}

void CZorvik3App::OnHelpText() {
  // The program's own window on every desktop: a bare system would open the
  // text in whatever the desktop has for it, a terminal editor as well.
  if (CHelpWindow* open = m_frame->findChild<CHelpWindow*>()) {
    open->raise();
    open->activateWindow();
    return;
  }
  const std::string path = HelpTextPath();
  auto* help = new CHelpWindow(m_platform, m_frame.get());
  if (!help->Load(path)) {
    delete help;
    m_platform->MessageBox(m_frame.get(), FileMessage(path, kMsgCannotOpen), MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  // The keys in force, [TASTEN] applied; the file lists the defaults.
  help->AddKeys(QString::fromUtf8(HelpCommandList(m_bindings).c_str()));
  help->setWindowIcon(m_frame->windowIcon());
  help->show();
}

void CZorvik3App::OnAppAbout() {
  CAboutDlg dialog(m_frame.get());
  dialog.setWindowIcon(m_frame->windowIcon());
  dialog.exec();
}

void CZorvik3App::OnExit() {
  // Ends at once: no question, no close notification; the recent-file list
  // is written on the way out.
  QApplication::exit(0);
}

void CZorvik3App::ExitInstance() {
  // Comes before the placements, which SavePlacement skips without a store or a frame; the recent
  // files are saved in either case.
  m_recent.Save(*m_settings);
  SavePlacement();
}

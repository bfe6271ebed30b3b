// The main window: menus and accelerators from the command table, the status
// bar with its message pane and lock indicators, the recent-file entries, and
// the view in the middle. Its title is "zorvik3 - " and the document title.
#pragma once

#include <QMainWindow>
#include <vector>

#include "app/command_table.h"
#include "app/recent_file_list.h"
#include "view/presentation_frame.h"
#include "view/view_frame.h"

class CZorvik3View;
class KeyBindings;
class ShowPresentation;
class QAction;
class QLabel;
class QMenu;

// The document's title before a list names it, in the language in force.
std::string UntitledTitle();

class CMainFrame : public QMainWindow, public IViewFrame, public IPresentationFrame {
 public:
  // Menus and accelerators with the keys in force in `keys`.
  CMainFrame(CommandRouter* router, RecentFileList* recent, const KeyBindings* keys, QWidget* parent = nullptr);

  void SetView(CZorvik3View* view);
  // Fullscreen gives the show its fullscreen look.
  void SetPresentation(ShowPresentation* presentation);
  // Rebuilds the enabled states and the recent-file entries.
  void RefreshMenus();
  // Enabled states and check marks as the router says now.
  void UpdateCommandStates();
  // Fullscreen: no frame, no menu, no status bar; F11 leaves it.
  void SetFullScreen(bool on);
  bool FullScreen() const { return m_fullScreen; }
  // Whether the window was maximised before fullscreen (or is now).
  bool WasMaximized() const { return m_fullScreen ? m_wasMaximized : isMaximized(); }
  // The rectangle the window has when neither maximised nor fullscreen.
  QRect RestoreRect() const { return m_keepRestoreRect ? m_restoreRect : normalGeometry(); }
  QAction* Action(int id) const;
  QString MessageText() const;
  const std::string& DocumentTitle() const { return m_documentTitle; }
  // Called with the recent-file entry chosen (0 = newest).
  std::function<void(const std::string&)> onOpenRecent;
  std::function<void()> onRecentChanged;

  // IViewFrame.
  void SetDocumentTitle(const std::string& title) override;
  void AddToRecentFileList(const std::string& path) override;
  void SetMessageText(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  // The last notice, while it is shown; empty otherwise.
  QString NoticeText() const;
  // The pane that says whether the phones' service runs; empty hides it.
  void SetPhonePane(const std::string& text);
  // IPresentationFrame.
  void EnterFullScreen() override { SetFullScreen(true); }
  void PresentationChanged() override { UpdateCommandStates(); }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  void BuildAccelerators();
  void BuildStatusBar();
  void FillRecentEntries();
  void UpdateLockPanes();
  // Fullscreen where the compositor sizes windows: only the state is asked.
  void AskFullScreenState(bool on);
  // Fullscreen where the program sizes its windows itself, and back.
  void PlaceFullScreen();
  void PlaceAfterFullScreen();
  QAction* MakeAction(const std::string& text, int id);

  CommandRouter* m_router;
  RecentFileList* m_recent;
  const KeyBindings* m_keys;
  std::vector<QAction*> m_actions;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentAnchor = nullptr;  // separator before the recent-file block
  std::vector<QAction*> m_recentActions;
  QLabel* m_message = nullptr;
  class FrameNotice* m_notice = nullptr;
  QLabel* m_caps = nullptr;
  QLabel* m_num = nullptr;
  QLabel* m_scroll = nullptr;
  QLabel* m_phones = nullptr;
  std::string m_documentTitle;
  ShowPresentation* m_presentation = nullptr;
  bool m_fullScreen = false;
  bool m_wasMaximized = false;
  // Fullscreen sets the window's geometry itself, which Qt would take as
  // the normal one: the real one is kept here until the window is normal again.
  QRect m_restoreRect;
  bool m_keepRestoreRect = false;
};

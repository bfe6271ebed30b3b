// The show's window: a widget that holds the show core, forwards keys, mouse
// buttons and timer ticks to it, and shows its surface. It is the show's
// IShowHost: message boxes and file dialogs go through the platform layer,
// the title, the recent-file list and the status bar through the frame.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "show/show_core.h"
#include "view/show_overlay.h"

class CAudienceWindow;
class IdleCursor;
class IPlatform;
class KeyStateTracker;
class QScreen;

// What the view needs of the frame around it.
class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  virtual void SetDocumentTitle(const std::string& title) = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  virtual void SetMessageText(const std::string& text) = 0;
  // F5 from a clicker: fullscreen as a slide show starts.
  virtual void EnterFullScreen() {}
  // Fullscreen or the audience screen came or went: menus show the state.
  virtual void PresentationChanged() {}
};

class CZorvik3View : public QWidget, public IShowHost {
 public:
  ~CZorvik3View() override;
  CZorvik3View(IPlatform* platform, KeyStateTracker* keys, CProcessSupport* store, QWidget* parent = nullptr);
  void SetFrame(IViewFrame* frame) { m_frame = frame; }

  ShowCore& Show() { return m_show; }
  IPlatform* Platform() { return m_platform; }

  // Command handlers of the show's menu entries. A command brings a blanked
  // screen back first: the presenter sees what it does.
  void OnStartList() {
    SetBlank(false);
    m_show.OnStartList();
  }
  void OnAutoRun() {
    SetBlank(false);
    m_show.OnAutoRun();
    RefreshRunMark();
  }
  void OnRevealAll() {
    SetBlank(false);
    m_show.OnRevealAll();
  }
  void OnNextTile() {
    SetBlank(false);
    m_show.OnNextTile();
  }
  void OnInitialUpdate() { m_show.OnInitialUpdate(); }
  void OnSequenceSettings();
  void OnManageLists();
  void OnLoadPictures();
  // The second half of "Bilder laden": the chosen pictures become a list
  // (with the question whether to save it) and start.
  void ImportPictures(const std::vector<std::string>& paths);
  // Files dropped on the window: a list starts, pictures are imported.
  void OpenDroppedFiles(const std::vector<std::string>& paths);

  // Presentation. Keys and mouse buttons of either show window land here;
  // false for a key that is not the show's.
  bool HandleShowKey(const QKeyEvent& event);
  void HandleMouseButton(Qt::MouseButton button);
  // Black screen, with the show held as it is (no ticks, no reveals).
  void SetBlank(bool blank);
  bool Blanked() const { return m_blank; }
  // The current entry's comment at the bottom of the picture; it goes away
  // by itself when the next picture comes.
  void ToggleCaption();
  bool CaptionShown() const;
  QString CaptionText() const;
  // Black around the picture, picture fitted to the whole screen, pointer
  // hidden while idle.
  void SetFullScreenLook(bool on);
  // The fullscreen sign of the automatic run follows its state: running,
  // held by PAUSE, or none.
  void RefreshRunMark();
  RunMark ShownRunMark() const { return m_runMark; }
  IdleCursor* Pointer() { return m_pointer; }

  // The audience screen on `screen` (the presenter keeps this window).
  void OpenAudience(QScreen* screen);
  void CloseAudience();
  CAudienceWindow* Audience() const;
  // The monitor the audience screen goes to: another than the main window's.
  QScreen* AudienceScreen(const std::string& preferred) const;
  void OnAudienceScreen();
  // The monitor the audience screen went to last time.
  void SetPreferredAudienceScreen(const std::string& name) { m_preferredAudience = name; }
  // What the audience window paints, and its size.
  void PaintAudience(QPainter& painter, const QRect& clip);
  void AudienceResized(const QSize& size);
  // The lines of the presenter's notes under the picture.
  QStringList PresenterNotes() const;
  // Draws the show into its surface and shows it, outside any paint event
  // (preparation may show a message box).
  void DrawNow();

  // IShowHost.
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  void SetDocumentTitle(const std::string& title) override;
  void AddToRecentFileList(const std::string& path) override;
  // Repaints the dirty part of the widget, or of the audience window.
  void Present(const DrawSurface::Rect& dirty) override;
  uint32_t SetTimer(uint32_t id, uint32_t periodMs) override;
  void KillTimer(uint32_t id) override;
  bool ChooseListFile(std::string* path) override;
  // With the audience screen up, the pointer is left alone: the surface is
  // the audience's, not this window's.
  bool ViewHasFocus() override;
  void MovePointerInView(int x, int y) override;
  bool EscapePressed() override;
  bool PauseActive() override;
  void SetStatusBarText(const std::string& text) override;
  uint64_t TickCount() override;
  void IntroPause(uint32_t ms) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ScheduleDraw();
  // The pictures whose names can stand in a list; each other one is named
  // in a message.
  std::vector<std::string> ListablePictures(const std::vector<std::string>& paths);
  // Where the picture lies on the surface (the whole surface without one).
  QRect PictureRect() const;
  void PaintPresenter(QPainter& painter);
  void UpdateShowWindows();
  RunMark CurrentRunMark() const;
  void ApplyLook();

  IPlatform* m_platform;
  KeyStateTracker* m_keys;
  CProcessSupport* m_store;  // where the settings dialog's values go
  IViewFrame* m_frame = nullptr;
  ShowCore m_show;
  int m_qtTimer = 0;
  bool m_drawScheduled = false;
  int m_tickDepth = 0;
  class InputHold* m_hold = nullptr;
  bool m_blank = false;
  uint64_t m_captionPicture = 0;  // the picture whose caption shows; 0: none
  bool m_fullScreenLook = false;
  RunMark m_runMark = RunMark::None;
  IdleCursor* m_pointer = nullptr;
  QPointer<CAudienceWindow> m_audience;
  std::string m_preferredAudience;
};

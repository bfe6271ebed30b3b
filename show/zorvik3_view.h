// The show's window: a widget that holds the show core, forwards keys, mouse
// buttons and timer ticks to it, and shows its surface. It is the show's
// IShowHost: message boxes and file dialogs go through the platform layer,
// the title, the recent-file list and the status bar through the frame.
#pragma once

#include <QWidget>
#include <memory>

#include "show/show_core.h"

class IPlatform;
class KeyStateTracker;

// What the view needs of the frame around it.
class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  virtual void SetDocumentTitle(const std::string& title) = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  virtual void SetMessageText(const std::string& text) = 0;
};

class CZorvik3View : public QWidget, public IShowHost {
 public:
  ~CZorvik3View() override;
  CZorvik3View(IPlatform* platform, KeyStateTracker* keys, CProcessSupport* store, QWidget* parent = nullptr);
  void SetFrame(IViewFrame* frame) { m_frame = frame; }

  ShowCore& Show() { return m_show; }
  IPlatform* Platform() { return m_platform; }

  // Command handlers of the show's menu entries.
  void OnStartList() { m_show.OnStartList(); }
  void OnAutoRun() { m_show.OnAutoRun(); }
  void OnRevealAll() { m_show.OnRevealAll(); }
  void OnNextTile() { m_show.OnNextTile(); }
  void OnInitialUpdate() { m_show.OnInitialUpdate(); }
  void OnSequenceSettings();
  void OnManageLists();
  void OnLoadPictures();
  // Draws the show into its surface and shows it, outside any paint event
  // (preparation may show a message box).
  void DrawNow();

  // IShowHost.
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  void SetDocumentTitle(const std::string& title) override;
  void AddToRecentFileList(const std::string& path) override;
  void Repaint() override { DrawNow(); }
  uint32_t SetTimer(uint32_t id, uint32_t periodMs) override;
  void KillTimer(uint32_t id) override;
  bool ChooseListFile(std::string* path) override;
  bool ViewHasFocus() override { return hasFocus(); }
  int ViewScreenTop() override;
  void SetCursorPos(int x, int y) override;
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
  void mousePressEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void ScheduleDraw();

  IPlatform* m_platform;
  KeyStateTracker* m_keys;
  CProcessSupport* m_store;  // where the settings dialog's values go
  IViewFrame* m_frame = nullptr;
  ShowCore m_show;
  int m_qtTimer = 0;
  bool m_drawScheduled = false;
  int m_tickDepth = 0;
  class InputHold* m_hold = nullptr;
};

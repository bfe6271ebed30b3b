// The show's window: a widget that holds the show core and shows its
// surface. It is the show's IShowHost: message boxes and file dialogs go
// through the platform layer, the title, the recent-file list and the status
// bar through the frame. Keys, mouse buttons and paints it hands to the
// presentation, dropped files to whoever takes them.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "show/show_core.h"
#include "view/view_frame.h"
#include "view/view_presentation.h"

class IPlatform;
class KeyStateTracker;

class CZorvik3View : public QWidget, public IShowHost {
 public:
  ~CZorvik3View() override;
  CZorvik3View(IPlatform* platform, KeyStateTracker* keys, CProcessSupport* store, QWidget* parent = nullptr);
  void SetFrame(IViewFrame* frame) { m_frame = frame; }
  void SetPresentation(IViewPresentation* presentation) { m_presentation = presentation; }

  ShowCore& Show() { return m_show; }

  // Draws the show into its surface and shows it, outside any paint event
  // (preparation may show a message box).
  void DrawNow();
  // DrawNow once the events of this step are handled; many calls, one draw.
  void ScheduleDraw();
  // The show's client size: the widget's in device pixels.
  void ResizeShow();
  // The surface 1:1 (in device pixels) into `clip`; false while the show
  // has none.
  bool PaintSurface(QPainter& painter, const QRect& clip) const;

  // Files dropped on the window (local files the show can use), handed on
  // after the drop has ended.
  std::function<void(const std::vector<std::string>&)> onFilesDropped;

  // IShowHost.
  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  void SetDocumentTitle(const std::string& title) override;
  void AddToRecentFileList(const std::string& path) override;
  // Repaints the dirty part of the widget, or of the window the show is in.
  void Present(const DrawSurface::Rect& dirty) override;
  uint32_t SetTimer(uint32_t id, uint32_t periodMs) override;
  void KillTimer(uint32_t id) override;
  bool ChooseListFile(std::string* path) override;
  // With the show in another window, the pointer is left alone: the surface
  // is that window's, not this one's.
  bool ViewHasFocus() override;
  void MovePointerInView(int x, int y) override;
  bool EscapePressed() override;
  bool PauseActive() override;
  void ForgetPause() override;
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
  // The window the show is in when it is not this one.
  QWidget* ShowWindow() const;
  void RefreshRunMark();

  IPlatform* m_platform;
  KeyStateTracker* m_keys;
  IViewFrame* m_frame = nullptr;
  IViewPresentation* m_presentation = nullptr;
  ShowCore m_show;
  int m_qtTimer = 0;
  bool m_drawScheduled = false;
  int m_tickDepth = 0;
  class InputHold* m_hold = nullptr;
  class QWindow* m_watchedWindow = nullptr;
};

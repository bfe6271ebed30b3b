#include "view/zorvik3_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "platform/input_hold.h"
#include "platform/key_state.h"
#include "platform/platform.h"
#include "show/dropped_files.h"
#include "platform/device_pixels.h"

namespace {

std::vector<std::string> LocalPaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return paths;
}

}  // namespace

CZorvik3View::CZorvik3View(IPlatform* platform, KeyStateTracker* keys, CProcessSupport* store, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_keys(keys), m_show(this, store) {
  setFocusPolicy(Qt::StrongFocus);
  // The surface covers every pixel: Qt need not erase anything first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAcceptDrops(true);
  ResizeShow();
}

CZorvik3View::~CZorvik3View() {
  delete m_hold;
}

void CZorvik3View::DrawNow() {
  m_show.DrawAndPresent();
}

QWidget* CZorvik3View::ShowWindow() const {
  return m_presentation ? m_presentation->ShowWindow() : nullptr;
}

void CZorvik3View::RefreshRunMark() {
  if (m_presentation) m_presentation->RefreshRunMark();
}

void CZorvik3View::ResizeShow() {
  const QSize device = DeviceSize(*this);
  m_show.ResizeClient(device.width(), device.height());
}

void CZorvik3View::Present(const DrawSurface::Rect& dirty) {
  if (dirty.w <= 0 || dirty.h <= 0) return;
  const QRect device(dirty.x, dirty.y, dirty.w, dirty.h);
  if (QWidget* elsewhere = ShowWindow()) {
    elsewhere->repaint(LogicalCover(device, elsewhere->devicePixelRatioF()));
    // The presenter's copy is scaled: it follows in the next paint.
    update();
  } else {
    repaint(LogicalCover(device, devicePixelRatioF()));
  }
}

void CZorvik3View::ScheduleDraw() {
  if (m_drawScheduled) return;
  m_drawScheduled = true;
  QTimer::singleShot(0, this, [this] {
    m_drawScheduled = false;
    DrawNow();
  });
}

bool CZorvik3View::PaintSurface(QPainter& painter, const QRect& clip) const {
  const DrawSurface& s = m_show.Surface();
  if (s.Width() == 0 || s.Height() == 0) return false;
  PaintSurfaceClip(painter, s, devicePixelRatioF(), clip);
  return true;
}

void CZorvik3View::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (m_presentation)
    m_presentation->PaintView(painter, event->rect());
  else
    PaintSurface(painter, event->rect());
}

void CZorvik3View::resizeEvent(QResizeEvent*) {
  // With the show in another window (the audience screen) it has that
  // window's size.
  if (ShowWindow()) {
    update();
    return;
  }
  ResizeShow();
  // The picture is fitted again once the events of this step are handled:
  // a drag's many sizes cost one fit each, and the file is not read again.
  ScheduleDraw();
}

void CZorvik3View::showEvent(QShowEvent*) {
  // On a monitor of another scale the same widget has other device pixels.
  QWindow* handle = window()->windowHandle();
  if (handle && !m_watchedWindow) {
    m_watchedWindow = handle;
    connect(handle, &QWindow::screenChanged, this, [this] {
      if (ShowWindow()) return;
      ResizeShow();
      ScheduleDraw();
    });
  }
  ScheduleDraw();
}

void CZorvik3View::keyPressEvent(QKeyEvent* event) {
  if (!m_presentation || !m_presentation->HandleShowKey(*event)) QWidget::keyPressEvent(event);
  RefreshRunMark();
}

void CZorvik3View::keyReleaseEvent(QKeyEvent* event) {
  QWidget::keyReleaseEvent(event);
  RefreshRunMark();
}

void CZorvik3View::mousePressEvent(QMouseEvent* event) {
  if (m_presentation) m_presentation->HandleMouseButton(event->button());
  QWidget::mousePressEvent(event);
  RefreshRunMark();
}

void CZorvik3View::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_qtTimer) return;
  // A black screen holds the show: nothing is uncovered unseen.
  if (m_presentation && m_presentation->Blanked()) return;
  ++m_tickDepth;
  m_show.OnTimer(1);
  // The tick that ran the intro is over: hand on the input held meanwhile.
  if (--m_tickDepth == 0 && m_hold) {
    delete m_hold;
    m_hold = nullptr;
  }
  RefreshRunMark();
}

MsgResult CZorvik3View::MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  // A file that does not load is no box over the audience's picture: the
  // presenter is told in the main window, and the show goes on.
  if (icon == MsgIcon::Error && buttons == MsgButtons::Ok && m_frame && m_presentation &&
      m_presentation->AudienceWatches()) {
    m_frame->ShowNotice(text);
    return MsgResult::Ok;
  }
  return m_platform->MessageBox(window(), text, icon, buttons);
}

void CZorvik3View::SetDocumentTitle(const std::string& title) {
  if (m_frame) m_frame->SetDocumentTitle(title);
}

void CZorvik3View::AddToRecentFileList(const std::string& path) {
  if (m_frame) m_frame->AddToRecentFileList(path);
}

uint32_t CZorvik3View::SetTimer(uint32_t id, uint32_t periodMs) {
  if (m_qtTimer != 0) killTimer(m_qtTimer);
  // A period of 0 means the shortest the desktop offers; keep it from
  // flooding the event loop.
  m_qtTimer = startTimer(static_cast<int>(std::clamp<uint32_t>(periodMs, 10, 0x7fffffff)));
  return m_qtTimer != 0 ? id : 0;
}

void CZorvik3View::KillTimer(uint32_t) {
  if (m_qtTimer != 0) killTimer(m_qtTimer);
  m_qtTimer = 0;
}

bool CZorvik3View::ChooseListFile(std::string* path) {
  FileDialogSetup setup;
  setup.filter = kListFilter;
  setup.defaultExt = "zvl";
  return m_platform->OpenFileName(window(), setup, path);
}

void CZorvik3View::MovePointerInView(int x, int y) {
  // The show names a device pixel.
  const double ratio = devicePixelRatioF();
  const QPoint global = mapToGlobal(QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio)));
  if (m_presentation) m_presentation->NoteWarp(global);
  if (!m_platform->SetCursorPos(global.x(), global.y()) && m_presentation) m_presentation->PointerNotParked();
}

bool CZorvik3View::EscapePressed() {
  return m_keys->EscapePressed();
}

bool CZorvik3View::PauseActive() {
  return m_keys->PauseActive();
}

void CZorvik3View::ForgetPause() {
  m_keys->ForgetPause();
}

void CZorvik3View::SetStatusBarText(const std::string& text) {
  if (m_frame) m_frame->SetMessageText(text);
}

bool CZorvik3View::ViewHasFocus() {
  return hasFocus() && !ShowWindow();
}

uint64_t CZorvik3View::TickCount() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void CZorvik3View::IntroPause(uint32_t ms) {
  // One hold for the whole intro, ended by the timer tick that runs it.
  if (!m_hold) m_hold = new InputHold(m_keys);
  m_hold->Pause(static_cast<int>(ms));
}

void CZorvik3View::dragEnterEvent(QDragEnterEvent* event) {
  if (onFilesDropped && !SortDroppedFiles(LocalPaths(event->mimeData())).Empty()) event->acceptProposedAction();
}

void CZorvik3View::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = LocalPaths(event->mimeData());
  if (!onFilesDropped || SortDroppedFiles(paths).Empty()) return;
  event->acceptProposedAction();
  // The file manager waits for the drop to end: questions and the show's
  // start come after it.
  QTimer::singleShot(0, this, [this, paths] { onFilesDropped(paths); });
}

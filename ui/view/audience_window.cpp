#include "view/audience_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "platform/idle_cursor.h"
#include "platform/qt_text.h"
#include "platform/window_system.h"
#include "view/audience_owner.h"

CAudienceWindow::CAudienceWindow(IAudienceOwner* owner) : QWidget(nullptr, Qt::Window), m_owner(owner) {
  setWindowTitle(QTr("view.audience_title"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The program ends with its main window, whether this one is open or not.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  m_pointer = new IdleCursor(this);
}

void CAudienceWindow::ShowOn(QScreen* screen) {
  setScreen(screen);
  // A compositor puts a fullscreen window on its output by itself.
  if (ProgramPlacesWindows()) setGeometry(screen->geometry());
  showFullScreen();
  m_pointer->SetActive(true);
}

void CAudienceWindow::ShowWindowedOn(QScreen* screen) {
  setScreen(screen);
  const QRect free = screen->availableGeometry();
  QRect r(QPoint(0, 0), free.size() / 2);
  r.moveCenter(free.center());
  // Beside the host console's standings on the right: over its answer.
  r.moveLeft(free.left());
  // Where the compositor places windows, only the size is ours.
  if (ProgramPlacesWindows())
    setGeometry(r);
  else
    resize(r.size());
  showNormal();
}

void CAudienceWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  m_owner->PaintAudience(painter, event->rect());
}

void CAudienceWindow::resizeEvent(QResizeEvent*) {
  m_owner->AudienceResized(size());
}

void CAudienceWindow::keyPressEvent(QKeyEvent* event) {
  if (!m_owner->HandleShowKey(*event)) QWidget::keyPressEvent(event);
  m_owner->RefreshRunMark();
}

void CAudienceWindow::keyReleaseEvent(QKeyEvent* event) {
  QWidget::keyReleaseEvent(event);
  m_owner->RefreshRunMark();
}

void CAudienceWindow::mousePressEvent(QMouseEvent* event) {
  m_owner->HandleMouseButton(event->button());
  QWidget::mousePressEvent(event);
}

void CAudienceWindow::closeEvent(QCloseEvent* event) {
  // Closed from outside (the window manager): the owner closes it once this
  // event is over, and the show goes back to the main window.
  event->ignore();
  m_owner->AudienceClosed();
}

#include "view/audience_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/idle_cursor.h"
#include "view/zorvik3_view.h"

CAudienceWindow::CAudienceWindow(CZorvik3View* view) : QWidget(nullptr, Qt::Window), m_view(view) {
  setWindowTitle(QStringLiteral("zorvik3 - Publikum"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The program ends with its main window, whether this one is open or not.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  m_pointer = new IdleCursor(this);
}

void CAudienceWindow::ShowOn(QScreen* screen) {
  setScreen(screen);
  setGeometry(screen->geometry());
  showFullScreen();
  m_pointer->SetActive(true);
}

void CAudienceWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  m_view->PaintAudience(painter, event->rect());
}

void CAudienceWindow::resizeEvent(QResizeEvent*) {
  m_view->AudienceResized(size());
}

void CAudienceWindow::keyPressEvent(QKeyEvent* event) {
  if (!m_view->HandleShowKey(*event)) QWidget::keyPressEvent(event);
  m_view->RefreshRunMark();
}

void CAudienceWindow::keyReleaseEvent(QKeyEvent* event) {
  QWidget::keyReleaseEvent(event);
  m_view->RefreshRunMark();
}

void CAudienceWindow::mousePressEvent(QMouseEvent* event) {
  m_view->HandleMouseButton(event->button());
  QWidget::mousePressEvent(event);
}

void CAudienceWindow::closeEvent(QCloseEvent* event) {
  // Closed from outside (the window manager): the show goes back to the
  // main window once this event is over.
  event->ignore();
  QTimer::singleShot(0, m_view, [view = m_view] { view->CloseAudience(); });
}

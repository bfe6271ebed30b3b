/*
 * Shows one message at a time in a label laid over the window and hides it when a single-shot
 * timer runs out. Show and the filter for the window's resize events share Place for the geometry.
 */
#include "app/frame_notice.h"

#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <algorithm>

namespace {

constexpr int kShownMs = 10000;
constexpr int kMargin = 8;

}  // namespace

FrameNotice::FrameNotice(QWidget* window) : QLabel(window) {
  setObjectName(QStringLiteral("IDC_NOTICE"));
  // Never in the way of a click or a key meant for the show.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 190); color: white; padding: 6px;"));
  hide();
  m_hide.setSingleShot(true);
  connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
  // A child gets no event of its own when its parent is resized, so the label watches the window.
  window->installEventFilter(this);
}

// "<dir/a.jpg>\nError" becomes "a.jpg: Error". Without a closing bracket the text keeps its start.
QString FrameNotice::NoticeText(const std::string& text) {
  QString shown = QString::fromLocal8Bit(text.c_str());
  if (shown.startsWith(QLatin1Char('<'))) {
    const int end = shown.indexOf(QLatin1Char('>'));
    if (end > 0) shown.replace(0, end + 1, QFileInfo(shown.mid(1, end - 1)).fileName() + QLatin1Char(':'));
  }
  return shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

void FrameNotice::Show(const std::string& text) {
  setText(NoticeText(text));
  Place();
  show();
  raise();
  // Starting a running timer restarts it, so a second message gets its full time.
  m_hide.start(kShownMs);
}

void FrameNotice::Place() {
  // Over the bottom of the view, above the status bar when there is one.
  const auto* frame = qobject_cast<const QMainWindow*>(parentWidget());
  const QRect area = frame && frame->centralWidget() ? frame->centralWidget()->geometry() : parentWidget()->rect();
  adjustSize();
  const int w = std::min(width(), area.width() - 2 * kMargin);
  // QRect::bottom() is top + height - 1, hence the + 1.
  setGeometry(area.left() + kMargin, area.bottom() + 1 - height() - kMargin, w, height());
}

bool FrameNotice::eventFilter(QObject* watched, QEvent* event) {
  // A hidden notice is left alone, as Show places it anyway.
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) Place();
  return QLabel::eventFilter(watched, event);
}

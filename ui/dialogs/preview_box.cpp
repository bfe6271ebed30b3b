#include "dialogs/preview_box.h"

#include <QPainter>

PreviewBox::PreviewBox(Frame frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The box paints every pixel itself, so the dialog under it is not painted
  // again for it (the settings dialog draws its preview at every paint).
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

DrawSurface* PreviewBox::Surface() {
  m_surface.Resize(width(), height(), kDesktopColour);
  return &m_surface;
}

void PreviewBox::Drawn() {
  m_drawn = true;
  update();
}

void PreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_drawn && m_surface.Width() > 0 && m_surface.Height() > 0) {
    const QImage image(m_surface.Bits(), m_surface.Width(), m_surface.Height(), m_surface.Stride(),
                       QImage::Format_RGB888);
    painter.drawImage(0, 0, image);
  } else {
    painter.fillRect(rect(), palette().window());
  }
  if (!m_drawn || m_frame == Frame::kFrameOnTop) {
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

#include "dialogs/preview_box.h"

#include <QPainter>

#include "platform/device_pixels.h"

PreviewBox::PreviewBox(Frame frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The box paints every pixel itself, so the dialog under it is not painted
  // again for it (the settings dialog draws its preview at every paint).
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

DrawSurface* PreviewBox::Surface() {
  const QSize device = DeviceSize(*this);
  m_surface.Resize(device.width(), device.height(), kDesktopColour);
  return &m_surface;
}

void PreviewBox::Drawn() {
  m_drawn = true;
  update();
}

void PreviewBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_drawn && m_surface.Width() > 0 && m_surface.Height() > 0) {
    painter.drawImage(QPointF(0, 0), SurfaceImage(m_surface, Ratio()));
  } else {
    painter.fillRect(rect(), palette().window());
  }
  if (!m_drawn || m_frame == Frame::kFrameOnTop) {
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

/*
 * Converts rectangles between logical and device pixels and paints a DrawSurface through a QImage
 * laid over its memory. The conversions round edges, not widths, and return the input unchanged at
 * a ratio of 1.
 */
#include "platform/device_pixels.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "base/draw_surface.h"

QSize DeviceSize(const QWidget& widget) {
  const double ratio = widget.devicePixelRatioF();
  // Qt's backing store rounds the same way.
  return QSize(qRound(widget.width() * ratio), qRound(widget.height() * ratio));
}

QRect LogicalCover(const QRect& device, double ratio) {
  if (ratio == 1.0) return device;
  // Rounds outwards: x 3, width 4 at 1.5 spans 2 to 4.67 and becomes 2 to 5.
  const int left = static_cast<int>(std::floor(device.x() / ratio));
  const int top = static_cast<int>(std::floor(device.y() / ratio));
  const int right = static_cast<int>(std::ceil((device.x() + device.width()) / ratio));
  const int bottom = static_cast<int>(std::ceil((device.y() + device.height()) / ratio));
  return QRect(left, top, right - left, bottom - top);
}

QRect LogicalRect(const QRect& device, double ratio) {
  if (ratio == 1.0) return device;
  const int left = qRound(device.x() / ratio);
  const int top = qRound(device.y() / ratio);
  return QRect(left, top, qRound((device.x() + device.width()) / ratio) - left,
               qRound((device.y() + device.height()) / ratio) - top);
}

QRect DeviceRect(const QRect& logical, double ratio) {
  if (ratio == 1.0) return logical;
  // At 1.25, x 0 and x 2, both 2 wide, become 0 to 3 and 3 to 5: the widths differ, but no gap
  // opens.
  const int left = qRound(logical.x() * ratio);
  const int top = qRound(logical.y() * ratio);
  return QRect(left, top, qRound((logical.x() + logical.width()) * ratio) - left,
               qRound((logical.y() + logical.height()) * ratio) - top);
}

QImage SurfaceImage(const DrawSurface& s, double ratio) {
  // The image uses the surface's own memory, so the surface must outlive it and not be resized
  // meanwhile.
  QImage image(s.Bits(), s.Width(), s.Height(), s.Stride(), QImage::Format_RGB888);
  image.setDevicePixelRatio(ratio);
  return image;
}

void PaintSurfaceClip(QPainter& painter, const DrawSurface& surface, double ratio, const QRect& clip) {
  const QImage image = SurfaceImage(surface, ratio);
  if (ratio == 1.0) {
    painter.drawImage(clip, image, clip);
    return;
  }
  // The whole image at its own ratio is drawn pixel for pixel; the clip
  // keeps the blit to what needs painting.
  painter.save();
  // Intersecting keeps a clip the painter already has.
  painter.setClipRect(clip, Qt::IntersectClip);
  painter.drawImage(QPointF(0, 0), image);
  painter.restore();
}

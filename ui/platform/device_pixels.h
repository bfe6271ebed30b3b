// The show works in device pixels: a widget of 960x540 at a device-pixel
// ratio of 2 has a surface of 1920x1080, fitted and drawn 1:1, so a
// high-resolution screen shows all its detail. Paint and repaint
// rectangles stay in the widget's own (logical) pixels.
#pragma once

#include <QRect>
#include <QSize>

class QImage;
class QPainter;
class QWidget;
class DrawSurface;

// The widget's size in device pixels.
QSize DeviceSize(const QWidget& widget);
// The smallest logical rectangle that covers `device` at `ratio`.
QRect LogicalCover(const QRect& device, double ratio);
// `device` at `ratio`, rounded to whole logical pixels (for overlays laid
// out over a part of the surface).
QRect LogicalRect(const QRect& device, double ratio);
// `logical` at `ratio`, each edge rounded to the nearest device pixel, so
// rectangles that touch stay touching.
QRect DeviceRect(const QRect& logical, double ratio);
// The surface as an image of the widget's ratio (no copy).
QImage SurfaceImage(const DrawSurface& surface, double ratio);
// The surface 1:1 into the logical `clip`.
void PaintSurfaceClip(QPainter& painter, const DrawSurface& surface, double ratio, const QRect& clip);

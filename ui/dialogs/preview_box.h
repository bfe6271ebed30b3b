// A small preview area of a dialog: a 24-bit drawing surface the size of the
// control in device pixels, drawn into by the dialog and shown 1:1, so a
// high-resolution screen shows the preview sharp. The box takes no
// mouse input, so presses and moves over it reach the dialog beneath.
#pragma once

#include <QWidget>

#include "base/draw_surface.h"

class PreviewBox : public QWidget {
  Q_OBJECT

 public:
  // kFrameOnTop: the control's black frame is painted over the preview at
  // every paint. kFrameUntilDrawn: the frame shows only until the first draw.
  enum class Frame { kFrameOnTop, kFrameUntilDrawn };
  PreviewBox(Frame frame, QWidget* parent);

  // The surface, sized to the box in device pixels; call Drawn() after
  // drawing into it.
  DrawSurface* Surface();
  // Device pixels per logical pixel of the surface.
  double Ratio() const { return devicePixelRatioF(); }
  void Drawn();
  bool HasBeenDrawn() const { return m_drawn; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Frame m_frame;
  bool m_drawn = false;
  DrawSurface m_surface;
};

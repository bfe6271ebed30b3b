// What the audience window hands on: it shows what its owner paints, and
// every key and mouse button goes to the owner, so the presenter may work
// in either window.
#pragma once

#include <Qt>

class QKeyEvent;
class QPainter;
class QRect;
class QSize;

class IAudienceOwner {
 public:
  virtual ~IAudienceOwner() = default;
  // False for a key that is not the show's.
  virtual bool HandleShowKey(const QKeyEvent& event) = 0;
  virtual void HandleMouseButton(Qt::MouseButton button) = 0;
  virtual void RefreshRunMark() = 0;
  virtual void PaintAudience(QPainter& painter, const QRect& clip) = 0;
  virtual void AudienceResized(const QSize& size) = 0;
  // Closed from outside (the window manager): the window stays until its
  // owner closes it.
  virtual void AudienceClosed() = 0;
};

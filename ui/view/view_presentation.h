// What the view leaves to the presentation around it: what keys and mouse
// buttons mean, what its paint shows, and whether the show is held or shown
// in another window. Without one the view shows the surface as it is.
#pragma once

#include <Qt>

class QKeyEvent;
class QPainter;
class QPoint;
class QRect;
class QWidget;

class IViewPresentation {
 public:
  virtual ~IViewPresentation() = default;
  // False for a key that is not the show's.
  virtual bool HandleShowKey(const QKeyEvent& event) = 0;
  virtual void HandleMouseButton(Qt::MouseButton button) = 0;
  // After a key, a button or a tick: the run sign follows the automatic run.
  virtual void RefreshRunMark() = 0;
  // Paints the view's `clip`.
  virtual void PaintView(QPainter& painter, const QRect& clip) = 0;
  // The window the show is laid out for and presented in when it is not the
  // view (the audience screen); nullptr otherwise.
  virtual QWidget* ShowWindow() const = 0;
  // A black screen holds the show: no ticks, no reveals.
  virtual bool Blanked() const = 0;
  // The program is about to move the pointer to this global position.
  virtual void NoteWarp(const QPoint& global) = 0;
  // The pointer could not be parked: keep it off the picture some other way.
  virtual void PointerNotParked() = 0;
  // The room sees the show: fullscreen, or on the audience screen.
  virtual bool AudienceWatches() const { return false; }
};

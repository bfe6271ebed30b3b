// The audience screen: the show fullscreen on a second monitor (or in a
// window on the only one, to rehearse). It shows the show's surface as it is
// (the show is laid out for this window's size) and hands every key and mouse
// button to its owner, so the presenter may work in either window.
#pragma once

#include <QWidget>

class IAudienceOwner;
class IdleCursor;
class QScreen;

class CAudienceWindow : public QWidget {
 public:
  explicit CAudienceWindow(IAudienceOwner* owner);
  // Fullscreen over the whole of `screen`.
  void ShowOn(QScreen* screen);
  // An ordinary window of half the size of `screen`, to rehearse on one
  // monitor.
  void ShowWindowedOn(QScreen* screen);
  IdleCursor* Pointer() { return m_pointer; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  IAudienceOwner* m_owner;
  IdleCursor* m_pointer;
};

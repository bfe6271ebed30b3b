// A notice over the bottom edge of the main window that needs no click: it
// tells the presenter what went wrong while the room watches the show, and
// goes by itself after a while. It names a file by its name only.
#pragma once

#include <QLabel>
#include <QTimer>
#include <string>

class FrameNotice : public QLabel {
 public:
  explicit FrameNotice(QWidget* window);
  // `text` as the show words its messages ("<path>" and lines below it).
  void Show(const std::string& text);
  // One line, the "<path>" at its start cut to the file's name.
  static QString NoticeText(const std::string& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  QTimer m_hide;
};

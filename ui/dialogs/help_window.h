// The program's own window for the help text, for desktops where no text
// viewer answers: the text read-only, in a fixed-width font, scrollable.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

class CHelpWindow : public QDialog {
 public:
  explicit CHelpWindow(QWidget* parent = nullptr);
  // Reads the text file (UTF-8, or the locale's encoding where it is no
  // UTF-8); false when it cannot be read.
  bool Load(const std::string& path);
  QString Text() const;

 private:
  QPlainTextEdit* m_text;
};

// The program's own window for the help text, whatever the desktop offers:
// the text read-only in a fixed-width font, a search field, the window-wide
// keys as they are bound now, and a button that hands the plain file to the
// desktop's text viewer.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

class IPlatform;
class QLineEdit;
class QPlainTextEdit;

class CHelpWindow : public QDialog {
 public:
  // `platform` must outlive the window.
  explicit CHelpWindow(IPlatform* platform, QWidget* parent = nullptr);
  // Reads the text file (UTF-8, or the locale's encoding where it is no
  // UTF-8); false when it cannot be read.
  bool Load(const std::string& path);
  // Appends the keys with what they do, as pairs of key and command text.
  void AddKeys(const std::vector<std::pair<QString, QString>>& keys);
  QString Text() const;
  // Selects the next place where `text` stands, from the cursor on and then
  // from the start; false when it stands nowhere.
  bool Find(const QString& text);

 private:
  IPlatform* m_platform;
  std::string m_path;
  QLineEdit* m_find;
  QPlainTextEdit* m_text;
};

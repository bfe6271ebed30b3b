// The program's own window for the help text, whatever the desktop offers:
// the text read-only in a fixed-width font, a search field, the commands
// with the keys they are bound to now, and a button that hands the plain
// file to the desktop's text viewer.
#pragma once

#include <QDialog>
#include <string>

class IPlatform;
class QLineEdit;
class QPlainTextEdit;

// The help text beside the program in the language in force: hilfe.txt is
// German, hilfe-<code>.txt another language; German where that one is missing.
std::string HelpTextPath();

class CHelpWindow : public QDialog {
 public:
  // `platform` must outlive the window.
  explicit CHelpWindow(IPlatform* platform, QWidget* parent = nullptr);
  // Reads the text file (UTF-8, or the locale's encoding where it is no
  // UTF-8); false when it cannot be read.
  bool Load(const std::string& path);
  // Appends the commands with their keys in force, one line each.
  void AddKeys(const QString& list);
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

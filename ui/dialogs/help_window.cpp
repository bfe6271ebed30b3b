/*
 * Sets up a read-only, unwrapped text window in the constructor; Load then replaces its whole
 * content from a file, and Text returns what it holds.
 */
#include "dialogs/help_window.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "base/file_bytes.h"

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent), m_text(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("CHelpWindow"));
  setWindowTitle(QStringLiteral("Hilfe - zorvik3"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Closing deletes the window, so it must be created with new and not used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  m_text->setReadOnly(true);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00dfen"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
  layout->addWidget(buttons);
  resize(760, 600);
}

bool CHelpWindow::Load(const std::string& path) {
  std::string bytes;
  // A failed read leaves the text shown before untouched.
  if (ReadWholeFile(path, &bytes) != FileReadStatus::Ok) return false;
  const QByteArray raw = QByteArray::fromStdString(bytes);
  // Stateless makes a sequence cut off at the end of the file count as an error too.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(raw);
  // One invalid byte, such as a lone 0xFC, has the whole file decoded again in the locale's
  // encoding.
  if (utf8.hasError()) text = QString::fromLocal8Bit(raw);
  m_text->setPlainText(text);
  return true;
}

QString CHelpWindow::Text() const {
  return m_text->toPlainText();
}

/*
 * Shows a text file in a read-only view with a search field above it. Load fills the view and
 * remembers the path, which the open button passes to the platform; AddKeys then appends a section
 * to the text on show. Load replaces the whole text, so AddKeys has to come after it.
 */
#include "dialogs/help_window.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "base/file_bytes.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "settings/program_paths.h"

std::string HelpTextPath() {
  return LanguageProgramPath("hilfe", "txt");
}

CHelpWindow::CHelpWindow(IPlatform* platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_find(new QLineEdit(this)), m_text(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("CHelpWindow"));
  setWindowTitle(QTr("dlg.help.title"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The window deletes itself when closed, so it must be created with new, and a pointer to it is
  // no longer valid after that.
  setAttribute(Qt::WA_DeleteOnClose);
  m_text->setReadOnly(true);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);

  m_find->setObjectName(QStringLiteral("IDC_HELP_FIND"));
  m_find->setClearButtonEnabled(true);
  auto* findLabel = new QLabel(QTr("dlg.help.find"), this);
  findLabel->setBuddy(m_find);
  auto* findNext = new QPushButton(QTr("dlg.help.find_next"), this);
  // Push buttons in a QDialog are auto-default, so Enter in the search field would press one of
  // them besides emitting returnPressed. It is turned off for every button here.
  findNext->setAutoDefault(false);
  // Typing searches from the start, Enter and the button go on from the last find.
  connect(m_find, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Going on from the cursor would skip the current match: with "he" selected, typing "hel"
    // would search only behind it.
    m_text->moveCursor(QTextCursor::Start);
    Find(text);
  });
  connect(m_find, &QLineEdit::returnPressed, this, [this] { Find(m_find->text()); });
  connect(findNext, &QPushButton::clicked, this, [this] { Find(m_find->text()); });
  auto* findRow = new QHBoxLayout;
  findRow->addWidget(findLabel);
  findRow->addWidget(m_find, 1);
  findRow->addWidget(findNext);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QTr("dlg.help.close"));
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  QPushButton* plain = buttons->addButton(QTr("dlg.help.open_file"), QDialogButtonBox::ActionRole);
  plain->setObjectName(QStringLiteral("IDC_HELP_OPEN_FILE"));
  plain->setAutoDefault(false);
  connect(plain, &QPushButton::clicked, this, [this] {
    // The path is empty until a Load has succeeded; until then the button does nothing.
    if (!m_path.empty()) m_platform->OpenTextViewer(m_path);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(findRow);
  layout->addWidget(m_text);
  layout->addWidget(buttons);
  resize(760, 600);
  m_find->setFocus();
}

bool CHelpWindow::Load(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, &bytes) != FileReadStatus::Ok) return false;
  m_path = path;
  const QByteArray raw = QByteArray::fromStdString(bytes);
  // Stateless makes a sequence cut off at the end of the data count as an error, instead of being
  // held back for a next call. Any error means the raw bytes are decoded again from the start in
  // the locale's encoding.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(raw);
  if (utf8.hasError()) text = QString::fromLocal8Bit(raw);
  m_text->setPlainText(text);
  return true;
}

void CHelpWindow::AddKeys(const QString& list) {
  if (list.isEmpty()) return;
  // The heading underlined as the help file's own headings are.
  const QString heading = QTr("dlg.help.keys_heading");
  const QString section = QStringLiteral("\n\n") + heading + QLatin1Char('\n') +
                          QString(heading.size(), QLatin1Char('-')) + QLatin1Char('\n') + list;
  // Trailing newlines go first, so exactly one blank line precedes the heading however the file
  // ends.
  QString text = m_text->toPlainText();
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  m_text->setPlainText(text + section);
}

QString CHelpWindow::Text() const {
  return m_text->toPlainText();
}

// A match stays selected, so the next call goes on behind it. Without find flags Qt ignores case.
// If the second search fails too, the cursor is left at the start.
bool CHelpWindow::Find(const QString& text) {
  if (text.isEmpty()) return false;
  if (m_text->find(text)) return true;
  m_text->moveCursor(QTextCursor::Start);
  return m_text->find(text);
}

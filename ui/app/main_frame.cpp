#include "app/main_frame.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "app/frame_notice.h"
#include "commands/key_bindings.h"
#include "platform/lock_keys.h"
#include "platform/qt_text.h"
#include "platform/window_system.h"
#include "view/show_presentation.h"
#include "view/zorvik3_view.h"

namespace {

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

CMainFrame::CMainFrame(CommandRouter* router, RecentFileList* recent, const KeyBindings* keys, QWidget* parent)
    : QMainWindow(parent), m_router(router), m_recent(recent), m_keys(keys) {
  BuildMenus();
  BuildAccelerators();
  BuildStatusBar();
  m_notice = new FrameNotice(this);
  SetDocumentTitle(UntitledTitle());
}

// setCentralWidget() gives the frame ownership of the view.
void CMainFrame::SetView(CZorvik3View* view) {
  setCentralWidget(view);
  view->SetFrame(this);
  view->setFocus();
}

void CMainFrame::SetPresentation(ShowPresentation* presentation) {
  m_presentation = presentation;
  presentation->SetFrame(this);
}

QAction* CMainFrame::MakeAction(const std::string& text, int id) {
  auto* action = new QAction(QString::fromStdString(text), this);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] {
    m_router->Run(id);
    // A check mark follows what the command did, not the click.
    UpdateCommandStates();
  });
  connect(action, &QAction::hovered, this,
          [this, id] { m_message->setText(QString::fromStdString(CommandPrompt(id))); });
  m_actions.push_back(action);
  return action;
}

void CMainFrame::BuildMenus() {
  QMenu* menu = nullptr;
  std::string menuName;
  for (const MenuPlace& item : MenuLayout(*m_keys)) {
    if (!menu || menuName != item.menu) {
      menuName = item.menu;
      menu = menuBar()->addMenu(Text(item.menu.c_str()));
      connect(menu, &QMenu::aboutToHide, this, [this] { m_message->setText(QTr("app.ready")); });
      connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
      if (item.id == ID_PICTURES_LOAD) m_fileMenu = menu;
    }
    if (item.id == 0) {
      QAction* sep = menu->addSeparator();
      if (menu == m_fileMenu && !m_recentAnchor) m_recentAnchor = sep;
      continue;
    }
    if (item.id == ID_FILE_MRU_FILE1) continue;  // filled by FillRecentEntries
    menu->addAction(MakeAction(item.text, item.id));
  }
  FillRecentEntries();
}

void CMainFrame::BuildAccelerators() {
  for (const Accelerator& accelerator : Accelerators(*m_keys)) {
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence(QString::fromStdString(accelerator.keys)));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setData(accelerator.id);
    const int id = accelerator.id;
    connect(action, &QAction::triggered, this, [this, id] { m_router->Run(id); });
    addAction(action);
    m_actions.push_back(action);
  }
}

void CMainFrame::BuildStatusBar() {
  m_message = new QLabel(QTr("app.ready"));
  m_caps = new QLabel;
  m_num = new QLabel;
  m_scroll = new QLabel;
  m_phones = new QLabel;
  m_phones->hide();
  statusBar()->addWidget(m_message, 1);
  statusBar()->addPermanentWidget(m_phones);
  // Wide enough for any of the three, so a pane does not jump when its key
  // goes on.
  int paneWidth = m_caps->fontMetrics().horizontalAdvance(QStringLiteral("NUMM"));
  for (const char* id : {"app.lock.caps", "app.lock.num", "app.lock.scroll"})
    paneWidth = std::max(paneWidth, m_caps->fontMetrics().horizontalAdvance(QTr(id)));
  for (QLabel* pane : {m_caps, m_num, m_scroll}) {
    pane->setMinimumWidth(paneWidth);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addPermanentWidget(pane);
  }
  UpdateLockPanes();
}

void CMainFrame::SetPhonePane(const std::string& text) {
  m_phones->setText(Text(text.c_str()));
  m_phones->setVisible(!text.empty());
}

void CMainFrame::UpdateLockPanes() {
  const LockKeyState locks = ReadLockKeys();
  m_caps->setText(locks.caps ? QTr("app.lock.caps") : QString());
  m_num->setText(locks.num ? QTr("app.lock.num") : QString());
  m_scroll->setText(locks.scroll ? QTr("app.lock.scroll") : QString());
}

void CMainFrame::changeEvent(QEvent* event) {
  // Back to normal from the maximised state that followed fullscreen: to the
  // rectangle it had before, not the one fullscreen left in Qt's books.
  if (event->type() == QEvent::WindowStateChange && m_keepRestoreRect && !m_fullScreen &&
      windowState() == Qt::WindowNoState) {
    // From here on RestoreRect() reports Qt's own normal geometry again.
    m_keepRestoreRect = false;
    setGeometry(m_restoreRect);
  }
  QMainWindow::changeEvent(event);
}

bool CMainFrame::event(QEvent* event) {
  // The locks may have been switched while another window had the keyboard, so activation reads
  // them as well.
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::WindowActivate) UpdateLockPanes();
  return QMainWindow::event(event);
}

void CMainFrame::FillRecentEntries() {
  for (QAction* a : m_recentActions) {
    m_fileMenu->removeAction(a);
    m_actions.erase(std::remove(m_actions.begin(), m_actions.end(), a), m_actions.end());
    a->deleteLater();
  }
  m_recentActions.clear();
  QAction* before = nullptr;
  const QList<QAction*> items = m_fileMenu->actions();
  const int anchor = items.indexOf(m_recentAnchor);
  if (anchor >= 0 && anchor + 1 < items.size()) before = items[anchor + 1];
  if (m_recent->Entries().empty()) {
    QAction* placeholder = MakeAction(CommandText(ID_FILE_MRU_FILE1), ID_FILE_MRU_FILE1);
    placeholder->setEnabled(false);
    m_fileMenu->insertAction(before, placeholder);
    m_recentActions.push_back(placeholder);
    return;
  }
  for (size_t i = 0; i < m_recent->Entries().size(); ++i) {
    const std::string path = m_recent->Entries()[i];
    // "&&" shows one "&" of the path instead of marking the next letter.
    QString shown = QFile::decodeName(path.c_str());
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString label = QStringLiteral("&%1 %2").arg(i + 1).arg(shown);
    auto* action = new QAction(label, this);
    const int id = ID_FILE_MRU_FILE1 + static_cast<int>(i);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, path] {
      if (onOpenRecent) onOpenRecent(path);
    });
    connect(action, &QAction::hovered, this,
            [this, id] { m_message->setText(QString::fromStdString(CommandPrompt(id))); });
    m_fileMenu->insertAction(before, action);
    m_recentActions.push_back(action);
    m_actions.push_back(action);
  }
}

void CMainFrame::RefreshMenus() {
  UpdateCommandStates();
  FillRecentEntries();
}

void CMainFrame::UpdateCommandStates() {
  for (QAction* a : m_actions) {
    const int id = a->data().toInt();
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) continue;
    a->setEnabled(m_router->IsEnabled(id));
    if (m_router->IsCheckable(id)) {
      a->setCheckable(true);
      // setChecked() does not emit triggered, so bringing the mark up to date does not run the
      // command again.
      a->setChecked(m_router->IsChecked(id));
    }
  }
}

void CMainFrame::SetFullScreen(bool on) {
  if (on == m_fullScreen) return;
  m_fullScreen = on;
  menuBar()->setVisible(!on);
  statusBar()->setVisible(!on);
  if (!ProgramPlacesWindows())
    AskFullScreenState(on);
  else if (on)
    PlaceFullScreen();
  else
    PlaceAfterFullScreen();
  if (m_presentation) m_presentation->SetFullScreenLook(on);
  UpdateCommandStates();
}

void CMainFrame::AskFullScreenState(bool on) {
  // Fullscreen goes on over the state the window has and comes off it
  // alone: the compositor then brings back the maximised or normal window
  // it had. (Leaving fullscreen and maximising in one step gets a
  // maximised state without a size from weston, and any size the window
  // then takes ends the connection.)
  if (on) m_wasMaximized = isMaximized();
  setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
}

void CMainFrame::PlaceFullScreen() {
  m_wasMaximized = isMaximized();
  if (!m_keepRestoreRect) m_restoreRect = normalGeometry().isValid() ? normalGeometry() : geometry();
  m_keepRestoreRect = true;
  showFullScreen();
  // A bare X server has nobody to honour the fullscreen state: the window
  // covers its screen by its own geometry (a window manager does the same).
  if (QScreen* s = screen()) setGeometry(s->geometry());
}

void CMainFrame::PlaceAfterFullScreen() {
  if (m_wasMaximized) {
    showMaximized();
  } else {
    showNormal();
    setGeometry(m_restoreRect);
    m_keepRestoreRect = false;
  }
}

// The first match wins. Menus are built before accelerators, so a command with both gives its menu
// action; null means no action has the id.
QAction* CMainFrame::Action(int id) const {
  for (QAction* a : m_actions)
    if (a->data().toInt() == id) return a;
  return nullptr;
}

void CMainFrame::ShowNotice(const std::string& text) {
  SetMessageText(text);
  m_notice->Show(text);
}

QString CMainFrame::NoticeText() const {
  return m_notice->isVisible() ? m_notice->text() : QString();
}

QString CMainFrame::MessageText() const {
  return m_message->text();
}

std::string UntitledTitle() {
  return Tr("app.untitled");
}

void CMainFrame::SetDocumentTitle(const std::string& title) {
  m_documentTitle = title;
  // Titles come in the local 8-bit encoding, unlike the UTF-8 texts of the command table.
  setWindowTitle(QStringLiteral("zorvik3 - ") + QString::fromLocal8Bit(title.c_str()));
}

void CMainFrame::AddToRecentFileList(const std::string& path) {
  m_recent->Add(path);
  FillRecentEntries();
  if (onRecentChanged) onRecentChanged();
}

void CMainFrame::SetMessageText(const std::string& text) {
  // The pane shows one line, whatever line breaks the text holds (the pause
  // text ends in one): a second line would make the bar taller and the view
  // smaller.
  m_message->setText(QString::fromLocal8Bit(text.c_str()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

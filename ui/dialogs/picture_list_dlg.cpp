#include "dialogs/picture_list_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "dialogs/dialog_controls.h"
#include "dialogs/preview_box.h"
#include "imaging/rgb_image.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace {

// The lists' widths at the smallest size, in dialog units; growing keeps their ratio.
constexpr int kPathListWidth = 184, kCommentListWidth = 208;

// Guards the dialog's own changes of lists and edits against their signals.
class SyncGuard {
 public:
  explicit SyncGuard(int* depth) : m_depth(depth) { ++*m_depth; }
  ~SyncGuard() { --*m_depth; }

 private:
  int* m_depth;
};

using K = ControlKind;
// Created in this order, which is also the tab order; this is the layout at
// the smallest size.
constexpr ControlRow kControls[] = {
    {K::kButton, "IDOK", "dlg.list.done", 272, 210, 62, 14, kDefaultButton},
    {K::kList, "IDC_COMMENT_LIST", nullptr, 192, 38, kCommentListWidth, 166, kNoFlags},
    {K::kList, "IDC_PATH_LIST", nullptr, 7, 38, kPathListWidth, 166, kNoFlags},
    {K::kButton, "IDC_MOVE_UP", "dlg.list.move_up", 403, 78, 91, 14, kNoFlags},
    {K::kButton, "IDC_MOVE_DOWN", "dlg.list.move_down", 403, 94, 91, 14, kNoFlags},
    {K::kEdit, "IDC_PATH_EDIT", nullptr, 7, 16, 183, 14, kDisabled},
    {K::kButton, "IDC_ADD_PICTURES", "dlg.list.add", 403, 62, 91, 14, kNoFlags},
    {K::kEdit, "IDC_COMMENT_EDIT", nullptr, 192, 16, 208, 14, kNoFlags},
    {K::kButton, "IDC_APPLY", "dlg.list.apply", 427, 42, 50, 14, kHidden},
    {K::kButton, "IDC_LOAD_LIST", "dlg.list.load", 7, 210, 62, 14, kNoFlags},
    {K::kButton, "IDC_SAVE_LIST", "dlg.list.save", 73, 210, 62, 14, kNoFlags},
    {K::kLabel, nullptr, "dlg.list.file", 7, 7, 18, 8, kNoFlags},
    {K::kLabel, "IDC_COMMENT_LABEL", "dlg.list.comment", 193, 7, 82, 8, kNoFlags},
    {K::kButton, "IDC_REMOVE_PICTURE", "dlg.list.remove", 403, 110, 91, 14, kNoFlags},
    {K::kPreview, "IDC_PICTURE_PREVIEW", nullptr, 405, 144, 89, 60, kFrameUntilDrawn},
    {K::kCheckBox, "IDC_SHOW_PREVIEW", "dlg.list.show_preview", 405, 131, 89, 10, kNoFlags},
    {K::kLabel, "IDC_ICON", nullptr, 459, 15, 20, 20, kNoFlags},  // the program's icon
    {K::kLabel, "IDC_SELECTION_HINT", "dlg.list.selection_hint", 369, 212, 125, 8, kNoFlags},
    {K::kButton, "IDC_NEW_LIST", "dlg.list.new", 139, 210, 50, 14, kNoFlags},
};

// Strings of the lists are bytes; the lists show them decoded.
QString PathText(const std::string& path) {
  return QFile::decodeName(path.c_str());
}
QString CommentText(const std::string& comment) {
  return QString::fromLocal8Bit(comment.c_str());
}

void SetItem(QListWidgetItem* item, const std::string& bytes, bool isPath) {
  item->setText(isPath ? PathText(bytes) : CommentText(bytes));
  item->setData(Qt::UserRole, QByteArray::fromStdString(bytes));
}

QListWidgetItem* MakeItem(const std::string& bytes, bool isPath) {
  auto* item = new QListWidgetItem;
  SetItem(item, bytes, isPath);
  return item;
}

std::string ItemBytes(const QListWidget* list, int row) {
  const QListWidgetItem* item = list->item(row);
  return item ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

FileDialogSetup ListFileDialog(const std::string& proposedName) {
  FileDialogSetup lists;
  lists.filter = kListFilter;
  lists.defaultExt = "zvl";
  lists.proposedName = proposedName;
  return lists;
}

int SelectedRow(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

bool HasLineEnd(const QString& text) {
  return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// CR and LF never occur inside a longer UTF-8 sequence.
QString FlattenLineEnds(const QString& text) {
  return QString::fromStdString(::FlattenLineEnds(text.toStdString()));
}

}  // namespace

CPictureListDlg::CPictureListDlg(IPlatform* platform, QWidget* parent, const DecodeOptions& pictures)
    : QDialog(parent),
      m_pPreviewImage(std::make_unique<CRgbImage>()),
      m_platform(platform),
      m_pictureOptions(pictures),
      m_pPreviewSource(std::make_unique<CRgbImage>()),
      m_pPreviewSharp(std::make_unique<CRgbImage>()) {
  m_strListPath = Tr("dlg.list.default_name");
  CreateControls();
  OnInitDialog();
}

CPictureListDlg::~CPictureListDlg() = default;

ControlTable CPictureListDlg::Layout() {
  return MakeControlTable(kControls);
}

void CPictureListDlg::CreateControls() {
  const DialogUnits du = SetUpDialog(this, "dlg.list.title");
  // Moves arrive with the button up too: a drag whose release went elsewhere goes on.
  setMouseTracking(true);
  // The table is the smallest size; a larger dialog gives the room to the
  // lists and the preview (see AnchorControls).
  setMinimumSize(du.X(501), du.Y(231));
  resize(minimumSize());
  BuildControls(this, Layout());
  m_listComments = NamedControl<QListWidget>(this, "IDC_COMMENT_LIST");
  m_listPaths = NamedControl<QListWidget>(this, "IDC_PATH_LIST");
  m_editPath = NamedControl<QLineEdit>(this, "IDC_PATH_EDIT");
  m_editComment = NamedControl<QLineEdit>(this, "IDC_COMMENT_EDIT");
  m_checkPreview = NamedControl<QCheckBox>(this, "IDC_SHOW_PREVIEW");
  m_preview = NamedControl<PreviewBox>(this, "IDC_PICTURE_PREVIEW");
  NamedControl<QLabel>(this, "IDC_ICON")->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  ConnectControls();
  AnchorControls();
}

void CPictureListDlg::ConnectControls() {
  static const struct {
    const char* name;
    void (CPictureListDlg::*run)();
  } buttons[] = {
      {"IDOK", &CPictureListDlg::accept},
      {"IDC_ADD_PICTURES", &CPictureListDlg::OnAddPictures},
      {"IDC_APPLY", &CPictureListDlg::ApplyEdits},
      {"IDC_MOVE_UP", &CPictureListDlg::OnMoveUp},
      {"IDC_MOVE_DOWN", &CPictureListDlg::OnMoveDown},
      {"IDC_LOAD_LIST", &CPictureListDlg::OnLoadList},
      {"IDC_REMOVE_PICTURE", &CPictureListDlg::OnRemovePicture},
      {"IDC_NEW_LIST", &CPictureListDlg::OnNewList},
  };
  for (const auto& button : buttons)
    connect(NamedControl<QPushButton>(this, button.name), &QPushButton::clicked, this, button.run);
  connect(NamedControl<QPushButton>(this, "IDC_SAVE_LIST"), &QPushButton::clicked, this, [this] { OnSaveList(); });
  connect(m_listPaths, &QListWidget::itemSelectionChanged, this, [this] { OnListSelectionChanged(m_listPaths); });
  connect(m_listComments, &QListWidget::itemSelectionChanged, this, [this] { OnListSelectionChanged(m_listComments); });
  // Every change of the comment's text is stored at once, keystroke by keystroke.
  m_editComment->installEventFilter(this);
  connect(m_editComment, &QLineEdit::textChanged, this, [this] {
    if (m_syncing != 0) return;
    FlattenCommentEdit();
    ApplyEdits();
  });
}

void CPictureListDlg::AnchorControls() {
  struct Row {
    const char* name;
    Edge left, right, top, bottom;
  };
  using E = Edge;
  // The lists grow down and share the extra width; the right column widens
  // with the preview, which also takes the extra height; buttons and texts
  // keep their size at their edges.
  static const Row rows[] = {
      {"IDC_PATH_EDIT", E::kStays, E::kPathList, E::kStays, E::kStays},
      {"IDC_PATH_LIST", E::kStays, E::kPathList, E::kStays, E::kDialog},
      {"IDC_COMMENT_LABEL", E::kPathList, E::kPathList, E::kStays, E::kStays},
      {"IDC_COMMENT_EDIT", E::kPathList, E::kLists, E::kStays, E::kStays},
      {"IDC_COMMENT_LIST", E::kPathList, E::kLists, E::kStays, E::kDialog},
      {"IDC_ICON", E::kDialog, E::kDialog, E::kStays, E::kStays},
      {"IDC_APPLY", E::kDialog, E::kDialog, E::kStays, E::kStays},
      {"IDC_ADD_PICTURES", E::kDialog, E::kDialog, E::kStays, E::kStays},
      {"IDC_MOVE_UP", E::kDialog, E::kDialog, E::kStays, E::kStays},
      {"IDC_MOVE_DOWN", E::kDialog, E::kDialog, E::kStays, E::kStays},
      {"IDC_REMOVE_PICTURE", E::kDialog, E::kDialog, E::kStays, E::kStays},
      {"IDC_SHOW_PREVIEW", E::kLists, E::kDialog, E::kStays, E::kStays},
      {"IDC_PICTURE_PREVIEW", E::kLists, E::kDialog, E::kStays, E::kDialog},
      {"IDC_SELECTION_HINT", E::kDialog, E::kDialog, E::kDialog, E::kDialog},
      {"IDOK", E::kStays, E::kStays, E::kDialog, E::kDialog},
      {"IDC_LOAD_LIST", E::kStays, E::kStays, E::kDialog, E::kDialog},
      {"IDC_SAVE_LIST", E::kStays, E::kStays, E::kDialog, E::kDialog},
      {"IDC_NEW_LIST", E::kStays, E::kStays, E::kDialog, E::kDialog},
  };
  for (const Row& row : rows) {
    QWidget* widget = findChild<QWidget*>(QLatin1String(row.name));
    m_layout.push_back({widget, widget->geometry(), row.left, row.right, row.top, row.bottom});
  }
}

int CPictureListDlg::Shift(Edge edge, int extra) {
  // Half the extra width goes to the right column, the rest to the lists.
  const int lists = extra - extra / 2;
  switch (edge) {
    case Edge::kStays:
      return 0;
    case Edge::kPathList:
      return lists * kPathListWidth / (kPathListWidth + kCommentListWidth);
    case Edge::kLists:
      return lists;
    case Edge::kDialog:
      return extra;
  }
  return 0;
}

void CPictureListDlg::LayoutControls() {
  const int dx = std::max(0, width() - minimumWidth()), dy = std::max(0, height() - minimumHeight());
  for (const Placement& p : m_layout)
    p.widget->setGeometry(
        p.smallest.adjusted(Shift(p.left, dx), Shift(p.top, dy), Shift(p.right, dx), Shift(p.bottom, dy)));
  if (m_preview->width() != m_nPreviewWidth || m_preview->height() != m_nPreviewHeight) OnPreviewResized();
}

void CPictureListDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutControls();
}

void CPictureListDlg::OnInitDialog() {
  m_checkPreview->setChecked(true);
  m_nPreviewWidth = m_preview->width();
  m_nPreviewHeight = m_preview->height();
}

// ---- Entries ----

int CPictureListDlg::EntryCount() const {
  return m_listPaths->count();
}

int CPictureListDlg::SelectedIndex() const {
  return SelectedRow(m_listPaths);
}

std::string CPictureListDlg::EntryPath(int index) const {
  return ItemBytes(m_listPaths, index);
}

std::string CPictureListDlg::EntryComment(int index) const {
  return ItemBytes(m_listComments, index);
}

RegionRecord CPictureListDlg::Record(const std::string& path) const {
  const auto it = m_records.find(path);
  return it == m_records.end() ? RegionRecord{} : it->second;
}

void CPictureListDlg::SetSelection(int index) {
  const SyncGuard guard(&m_syncing);
  for (QListWidget* list : {m_listPaths, m_listComments}) {
    // An index beyond the list leaves it without a selection.
    if (index >= 0 && index < list->count()) {
      list->setCurrentRow(index);
    } else {
      list->clearSelection();
      list->setCurrentRow(-1);
    }
  }
}

void CPictureListDlg::AppendEntry(const std::string& path, const std::string& comment) {
  const SyncGuard guard(&m_syncing);
  m_listPaths->addItem(MakeItem(path, true));
  m_listComments->addItem(MakeItem(comment, false));
}

void CPictureListDlg::MoveEntry(int from, int to) {
  const std::string path = EntryPath(from), comment = EntryComment(from);
  {
    const SyncGuard guard(&m_syncing);
    delete m_listPaths->takeItem(from);
    delete m_listComments->takeItem(from);
    m_listPaths->insertItem(to, MakeItem(path, true));
    m_listComments->insertItem(to, MakeItem(comment, false));
    MarkIfBroken(m_listPaths->item(to));
  }
  SetSelection(to);
}

void CPictureListDlg::ClearLists() {
  const SyncGuard guard(&m_syncing);
  m_listPaths->clear();
  m_listComments->clear();
}

void CPictureListDlg::OnListSelectionChanged(QListWidget* list) {
  if (m_syncing != 0) return;
  const int row = SelectedRow(list);
  // A list box keeps its one selection: a click that would clear it (Ctrl
  // with the selected entry) puts it back.
  if (row < 0) {
    SetSelection(list->currentRow());
    return;
  }
  SelectEntry(row);
}

void CPictureListDlg::SelectEntry(int index) {
  if (index < 0) return;
  SetSelection(index);
  const bool exists = index < EntryCount();
  m_pathEditBytes = exists ? EntryPath(index) : std::string();
  m_commentEditBytes = exists ? EntryComment(index) : std::string();
  {
    const SyncGuard guard(&m_syncing);
    m_editPath->setText(PathText(m_pathEditBytes));
    m_editComment->setText(CommentText(m_commentEditBytes));
  }
  ApplyEdits();
  DrawPreview(m_pathEditBytes);
}

void CPictureListDlg::FlattenCommentEdit() {
  const QString text = m_editComment->text();
  if (!HasLineEnd(text)) return;
  // A comment is one line of the list file: a typed or pasted line break
  // becomes a blank in the edit itself, the cursor stays after the insert.
  const int cursor = FlattenLineEnds(text.left(m_editComment->cursorPosition())).size();
  const SyncGuard guard(&m_syncing);
  m_editComment->setText(FlattenLineEnds(text));
  m_editComment->setCursorPosition(cursor);
}

std::string CPictureListDlg::CommentEditBytes() const {
  // Unchanged text keeps its bytes, also those the locale cannot decode.
  const QString text = m_editComment->text();
  if (text == CommentText(m_commentEditBytes)) return m_commentEditBytes;
  return FlattenLineEnds(text.toLocal8Bit().toStdString());
}

void CPictureListDlg::ApplyEdits() {
  const int s = SelectedIndex();
  if (s < 0) return;
  // The path edit cannot be edited: it always holds the selected entry's path.
  m_commentEditBytes = CommentEditBytes();
  // Selecting an entry stores its own texts again, which is no change.
  if (m_commentEditBytes != EntryComment(s) || m_pathEditBytes != EntryPath(s)) m_bModified = true;
  {
    const SyncGuard guard(&m_syncing);
    SetItem(m_listPaths->item(s), m_pathEditBytes, true);
    SetItem(m_listComments->item(s), m_commentEditBytes, false);
  }
  SetSelection(s);
}

void CPictureListDlg::OnAddPictures() {
  FileDialogSetup pictures;
  pictures.filter = kPictureFilter;
  std::vector<std::string> files;
  if (m_platform->OpenFileNames(this, pictures, &files)) {
    RefuseLineEnds(&files);
    // A picture that does not load is found now, not in front of the class.
    std::vector<std::string> broken;
    for (const std::string& file : files) {
      CRgbImage probe;
      if (probe.Load(file, m_pictureOptions) == kImageOk) {
        m_brokenPaths.erase(file);
      } else {
        m_brokenPaths.insert(file);
        if (std::find(broken.begin(), broken.end(), file) == broken.end()) broken.push_back(file);
      }
    }
    for (const std::string& file : files) {
      AppendEntry(file, std::string());
      m_records[file] = RegionRecord{};
    }
    if (!files.empty()) m_bModified = true;
    for (int i = 0; i < EntryCount(); ++i) MarkIfBroken(m_listPaths->item(i));
    if (!broken.empty()) m_platform->MessageBox(this, PicturesNotLoadedMessage(broken), MsgIcon::Error, MsgButtons::Ok);
  }
  // Also after a cancel: the first entry, not the first one added.
  SelectEntry(0);
}

bool CPictureListDlg::EntryBroken(int index) const {
  return m_brokenPaths.count(EntryPath(index)) != 0;
}

void CPictureListDlg::MarkIfBroken(QListWidgetItem* item) const {
  if (!item) return;
  const bool broken = m_brokenPaths.count(item->data(Qt::UserRole).toByteArray().toStdString()) != 0;
  item->setIcon(broken ? style()->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
  item->setToolTip(broken ? QTr("dlg.list.cannot_load") : QString());
  if (broken)
    item->setForeground(Qt::red);
  else
    item->setData(Qt::ForegroundRole, QVariant());
}

void CPictureListDlg::RefuseLineEnds(std::vector<std::string>* files) {
  // A path is one line of the list file: a line break would split its entry.
  std::vector<std::string> kept;
  for (const std::string& file : *files) {
    if (HasLineEnd(file))
      m_platform->MessageBox(this, FileMessage(file, kMsgNameWithLineEnd), MsgIcon::Error, MsgButtons::Ok);
    else
      kept.push_back(file);
  }
  files->swap(kept);
}

void CPictureListDlg::OnMoveUp() {
  const int s = SelectedIndex();
  if (s < 1) return;
  MoveEntry(s, s - 1);
  m_bModified = true;
}

void CPictureListDlg::OnMoveDown() {
  const int s = SelectedIndex();
  if (s < 0 || s >= EntryCount() - 1) return;
  MoveEntry(s, s + 1);
  m_bModified = true;
}

void CPictureListDlg::OnRemovePicture() {
  int s = SelectedIndex();
  if (s < 0) return;
  {
    const SyncGuard guard(&m_syncing);
    delete m_listPaths->takeItem(s);
    delete m_listComments->takeItem(s);
  }
  SetSelection(-1);
  if (s == EntryCount()) --s;
  // With the list empty nothing is selected, and the edits keep the removed entry.
  SelectEntry(s);
  m_bModified = true;
}

// ---- Files ----

std::string CPictureListDlg::ProposedListName() const {
  // Until a list is loaded or saved here, the dialogs open where the last one lay.
  if (m_strStartFolder.empty() || m_strListPath.find('/') != std::string::npos) return m_strListPath;
  return m_strStartFolder + "/" + m_strListPath;
}

bool CPictureListDlg::SavePrompt() {
  if (!m_bModified) return true;
  switch (m_platform->MessageBox(this, Tr("dlg.list.save_changes"), MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgResult::Yes:
      // A cancelled or failed save keeps the entries: the asking operation stops.
      return OnSaveList();
    case MsgResult::No:
      return true;
    default:
      return false;
  }
}

void CPictureListDlg::OnLoadList() {
  if (!SavePrompt()) return;
  std::string file;
  if (!m_platform->OpenFileName(this, ListFileDialog(ProposedListName()), &file)) return;
  std::vector<ListEntry> entries;
  const ListReadStatus status = ReadPictureList(file, &entries);
  if (status == ListReadStatus::CannotOpen) {
    m_platform->MessageBox(this, FileMessage(file, kMsgCannotOpen), MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  ClearLists();
  // The old entries are gone, asked for or not: nothing is left to save.
  m_bModified = false;
  if (status == ListReadStatus::NotAList) {
    m_platform->MessageBox(this, FileMessage(file, kMsgNotAList), MsgIcon::Error, MsgButtons::Ok);
    return;
  }
  m_strListPath = file;
  m_strEntryBase = file;
  for (const ListEntry& entry : entries) {
    RegionRecord record;
    std::string comment;
    ParseManagerInfo(entry.infoLine, m_nPreviewWidth, m_nPreviewHeight, &record, &comment);
    AppendEntry(entry.path, comment);
    // A later entry with the same path wins.
    m_records[entry.path] = record;
  }
  SelectEntry(0);
}

bool CPictureListDlg::OnSaveList() {
  std::string file;
  return m_platform->SaveFileName(this, ListFileDialog(ProposedListName()), &file) && WriteList(file);
}

bool CPictureListDlg::WriteList(const std::string& file) {
  std::vector<ManagerListEntry> entries;
  // The entries keep their paths; the file names pictures beside it relative
  // to itself, and relative entries of a list from elsewhere as they are found.
  for (int i = 0; i < EntryCount(); ++i)
    entries.push_back(
        {Record(EntryPath(i)), EntryComment(i), PathForList(file, EntryForList(m_strEntryBase, file, EntryPath(i)))});
  std::string offending;
  const ListWriteStatus status = WriteManagerList(file, entries, &offending);
  if (status == ListWriteStatus::LineEnd) {
    // Named as the manager shows it.
    for (int i = 0; i < EntryCount(); ++i)
      if (entries[i].path == offending) offending = EntryPath(i);
    m_platform->MessageBox(this, FileMessage(offending, kMsgEntryWithLineEnd), MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  if (status != ListWriteStatus::Ok) {
    m_platform->MessageBox(this, FileMessage(file, kMsgCannotCreate), MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  m_strListPath = file;
  // Relative entries written as they stood are now relative to this file.
  if (m_strEntryBase.empty()) m_strEntryBase = file;
  m_bModified = false;
  return true;
}

void CPictureListDlg::OnNewList() {
  if (!SavePrompt()) return;
  ClearLists();
  m_strEntryBase.clear();
  // Saved or not, the old entries are gone: the empty list is the new start.
  m_bModified = false;
}

void CPictureListDlg::accept() {
  if (SavePrompt()) QDialog::accept();
}

// The close box comes here too, through QDialog::closeEvent.
void CPictureListDlg::reject() {
  if (SavePrompt()) QDialog::reject();
}

bool CPictureListDlg::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the comment edit ends the comment, not the dialog: the text is
  // stored already, keystroke by keystroke.
  if (watched == m_editComment && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyEdits();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

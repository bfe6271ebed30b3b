// The list manager: its layout from its table and as the dialog grows, the
// entries in two lists kept in step, the record per path, the list operations
// with their save prompt, the preview with the mouse selection of a region,
// and a region's way from the manager into the show and the command-line
// export.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "control_table_check.h"
#include "dialog_rig.h"
#include "dialogs/picture_list_dlg.h"
#include "dialogs/preview_box.h"
#include "imaging/jpeg_writer.h"
#include "imaging/rgb_image.h"
#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "platform/dialog_units.h"
#include "window_flags.h"

using namespace dialog_test;

// Readable failures for records; found by argument-dependent lookup.
static char* toString(const RegionRecord& r) {
  // QTest::toString returns a string on the heap, and QCOMPARE frees it after printing, so the
  // result must not point into a temporary. Each arg() call fills the lowest marker still open, so
  // the calls have to stand in the order of the markers: the selection's four edges first, then
  // the offset and the fitted size.
  return QTest::toString(QStringLiteral("[%1,%2,%3,%4, %5,%6,%7,%8]")
                             .arg(r.selLeft)
                             .arg(r.selTop)
                             .arg(r.selRight)
                             .arg(r.selBottom)
                             .arg(r.offsetX)
                             .arg(r.offsetY)
                             .arg(r.fitWidth)
                             .arg(r.fitHeight));
}

namespace {

// Many tests read one pixel of the preview to find out which picture it shows. That works only
// while these two colours differ from each other and from kDesktop, kYellow and kBlack.
constexpr Rgb kWideColour{220, 120, 30};
constexpr Rgb kTallColour{40, 90, 200};
// A default record has -1 in all eight places. It equals what a list line with eight times -1
// loads to, so tests use it for "neither region nor placement stored".
const RegionRecord kNoRegion{};

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// The eight numbers come in the order of the bracket in a list's info line: selection left, top,
// right, bottom, then offset x and y, then fitted width and height. "[3,4,10,12, 0,5,89,45]" in a
// file is Rec(3, 4, 10, 12, 0, 5, 89, 45) here.
RegionRecord Rec(int l, int t, int r, int b, int ox, int oy, int fw, int fh) {
  return {l, t, r, b, ox, oy, fw, fh};
}

// The manager, shown, on the scripted platform.
struct ManagerRig {
  // The dialog gets the address of the scripted platform, so message boxes and file dialogs are
  // answered from its queues instead of waiting for a user. `pictures` sets how pictures are
  // decoded and cannot be changed later through the rig.
  explicit ManagerRig(const DecodeOptions& pictures = DecodeOptions()) : dialog(&platform, nullptr, pictures) {
    dialog.show();
    // Focus and keyboard tests need an active window: without one, setFocus() does not make a
    // control the application's focus widget.
    QApplication::setActiveWindow(&dialog);
    // A failed wait only warns here, because a QVERIFY would return from the constructor and not
    // from the test that builds the rig.
    if (!QTest::qWaitForWindowExposed(&dialog)) qWarning("manager not exposed");
  }

  // Finds a control by its object name, which is the control's identifier from the layout table.
  // An unknown name or a wrong widget type gives null, and the helpers below use the result
  // unchecked, so the spelling has to match exactly.
  QListWidget* List(const char* name) { return dialog.findChild<QListWidget*>(QString::fromLatin1(name)); }
  QListWidget* PathList() { return List("IDC_PATH_LIST"); }
  QListWidget* CommentList() { return List("IDC_COMMENT_LIST"); }
  QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }
  QCheckBox* PreviewCheck() { return dialog.findChild<QCheckBox*>(QStringLiteral("IDC_SHOW_PREVIEW")); }
  PreviewBox* Preview() { return dialog.findChild<PreviewBox*>(QStringLiteral("IDC_PICTURE_PREVIEW")); }
  // Tests keep this reference while they click and resize, which relies on the box drawing into
  // the same surface object again. They also index it with the preview's logical coordinates, and
  // these match the surface's pixels only at scale factor 1.
  const DrawSurface& Surface() { return *Preview()->Surface(); }

  void Click(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
  void Add(const std::vector<std::string>& files) {
    // The answer has to be queued before the click, since the file dialog is asked for while the
    // click is being handled. An empty vector stands for a cancelled dialog, and so does an empty
    // queue.
    platform.files.push_back(files);
    Click("IDC_ADD_PICTURES");
  }
  void ClickEntry(QListWidget* list, int row) {
    // visualItemRect() is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list widget around it. The row must exist and be scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }

  // Mouse input through the window, so Qt decides which widget gets it.
  QPoint InPreview(int x, int y) { return Preview()->pos() + QPoint(x, y); }
  // A point on the dialog where no control lies, so the dialog itself receives the mouse. It is 4
  // units inside the right edge of the 501 unit wide layout and is meant for the smallest size:
  // once the dialog has grown, controls have moved.
  QPoint OwnSurface() { return DialogUnits(dialog.font()).Rect(497, 100, 1, 1).topLeft(); }
  QPoint OverPathList() { return PathList()->geometry().center(); }
  void Press(QPoint p) { QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, p); }
  void Move(QPoint p) { QTest::mouseMove(dialog.windowHandle(), p); }
  void Release(QPoint p) { QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, p); }
  void Drag(QPoint from, QPoint to) {
    Press(from);
    Move(to);
    Release(to);
  }
  // The ways out: "done", "enter", "close" (the close box) or "escape".
  void Leave(const QString& how) {
    // The four words come from the data rows of the tests. An unknown word does nothing, which
    // then shows as a dialog that is still visible.
    if (how == "done") Click("IDOK");
    // From the path list: a focused push button would take Enter itself, and
    // the comment edit keeps it for the comment.
    if (how == "enter") {
      PathList()->setFocus();
      QTest::keyClick(PathList(), Qt::Key_Return);
    }
    if (how == "close") dialog.close();
    if (how == "escape") QTest::keyClick(&dialog, Qt::Key_Escape);
  }
  void Paste(QLineEdit* edit, const QString& text) {
    // Takes the way a user takes, through the clipboard and Ctrl+V, so the edit's own paste
    // handling runs. It replaces whatever was on the clipboard.
    QGuiApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
  // Grows or shrinks the dialog by (dx, dy) from its smallest size.
  void Resize(int dx, int dy) { dialog.resize(dialog.minimumSize() + QSize(dx, dy)); }

  // Reads the dialog's own entries, not the texts in the list widgets. Relative paths come back as
  // the list file writes them, without the list's folder in front.
  std::vector<std::string> Paths() {
    std::vector<std::string> v;
    for (int i = 0; i < dialog.EntryCount(); ++i) v.push_back(dialog.EntryPath(i));
    return v;
  }
  std::vector<std::string> Comments() {
    std::vector<std::string> v;
    for (int i = 0; i < dialog.EntryCount(); ++i) v.push_back(dialog.EntryComment(i));
    return v;
  }
  // Both lists agree in count and selection, and show the entries' bytes.
  bool InStep() {
    QListWidget* p = PathList();
    QListWidget* c = CommentList();
    if (p->count() != c->count() || p->selectedItems().size() > 1 || c->selectedItems().size() > 1) return false;
    // No selection counts as -1, the value SelectedIndex() has for it. So the three numbers agree
    // either on one row or on "nothing selected"; a selection left behind in one of the lists
    // makes them differ.
    const int sp = p->selectedItems().isEmpty() ? -1 : p->row(p->selectedItems().front());
    const int sc = c->selectedItems().isEmpty() ? -1 : c->row(c->selectedItems().front());
    return sp == sc && sp == dialog.SelectedIndex();
  }

  // Declared before the dialog on purpose: members are built in this order and destroyed in
  // reverse, so the platform exists for as long as the dialog holds its address.
  FakePlatform platform;
  CPictureListDlg dialog;
};

// Where a 2:1 picture lies when fitted into the preview box.
RegionRecord WideFit(const CPictureListDlg& d) {
  // The picture takes the full width and half of it as height, cut to whole pixels, and is centred
  // vertically. In a 201 x 150 preview that is 201 x 100 at y = (150 - 100) / 2 = 25. It holds
  // only while half the width is no more than the preview's height;
  // previewFitsAndWritesThePlacement checks that.
  const int w = d.m_nPreviewWidth, h = static_cast<int>(0.5 * d.m_nPreviewWidth);
  return Rec(-1, -1, -1, -1, 0, (d.m_nPreviewHeight - h) / 2, w, h);
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it. A slot
// ending in _data fills a table for the test of the same name, which then runs once per row, again
// with its own init() and cleanup(). So no test or row sees files or entries of another.
class ListManagerTest : public QObject {
  Q_OBJECT

 private:
  // Exists only between init() and cleanup(). The path helpers below read it, so they may be
  // called from a test but not from a constructor or a static initialiser.
  std::unique_ptr<TempDir> m_dir;
  TestSeamsGuard m_seams;
  // 40 x 20 pixels, so it fills the preview's width; Tall() is 20 x 40 and fills its height.
  // WideFit() relies on the 2:1 shape.
  std::string Wide() { return m_dir->File("wide.tga"); }
  std::string Tall() { return m_dir->File("tall.tga"); }
  // An existing file whose content is no picture. It stands for "found but cannot be decoded", as
  // opposed to a path that does not exist.
  std::string Broken() { return m_dir->File("broken.tga"); }

 private slots:
  void init() {
    m_dir = std::make_unique<TempDir>();
    // Runs after the new folder exists, because it is handed that folder, and before a test builds
    // its first dialog.
    FreshProcess(*m_dir, &m_seams);
    WriteSolidTga(Wide(), 40, 20, kWideColour);
    WriteSolidTga(Tall(), 20, 40, kTallColour);
    WriteBytes(Broken(), "no picture");
  }
  void cleanup() {
    // cleanup() also runs after a failed test, so faults a test has switched on, such as the write
    // faults in saveThatCannotCreate, do not reach the next one.
    m_seams.Restore();
    m_dir.reset();
  }

  // ---- Layout and start ----

  void layoutFollowsItsTable() {
    ManagerRig rig;
    // The expected sizes are computed from the dialog's own font, so the test does not depend on
    // which font the machine provides.
    const DialogUnits du(rig.dialog.font());
    QCOMPARE(rig.dialog.windowTitle(), U("Bilderlisten verwalten"));
    QCOMPARE(rig.dialog.size(), QSize(du.X(501), du.Y(231)));
    VerifyFollowsTable(&rig.dialog, CPictureListDlg::Layout());
    QVERIFY(rig.Button("IDC_APPLY")->isHidden());
    QVERIFY(!rig.Edit("IDC_PATH_EDIT")->isEnabled());
    QVERIFY(rig.Button("IDOK")->isDefault());
    QCOMPARE(rig.dialog.focusWidget(), rig.Button("IDOK"));
    // The walk starts at the button that has the focus on opening, and the chain of widgets
    // reached from there must equal the table's tab stops in their order.
    QCOMPARE(TabOrder(rig.Button("IDOK")), TableTabStops(CPictureListDlg::Layout()));
  }

  void startState() {
    ManagerRig rig;
    // Until a list is loaded or saved this is no file but a bare name, which the file dialogs
    // propose.
    QCOMPARE(rig.dialog.m_strListPath, std::string("Bilder"));
    QVERIFY(!rig.dialog.m_bModified);
    QVERIFY(rig.PreviewCheck()->isChecked());
    QCOMPARE(rig.dialog.EntryCount(), 0);
    QCOMPARE(rig.dialog.SelectedIndex(), -1);
    QCOMPARE(rig.dialog.m_nPreviewWidth, rig.Preview()->width());
    QCOMPARE(rig.dialog.m_nPreviewHeight, rig.Preview()->height());
    // An empty list draws nothing. The first draw comes with the first selected entry, even when
    // the preview is switched off, see previewSwitchedOff.
    QVERIFY(!rig.Preview()->HasBeenDrawn());
  }

  void windowHasOnlyTheCloseButton() {
    ManagerRig rig;
    QVERIFY(OnlyCloseButton(rig.dialog.windowFlags()));
    // Checked a second time on the native window, since the flags asked for on the widget and
    // those of the window made from it are two separate values.
    QVERIFY(OnlyCloseButton(rig.dialog.windowHandle()->flags()));
  }

  void smallestSizeIsTheLayoutsSize() {
    ManagerRig rig;
    const DialogUnits du(rig.dialog.font());
    const QSize smallest(du.X(501), du.Y(231));
    QCOMPARE(rig.dialog.minimumSize(), smallest);
    QVERIFY(rig.dialog.maximumWidth() > smallest.width() && rig.dialog.maximumHeight() > smallest.height());
    // Direct children are enough: deeper widgets, such as a list's viewport, are laid out by their
    // parents.
    std::vector<std::pair<QWidget*, QRect>> start;
    for (QWidget* w : rig.dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      start.push_back({w, w->geometry()});
    // Asks for less than the minimum. QWidget::resize() limits the request to minimumSize(), so
    // the dialog has to stay at its smallest size.
    rig.Resize(-200, -100);
    QCOMPARE(rig.dialog.size(), smallest);
    rig.Resize(250, 120);
    QCOMPARE(rig.dialog.size(), smallest + QSize(250, 120));
    // Back at the smallest size every control is where it started.
    rig.Resize(0, 0);
    QCOMPARE(rig.dialog.size(), smallest);
    for (const auto& [widget, rect] : start) QCOMPARE(widget->geometry(), rect);
  }

  void growingGivesTheRoomToTheListsAndThePreview() {
    ManagerRig rig;
    // Looks the control up and reads its geometry at every call, so the same call gives the old
    // place before Resize() and the new one after it. The values in `small` therefore have to be
    // taken first.
    const auto at = [&](const char* name) { return rig.dialog.findChild<QWidget*>(QLatin1String(name))->geometry(); };
    const char* const bottom[] = {"IDOK", "IDC_LOAD_LIST", "IDC_SAVE_LIST", "IDC_NEW_LIST"};
    const char* const right[] = {"IDC_ADD_PICTURES", "IDC_MOVE_UP", "IDC_MOVE_DOWN", "IDC_REMOVE_PICTURE"};
    std::map<std::string, QRect> small;
    for (const char* name : bottom) small[name] = at(name);
    for (const char* name : right) small[name] = at(name);
    for (const char* name : {"IDC_PATH_LIST", "IDC_PATH_EDIT", "IDC_COMMENT_LIST", "IDC_COMMENT_EDIT",
                             "IDC_PICTURE_PREVIEW", "IDC_SHOW_PREVIEW"})
      small[name] = at(name);
    // Both numbers are even, so half of dx is a whole 150 pixels and the preview's growth can be
    // compared exactly.
    const int dx = 300, dy = 200;
    rig.Resize(dx, dy);

    // Buttons keep their size at their edges.
    for (const char* name : bottom) QCOMPARE(at(name), small[name].translated(0, dy));
    for (const char* name : right) QCOMPARE(at(name), small[name].translated(dx, 0));
    // The lists take the extra height and share the extra width as they share the width.
    const QRect paths = at("IDC_PATH_LIST"), comments = at("IDC_COMMENT_LIST");
    QCOMPARE(paths.left(), small["IDC_PATH_LIST"].left());
    QCOMPARE(paths.top(), small["IDC_PATH_LIST"].top());
    QCOMPARE(comments.top(), small["IDC_COMMENT_LIST"].top());
    QCOMPARE(paths.height(), small["IDC_PATH_LIST"].height() + dy);
    QCOMPARE(comments.height(), small["IDC_COMMENT_LIST"].height() + dy);
    const int pathGrowth = paths.width() - small["IDC_PATH_LIST"].width();
    const int commentGrowth = comments.width() - small["IDC_COMMENT_LIST"].width();
    QVERIFY(pathGrowth > 0 && commentGrowth > 0);
    // The lists share the room 184 to 208, compared by cross multiplication to stay in whole
    // numbers. Of 150 extra pixels the exact share is about 70.4 to 79.6; 70 and 80 give 14560
    // against 14720, a difference of 160. One pixel moved from one list to the other changes the
    // difference by 392, so the bound allows rounding but no full pixel of error.
    QVERIFY(std::abs(pathGrowth * 208 - commentGrowth * 184) < 208 + 184);
    // right() of a QRect is the last column inside it, one less than left plus width. The same
    // offset stands on both sides, so the comparison is still that of the gap between the lists.
    QCOMPARE(comments.left() - paths.right(), small["IDC_COMMENT_LIST"].left() - small["IDC_PATH_LIST"].right());
    // The edits above them go along.
    QCOMPARE(at("IDC_PATH_EDIT").width(), small["IDC_PATH_EDIT"].width() + pathGrowth);
    QCOMPARE(at("IDC_COMMENT_EDIT").left(), comments.left());
    QCOMPARE(at("IDC_COMMENT_EDIT").width(), small["IDC_COMMENT_EDIT"].width() + commentGrowth);
    // The preview takes the extra height below the check box and half the extra width.
    const QRect preview = at("IDC_PICTURE_PREVIEW"), check = at("IDC_SHOW_PREVIEW");
    QCOMPARE(preview.top(), small["IDC_PICTURE_PREVIEW"].top());
    QCOMPARE(preview.bottom(), small["IDC_PICTURE_PREVIEW"].bottom() + dy);
    QCOMPARE(preview.right(), small["IDC_PICTURE_PREVIEW"].right() + dx);
    QCOMPARE(preview.width(), small["IDC_PICTURE_PREVIEW"].width() + dx / 2);
    QCOMPARE(check.left(), preview.left());
    QCOMPARE(check.top(), small["IDC_SHOW_PREVIEW"].top());
    // Nothing runs into anything else.
    QVERIFY(comments.right() < preview.left());
    QVERIFY(comments.right() < at("IDC_ADD_PICTURES").left());
    QVERIFY(at("IDC_REMOVE_PICTURE").bottom() < check.top());
    QVERIFY(preview.bottom() < at("IDOK").top());
    QVERIFY(paths.bottom() < at("IDOK").top());
  }

  // ---- Entries ----

  void addPicturesSelectsTheFirstEntry() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    QCOMPARE(rig.platform.dialogs.back().kind, std::string("openMany"));
    // The dialog recorded last is the one this Add() opened; the platform keeps them in the order
    // in which they came.
    QCOMPARE(rig.platform.dialogs.back().setup.filter, std::string(kPictureFilter));
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall()}));
    QCOMPARE(rig.Comments(), std::vector<std::string>({"", ""}));
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QVERIFY(rig.InStep());
    QCOMPARE(rig.Edit("IDC_PATH_EDIT")->text(), QString::fromStdString(Wide()));
    QVERIFY(rig.dialog.m_bModified);

    // Not the first one added: the first of the list. A cancel too.
    rig.ClickEntry(rig.PathList(), 1);
    QCOMPARE(rig.dialog.SelectedIndex(), 1);
    rig.Add({Broken()});
    QCOMPARE(rig.dialog.EntryCount(), 3);
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    // A click in the comment list selects just as one in the path list does, and the other list
    // has to follow.
    rig.ClickEntry(rig.CommentList(), 2);
    QCOMPARE(rig.dialog.SelectedIndex(), 2);
    QVERIFY(rig.InStep());
    rig.Add({});
    QCOMPARE(rig.dialog.EntryCount(), 3);
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
  }

  // A picture that does not load is marked in the path list and named once,
  // together with the others of the same add; the mark goes with the entry.
  void brokenPicturesAreMarkedAndNamedOnce() {
    const std::string missing = m_dir->File("fehlt.tga");
    ManagerRig rig;
    // The broken file is added twice but named once in the message, while both of its entries get
    // the mark. The message lists the paths in the order of their first appearance.
    rig.Add({Wide(), Broken(), missing, Broken()});
    QCOMPARE(rig.platform.BoxTexts(),
             std::vector<std::string>({"<" + Broken() + ">\n<" + missing + ">\nBild kann nicht geladen werden!"}));
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Error);
    const std::vector<bool> expected = {false, true, true, true};
    for (int i = 0; i < 4; ++i) {
      // bool(...) gives QCOMPARE the same type on both sides, whatever type std::vector<bool>
      // hands out for an element.
      QCOMPARE(rig.dialog.EntryBroken(i), bool(expected[i]));
      QCOMPARE(!rig.PathList()->item(i)->icon().isNull(), bool(expected[i]));
      QCOMPARE(rig.PathList()->item(i)->toolTip().isEmpty(), !expected[i]);
    }
    // Moved, the mark stays with its entry.
    rig.ClickEntry(rig.PathList(), 1);
    // The order is now broken, wide, missing, broken. The index 2 used further down is therefore
    // still the entry of the missing file.
    rig.Click("IDC_MOVE_UP");
    QCOMPARE(rig.dialog.EntryPath(0), Broken());
    QVERIFY(!rig.PathList()->item(0)->icon().isNull());
    QVERIFY(rig.PathList()->item(1)->icon().isNull());
    // Fixed and added again: no mark, no message.
    WriteSolidTga(missing, 8, 8, kWideColour);
    rig.Add({missing});
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    // The new entry for the mended path is number 4. Entry 2, added while the file was missing,
    // loses its mark as well, because the state belongs to the path and not to the single entry.
    QVERIFY(!rig.dialog.EntryBroken(2));
    QVERIFY(rig.PathList()->item(2)->icon().isNull());
  }

  void addingAListedPathResetsItsRecord() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    // Add() has selected entry 0, so the drag writes into the record of the wide picture. The
    // record must hold something before the second Add(), or a reset could not be told from no
    // change.
    rig.Drag(rig.InPreview(2, 3), rig.InPreview(20, 15));
    QCOMPARE(rig.dialog.Record(Wide()).selRight, 20);
    rig.Add({Wide()});
    // Entry 0 has the same path: it is not fitted again, so all eight stay -1.
    QCOMPARE(rig.dialog.Record(Wide()), kNoRegion);
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall(), Wide()}));
  }

  void addRefusesNamesWithLineBreaks_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("LF") << "zwei\nzeilen.tga";
    QTest::newRow("CR") << "zwei\rzeilen.tga";
    QTest::newRow("CR LF") << "zwei\r\nzeilen.tga";
  }
  void addRefusesNamesWithLineBreaks() {
    QFETCH(QString, name);
    const std::string bad = m_dir->File(name.toStdString());
    // The file is really there and is a proper picture, so its name is the only reason left for
    // refusing it. Creating it needs a file system that accepts line breaks in names.
    QVERIFY(WriteSolidTga(bad, 20, 20, kTallColour));
    ManagerRig rig;
    rig.Add({Wide(), bad, Tall()});
    // A refused name does not stop the others: the pictures before and after it are added, and the
    // flag is set for them.
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall()}));
    QVERIFY(rig.InStep());
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QVERIFY(rig.dialog.m_bModified);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>({FileMessage(bad, kMsgNameWithLineEnd)}));
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::Error);
    QCOMPARE(rig.platform.boxes.back().buttons, MsgButtons::Ok);
    // The name stays on its line in the message.
    QVERIFY(rig.platform.boxes.back().text.find("zwei\xE2\x8F\x8Ezeilen.tga>\n") != std::string::npos);
    // Nothing but refused names: one message each, and nothing changed.
    rig.dialog.m_bModified = false;
    // The same name twice gives two more messages, three in all. Unlike pictures that cannot be
    // loaded, refused names are not gathered into one message.
    rig.Add({bad, bad});
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall()}));
    QCOMPARE(rig.platform.boxes.size(), size_t(3));
    QVERIFY(!rig.dialog.m_bModified);
  }

  void everyKeystrokeInTheCommentIsStored() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    rig.ClickEntry(rig.PathList(), 1);
    QLineEdit* comment = rig.Edit("IDC_COMMENT_EDIT");
    // The entry is checked right after the first key, with the focus still in the edit: the
    // comment has to be stored on each change, not on leaving the field or selecting another
    // entry.
    QTest::keyClick(comment, Qt::Key_H);
    QCOMPARE(rig.dialog.EntryComment(1), std::string("h"));
    QTest::keyClicks(comment, QStringLiteral("aus"));
    QCOMPARE(rig.dialog.EntryComment(1), std::string("haus"));
    QCOMPARE(rig.CommentList()->item(1)->text(), QStringLiteral("haus"));
    QTest::keyClick(comment, Qt::Key_Backspace);
    QCOMPARE(rig.dialog.EntryComment(1), std::string("hau"));
    QCOMPARE(rig.dialog.EntryComment(0), std::string());
    QCOMPARE(rig.dialog.EntryPath(1), Tall());
    QVERIFY(rig.InStep());
  }

  void commentLineBreaksBecomeBlanks_data() {
    // A row types `before`, puts the cursor at position `at` and brings in `text` by the way named
    // in `how`. `comment` and `cursor` are what the edit has to show afterwards.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("cursor");
    QTest::newRow("LF pasted") << "paste"
                               << "" << 0 << "Eiffelturm\nParis 1889"
                               << "Eiffelturm Paris 1889" << 21;
    QTest::newRow("CR LF pasted") << "paste"
                                  << "" << 0 << "Eiffelturm\r\nParis 1889"
                                  << "Eiffelturm Paris 1889" << 21;
    QTest::newRow("CR pasted") << "paste"
                               << "" << 0 << "Eiffelturm\rParis 1889"
                               << "Eiffelturm Paris 1889" << 21;
    // LF LF, CR LF CR LF and CR CR are two breaks each, so two blanks each: four letters and six
    // blanks put the cursor at 10.
    QTest::newRow("several pasted") << "paste"
                                    << "" << 0 << "a\n\nb\r\n\r\nc\r\rd"
                                    << "a  b  c  d" << 10;
    // Only CR followed by LF counts as one break. The other way round the two characters are two
    // breaks and give two blanks.
    QTest::newRow("LF CR are two") << "paste"
                                   << "" << 0 << "a\n\rb"
                                   << "a  b" << 4;
    QTest::newRow("at both ends") << "paste"
                                  << "" << 0 << "\r\nmitte\n"
                                  << " mitte " << 7;
    // Text behind the cursor has to survive. From position 1 the three characters "a b" go in,
    // which leaves the cursor at 4, in front of the closing bracket.
    QTest::newRow("into the middle") << "paste"
                                     << "<>" << 1 << "a\r\nb"
                                     << "<a b>" << 4;
    QTest::newRow("LF inserted") << "insert"
                                 << "" << 0 << "Eiffelturm\nParis 1889"
                                 << "Eiffelturm Paris 1889" << 21;
    // The CR LF in front becomes one blank and the lone CR at the end another, so "x" grows to
    // four characters.
    QTest::newRow("CR LF inserted") << "insert"
                                    << "x" << 1 << "\r\ny\r"
                                    << "x y " << 4;
  }
  void commentLineBreaksBecomeBlanks() {
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, text);
    QFETCH(QString, comment);
    QFETCH(int, cursor);
    ManagerRig rig;
    rig.Add({Wide()});
    QLineEdit* edit = rig.Edit("IDC_COMMENT_EDIT");
    QTest::keyClicks(edit, before);
    edit->setCursorPosition(at);
    if (how == "paste") rig.Paste(edit, text);
    // insert() reaches the edit without any key event, so replacing the breaks must not depend on
    // handling the paste key.
    if (how == "insert") edit->insert(text);
    // The user sees the blanks where the breaks were.
    QCOMPARE(edit->text(), comment);
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(rig.CommentList()->item(0)->text(), comment);
    QCOMPARE(rig.dialog.EntryComment(0), comment.toStdString());
    const std::string saved = m_dir->File("kommentar.zvl");
    rig.platform.files.push_back({saved});
    rig.Click("IDC_SAVE_LIST");
    // A break still inside the comment would make the save refuse the entry with a message, as
    // saveRefusesEntriesWithLineBreaks shows. No message means that the stored comment has none.
    QVERIFY(rig.platform.boxes.empty());
    // Saved beside the picture, which it names relative to itself.
    QCOMPARE(ReadBytes(saved),
             "#EXTZVL\r\n" + FormatManagerInfo(rig.dialog.Record(Wide()), comment.toStdString()) + "\r\nwide.tga\r\n");
  }

  void selectingAnEntryIsNoChange() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    // Add() has just set the flag. It is cleared by hand so that the checks below see only what
    // selecting an entry does to it.
    rig.dialog.m_bModified = false;
    rig.ClickEntry(rig.CommentList(), 1);
    QVERIFY(!rig.dialog.m_bModified);
    QCOMPARE(rig.Edit("IDC_PATH_EDIT")->text(), QString::fromStdString(Tall()));
    // By the keyboard as well.
    rig.PathList()->setFocus();
    QTest::keyClick(rig.PathList(), Qt::Key_Up);
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QVERIFY(rig.InStep());
    QVERIFY(!rig.dialog.m_bModified);
    // A comment typed to another text is.
    QTest::keyClicks(rig.Edit("IDC_COMMENT_EDIT"), QStringLiteral("x"));
    QVERIFY(rig.dialog.m_bModified);
  }

  void moveUpAndDown() {
    ManagerRig rig;
    rig.Add({Wide(), Tall(), Broken()});
    rig.ClickEntry(rig.PathList(), 1);
    QTest::keyClicks(rig.Edit("IDC_COMMENT_EDIT"), QStringLiteral("hoch"));
    rig.dialog.m_bModified = false;
    rig.Click("IDC_MOVE_UP");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Tall(), Wide(), Broken()}));
    QCOMPARE(rig.Comments(), std::vector<std::string>({"hoch", "", ""}));
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QVERIFY(rig.InStep());
    QVERIFY(rig.dialog.m_bModified);
    // The edits keep showing the moved entry.
    QCOMPARE(rig.Edit("IDC_COMMENT_EDIT")->text(), QStringLiteral("hoch"));

    // Up on the first and down on the last change nothing, not even the flag.
    rig.dialog.m_bModified = false;
    rig.Click("IDC_MOVE_UP");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Tall(), Wide(), Broken()}));
    QVERIFY(!rig.dialog.m_bModified);
    // The first click gives wide, tall, broken, the second wide, broken, tall. The second works
    // only because the selection moves along with the entry.
    rig.Click("IDC_MOVE_DOWN");
    rig.Click("IDC_MOVE_DOWN");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Broken(), Tall()}));
    QCOMPARE(rig.dialog.SelectedIndex(), 2);
    rig.dialog.m_bModified = false;
    rig.Click("IDC_MOVE_DOWN");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Broken(), Tall()}));
    QVERIFY(!rig.dialog.m_bModified);
  }

  void removeEntries() {
    ManagerRig rig;
    rig.Add({Wide(), Tall(), Broken()});
    rig.ClickEntry(rig.PathList(), 2);
    // Removing the last row moves the selection to the new last row. Removing another row leaves
    // the selection at the same index, which then shows the entry that moved up, as the next
    // removal checks with row 0.
    rig.Click("IDC_REMOVE_PICTURE");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall()}));
    QCOMPARE(rig.dialog.SelectedIndex(), 1);
    QVERIFY(rig.InStep());
    rig.ClickEntry(rig.PathList(), 0);
    rig.Click("IDC_REMOVE_PICTURE");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Tall()}));
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QTest::keyClicks(rig.Edit("IDC_COMMENT_EDIT"), QStringLiteral("weg"));
    rig.dialog.m_bModified = false;
    rig.Click("IDC_REMOVE_PICTURE");
    QCOMPARE(rig.dialog.EntryCount(), 0);
    QCOMPARE(rig.CommentList()->count(), 0);
    // Emptying the list entry by entry counts as a change, while the "new list" button leaves the
    // flag clear.
    QVERIFY(rig.dialog.m_bModified);
    // The edits still show the removed entry; typing there changes nothing.
    QCOMPARE(rig.Edit("IDC_PATH_EDIT")->text(), QString::fromStdString(Tall()));
    QCOMPARE(rig.Edit("IDC_COMMENT_EDIT")->text(), QStringLiteral("weg"));
    // With no entry selected there is nowhere to store the text, so the change in the edit must
    // not reach into the empty list.
    QTest::keyClicks(rig.Edit("IDC_COMMENT_EDIT"), QStringLiteral("x"));
    QCOMPARE(rig.dialog.EntryCount(), 0);
    // Nothing selected: nothing to remove.
    rig.Click("IDC_REMOVE_PICTURE");
    QCOMPARE(rig.dialog.EntryCount(), 0);
  }

  // ---- Files and the save prompt ----

  void loadReadsEntriesAndRecordsPerPath() {
    const std::string list = m_dir->File("liste.zvl");
    // The first and the last entry share a path but bring different records. The third has text in
    // place of the bracket and ends its lines with LF alone: it is still read as an entry, its
    // text does not become a comment, and its record covers the whole preview without a placement.
    WriteBytes(list,
               "#EXTZVL\r\n"
               "#EXTINF: [1,2,30,40, 0,5,89,45] erster [Kommentar]\r\n" +
                   Wide() +
                   "\r\n"
                   "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\n" +
                   Tall() +
                   "\r\n"
                   "#EXTINF: ohne Record\n/nirgends/bild.tga\n"
                   "#EXTINF: [3,4,10,12, 0,5,89,45] zweiter\r\n" +
                   Wide() + "\r\n");
    ManagerRig rig;
    // Set by hand, so that even a manager without entries has something to ask about before it
    // loads.
    rig.dialog.m_bModified = true;
    rig.platform.files.push_back({list});
    rig.Click("IDC_LOAD_LIST");
    // The prompt came first; "No" is the scripted default.
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>({"Änderungen speichern?"}));
    const RecordedDialog& open = rig.platform.dialogs.back();
    QCOMPARE(open.kind, std::string("open"));
    QCOMPARE(open.setup.filter, std::string(kListFilter));
    QCOMPARE(open.setup.defaultExt, std::string("zvl"));
    QCOMPARE(open.setup.proposedName, std::string("Bilder"));

    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall(), "/nirgends/bild.tga", Wide()}));
    QCOMPARE(rig.Comments(), std::vector<std::string>({"erster [Kommentar]", "", "", "zweiter"}));
    QCOMPARE(rig.dialog.m_strListPath, list);
    QVERIFY(!rig.dialog.m_bModified);
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QVERIFY(rig.InStep());
    // The later entry's region with the placement it was drawn in: the
    // preview of entry 0 does not move it into its own.
    const RegionRecord wide = Rec(3, 4, 10, 12, 0, 5, 89, 45);
    QCOMPARE(rig.dialog.Record(Wide()), wide);
    // Not shown yet, so nothing has been fitted: the record stays as the file gave it until the
    // entry is selected for the first time.
    QCOMPARE(rig.dialog.Record(Tall()), kNoRegion);
    QCOMPARE(rig.dialog.Record("/nirgends/bild.tga"),
             Rec(0, 0, rig.dialog.m_nPreviewWidth, rig.dialog.m_nPreviewHeight, -1, -1, -1, -1));

    // Saved again, both entries of the same picture carry its one record.
    const std::string saved = m_dir->File("neu.zvl");
    rig.platform.files.push_back({saved});
    rig.Click("IDC_SAVE_LIST");
    const RecordedDialog& save = rig.platform.dialogs.back();
    QCOMPARE(save.kind, std::string("save"));
    QCOMPARE(save.setup.filter, std::string(kListFilter));
    QCOMPARE(save.setup.defaultExt, std::string("zvl"));
    QCOMPARE(save.setup.proposedName, list);
    const std::string wideInfo = FormatManagerInfo(wide, "erster [Kommentar]");
    // Each line ends with CR LF, also those of the entry that was read with LF alone. Pictures in
    // the list's folder lose it from their path, while the path outside stays complete.
    QCOMPARE(ReadBytes(saved), "#EXTZVL\r\n" + wideInfo + "\r\nwide.tga\r\n" + FormatManagerInfo(kNoRegion, "") +
                                   "\r\ntall.tga\r\n" + FormatManagerInfo(rig.dialog.Record("/nirgends/bild.tga"), "") +
                                   "\r\n/nirgends/bild.tga\r\n" + FormatManagerInfo(wide, "zweiter") +
                                   "\r\nwide.tga\r\n");
    QCOMPARE(rig.dialog.m_strListPath, saved);
    QVERIFY(!rig.dialog.m_bModified);
  }

  void loadOfAFileThatIsNoList() {
    const std::string bad = m_dir->File("keine.zvl");
    // One blank behind the header word is enough to make the file no list.
    WriteBytes(bad, "#EXTZVL \r\n");
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    rig.dialog.m_bModified = false;
    // Starts at -1, a count that cannot occur, so a message that never came is not mistaken for an
    // emptied list. The callback runs while the box is up and so sees the state between emptying
    // and returning.
    int entriesAtMessage = -1;
    rig.platform.onBox = [&](const RecordedBox&) { entriesAtMessage = rig.dialog.EntryCount(); };
    rig.platform.files.push_back({bad});
    rig.Click("IDC_LOAD_LIST");
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>({"<" + bad + ">\nDatei ist keine Bilderliste!"}));
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::Error);
    // Emptied before the message; name and flag as they were.
    QCOMPARE(entriesAtMessage, 0);
    QCOMPARE(rig.dialog.EntryCount(), 0);
    QCOMPARE(rig.CommentList()->count(), 0);
    QCOMPARE(rig.dialog.m_strListPath, std::string("Bilder"));
    QVERIFY(!rig.dialog.m_bModified);
  }

  void loadOfAMissingFileKeepsTheLists() {
    ManagerRig rig;
    rig.Add({Wide()});
    rig.dialog.m_bModified = false;
    // A file that cannot be opened leaves the entries alone. They are dropped only when a file
    // could be opened and turned out to be no list, as in loadOfAFileThatIsNoList.
    rig.platform.files.push_back({m_dir->File("fehlt.zvl")});
    rig.Click("IDC_LOAD_LIST");
    QCOMPARE(rig.platform.BoxTexts(),
             std::vector<std::string>({"<" + m_dir->File("fehlt.zvl") + ">\nDatei kann nicht geöffnet werden!"}));
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide()}));
    QCOMPARE(rig.dialog.m_strListPath, std::string("Bilder"));
    // A cancelled open dialog changes nothing either.
    rig.Click("IDC_LOAD_LIST");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide()}));
  }

  void saveThatCannotCreate() {
    ManagerRig rig;
    rig.Add({Wide()});
    m_seams.SetWriteFaults(FailingAtLastStep());
    rig.platform.files.push_back({m_dir->File("x.zvl")});
    rig.Click("IDC_SAVE_LIST");
    QCOMPARE(rig.platform.BoxTexts(),
             std::vector<std::string>({"<" + m_dir->File("x.zvl") + ">\nDatei kann nicht angelegt werden!"}));
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::Error);
    QVERIFY(rig.dialog.m_bModified);
    QCOMPARE(rig.dialog.m_strListPath, std::string("Bilder"));
    // After a failed write no partial file stays behind under the chosen name. Since the flag is
    // still set and the list keeps its old name, the user will be asked again before the entries
    // are lost.
    QVERIFY(!Exists(m_dir->File("x.zvl")));
  }

  void saveRefusesEntriesWithLineBreaks_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("comment") << "comment";
    QTest::newRow("path") << "path";
  }
  void saveRefusesEntriesWithLineBreaks() {
    QFETCH(QString, where);
    // A lone CR ends no line for the reader: it stays inside the entry.
    const std::string odd = where == "path" ? m_dir->File("alt\rbild.tga") : Tall();
    const std::string comment = where == "comment" ? "Eiffelturm\rParis" : "Turm";
    const std::string list = m_dir->File("liste.zvl");
    WriteBytes(list, "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] gut\r\n" + Wide() +
                         "\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] " + comment + "\r\n" + odd + "\r\n");
    const std::string target = m_dir->File("ziel.zvl");
    // The old content makes a refused save visible: had the target been emptied or begun before
    // the entries were checked, these bytes would be gone.
    WriteBytes(target, "alt");
    ManagerRig rig;
    rig.platform.files.push_back({list});
    rig.Click("IDC_LOAD_LIST");
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), odd}));
    QCOMPARE(rig.dialog.EntryComment(1), comment);
    // Looking at the entry changes nothing.
    rig.ClickEntry(rig.PathList(), 1);
    QVERIFY(!rig.dialog.m_bModified);

    rig.platform.files.push_back({target});
    rig.Click("IDC_SAVE_LIST");
    // The message names the entry by its path in both rows, also when the break sits in the
    // comment.
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>({FileMessage(odd, kMsgEntryWithLineEnd)}));
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::Error);
    QCOMPARE(ReadBytes(target), std::string("alt"));
    QCOMPARE(rig.dialog.m_strListPath, list);
    QVERIFY(!rig.dialog.m_bModified);
    // With a change to save the flag stays set.
    rig.Add({Tall()});
    rig.platform.files.push_back({target});
    rig.Click("IDC_SAVE_LIST");
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    QCOMPARE(ReadBytes(target), std::string("alt"));
    QVERIFY(rig.dialog.m_bModified);

    // Mended, it saves: the comment typed over, the path removed.
    rig.ClickEntry(rig.PathList(), 1);
    if (where == "comment") {
      // The edit already shows a blank for the CR. Typing one more character stores the whole
      // shown text, and with it the blank, so the entry becomes writable.
      QTest::keyClick(rig.Edit("IDC_COMMENT_EDIT"), Qt::Key_End);
      QTest::keyClicks(rig.Edit("IDC_COMMENT_EDIT"), QStringLiteral("!"));
      QCOMPARE(rig.dialog.EntryComment(1), std::string("Eiffelturm Paris!"));
    } else {
      rig.Click("IDC_REMOVE_PICTURE");
    }
    rig.platform.files.push_back({target});
    rig.Click("IDC_SAVE_LIST");
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    QCOMPARE(rig.dialog.m_strListPath, target);
    QVERIFY(!rig.dialog.m_bModified);
    std::vector<ListEntry> written;
    QCOMPARE(ReadPictureList(target, &written), ListReadStatus::Ok);
    // The row with the comment still has all three entries, while the other one removed the entry
    // with the odd path.
    QCOMPARE(written.size(), size_t(where == "comment" ? 3 : 2));
  }

  // Pictures beside and below the list are saved relative to it, the rest
  // by their full path; a copy of the folder reads back whole elsewhere.
  void savedListTravelsWithItsPictures() {
    const std::string folder = m_dir->File("klasse");
    QVERIFY(std::filesystem::create_directories(folder + "/unter"));
    WriteSolidTga(folder + "/a.tga", 40, 20, kWideColour);
    WriteSolidTga(folder + "/unter/b.tga", 20, 40, kTallColour);
    ManagerRig rig;
    rig.Add({folder + "/a.tga", folder + "/unter/b.tga", Wide()});
    rig.platform.files.push_back({folder + "/liste.zvl"});
    rig.Click("IDC_SAVE_LIST");
    std::vector<ListEntry> written;
    QCOMPARE(ReadPictureList(folder + "/liste.zvl", &written), ListReadStatus::Ok);
    QCOMPARE(written.size(), size_t(3));
    QCOMPARE(written[0].path, std::string("a.tga"));
    QCOMPARE(written[1].path, std::string("unter/b.tga"));
    QCOMPARE(written[2].path, Wide());
    // The manager still holds what it added.
    QCOMPARE(rig.dialog.EntryPath(0), folder + "/a.tga");

    const std::string copy = m_dir->File("kopie");
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive);
    // With the original folder gone, the relative entries can be found only beside the copied
    // list. The picture outside the folder was saved by its full path and still lies where it was.
    std::filesystem::remove_all(folder);
    for (const ListEntry& e : written) QVERIFY(Exists(ResolveListEntry(copy + "/liste.zvl", e.path)));
    ManagerRig again;
    again.platform.files.push_back({copy + "/liste.zvl"});
    again.Click("IDC_LOAD_LIST");
    QCOMPARE(again.dialog.EntryCount(), 3);
    again.ClickEntry(again.PathList(), 1);
    // A picture that is not found leaves the background in the middle, so this colour tells that
    // the relative entry was resolved and loaded.
    QCOMPARE(At(again.Surface(), again.Surface().Width() / 2, again.Surface().Height() / 2), kTallColour);
    QVERIFY(again.platform.boxes.empty());
  }

  // A loaded list of relative entries saved into another folder names every
  // picture from there, relative only beside the new list; saved into its own
  // folder it keeps its bytes.
  void listSavedIntoAnotherFolderStillFindsItsPictures() {
    const std::string quiz = m_dir->File("quiz"), desk = m_dir->File("desk");
    QVERIFY(std::filesystem::create_directories(quiz + "/unter"));
    QVERIFY(std::filesystem::create_directories(desk));
    WriteSolidTga(quiz + "/bild1.tga", 40, 20, kWideColour);
    WriteSolidTga(quiz + "/unter/b.tga", 20, 40, kTallColour);
    WriteSolidTga(desk + "/hier.tga", 40, 20, kWideColour);
    const std::string list = quiz + "/liste.zvl";
    {
      ManagerRig made;
      // The third picture lies outside the list's folder, so this list names it by its full path.
      // Saved into desk later on, it is the one that becomes relative.
      made.Add({quiz + "/bild1.tga", quiz + "/unter/b.tga", desk + "/hier.tga"});
      made.platform.files.push_back({list});
      made.Click("IDC_SAVE_LIST");
    }
    ManagerRig rig;
    rig.platform.files.push_back({list});
    rig.Click("IDC_LOAD_LIST");
    QCOMPARE(rig.dialog.EntryPath(0), std::string("bild1.tga"));

    rig.platform.files.push_back({quiz + "/gleich.zvl"});
    rig.Click("IDC_SAVE_LIST");
    // The bytes can agree because the first manager has already saved the placement of entry 0.
    // The preview after loading fits the same picture into a box of the same size and gets the
    // same numbers.
    QCOMPARE(ReadBytes(quiz + "/gleich.zvl"), ReadBytes(list));

    const std::string copy = desk + "/kopie.zvl";
    rig.platform.files.push_back({copy});
    rig.Click("IDC_SAVE_LIST");
    std::vector<ListEntry> written;
    QCOMPARE(ReadPictureList(copy, &written), ListReadStatus::Ok);
    QCOMPARE(written.size(), size_t(3));
    QCOMPARE(written[0].path, quiz + "/bild1.tga");
    QCOMPARE(written[1].path, quiz + "/unter/b.tga");
    QCOMPARE(written[2].path, std::string("hier.tga"));
    for (const ListEntry& e : written) QVERIFY(Exists(ResolveListEntry(copy, e.path)));
    // The manager still shows its entries' pictures, and saves them again.
    rig.ClickEntry(rig.PathList(), 1);
    // The list's name now points into desk, where there is no unter/b.tga. The colour shows that
    // the entry is still looked up in quiz after the save.
    QCOMPARE(At(rig.Surface(), rig.Surface().Width() / 2, rig.Surface().Height() / 2), kTallColour);
    rig.platform.files.push_back({copy});
    rig.Click("IDC_SAVE_LIST");
    std::vector<ListEntry> again;
    QCOMPARE(ReadPictureList(copy, &again), ListReadStatus::Ok);
    QCOMPARE(again.size(), written.size());
    // The preview shown adds its picture's place to the info line; the paths stay.
    for (size_t i = 0; i < again.size(); ++i) QCOMPARE(again[i].path, written[i].path);

    ManagerRig reader;
    reader.platform.files.push_back({copy});
    reader.Click("IDC_LOAD_LIST");
    QCOMPARE(reader.dialog.EntryCount(), 3);
    reader.ClickEntry(reader.PathList(), 1);
    QCOMPARE(At(reader.Surface(), reader.Surface().Width() / 2, reader.Surface().Height() / 2), kTallColour);
    QVERIFY(rig.platform.boxes.empty());
    QVERIFY(reader.platform.boxes.empty());
  }

  void newListAsksAndEmpties() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    // No answer is queued, so the question gets the scripted default, No, and the entries go
    // without a save dialog.
    rig.Click("IDC_NEW_LIST");
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>({"Änderungen speichern?"}));
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::Question);
    QCOMPARE(rig.platform.boxes.back().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(rig.dialog.EntryCount(), 0);
    QCOMPARE(rig.CommentList()->count(), 0);
    // Name and edits stay; the empty list is a new start with nothing to save.
    QCOMPARE(rig.dialog.m_strListPath, std::string("Bilder"));
    QVERIFY(!rig.dialog.m_bModified);
    QCOMPARE(rig.Edit("IDC_PATH_EDIT")->text(), QString::fromStdString(Wide()));
    // Unmodified: no prompt.
    rig.Click("IDC_NEW_LIST");
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
  }

  void savePromptYesSavesThenGoesOn() {
    ManagerRig rig;
    rig.Add({Wide()});
    const std::string saved = m_dir->File("gesichert.zvl");
    // Two separate queues: `answers` serves the message boxes and `files` the file dialogs. Yes
    // opens the save dialog, which takes the path queued next.
    rig.platform.answers.push_back(MsgResult::Yes);
    rig.platform.files.push_back({saved});
    rig.Click("IDC_NEW_LIST");
    QVERIFY(Exists(saved));
    QCOMPARE(rig.dialog.m_strListPath, saved);
    QVERIFY(!rig.dialog.m_bModified);
    QCOMPARE(rig.dialog.EntryCount(), 0);
  }

  void leaving_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Fertig and Enter end with Accepted, the close box and Escape with Rejected. The result is
    // the only difference between them: all four ask the same question first.
    QTest::newRow("Fertig") << "done" << int(QDialog::Accepted);
    QTest::newRow("Enter") << "enter" << int(QDialog::Accepted);
    QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
  }
  void leaving() {
    QFETCH(QString, how);
    QFETCH(int, result);
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    QTest::keyClicks(rig.Edit("IDC_COMMENT_EDIT"), QStringLiteral("Wasserfall"));
    QVERIFY(rig.dialog.m_bModified);
    const std::vector<std::string> paths = rig.Paths(), comments = rig.Comments();
    // Abbrechen in the question, then Ja with a cancelled save dialog: both
    // go back to the manager with every entry as it was.
    rig.platform.answers = {MsgResult::Cancel, MsgResult::Yes};
    // The first call uses up Cancel, the second Yes. No file is queued, so the save dialog of the
    // second call counts as cancelled. That makes two questions and a save dialog as the last one
    // recorded.
    rig.Leave(how);
    rig.Leave(how);
    QVERIFY(rig.dialog.isVisible());
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    QCOMPARE(rig.platform.boxes[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(rig.platform.dialogs.back().kind, std::string("save"));
    QCOMPARE(rig.Paths(), paths);
    QCOMPARE(rig.Comments(), comments);
    QVERIFY(rig.dialog.m_bModified);
    // Nein leaves.
    rig.platform.answers = {MsgResult::No};
    rig.Leave(how);
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.dialog.result(), result);
  }

  void cancelledQuestionKeepsTheEntries_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("answer");
    QTest::newRow("load, Abbrechen") << "IDC_LOAD_LIST" << int(MsgResult::Cancel);
    QTest::newRow("load, save dialog cancelled") << "IDC_LOAD_LIST" << int(MsgResult::Yes);
    QTest::newRow("new, Abbrechen") << "IDC_NEW_LIST" << int(MsgResult::Cancel);
    QTest::newRow("new, save dialog cancelled") << "IDC_NEW_LIST" << int(MsgResult::Yes);
  }
  void cancelledQuestionKeepsTheEntries() {
    QFETCH(QString, operation);
    QFETCH(int, answer);
    const std::string other = m_dir->File("andere.zvl");
    // The header alone is a valid list without entries. If it were loaded after all, the two
    // pictures would vanish, and the comparison below would notice.
    WriteBytes(other, "#EXTZVL\r\n");
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    rig.platform.answers.push_back(static_cast<MsgResult>(answer));
    // With Ja the save dialog is cancelled; the open dialog never comes.
    rig.platform.files.push_back({});
    rig.platform.files.push_back({other});
    rig.Click(operation.toLatin1().constData());
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall()}));
    QVERIFY(rig.dialog.m_bModified);
    QCOMPARE(rig.dialog.m_strListPath, std::string("Bilder"));
    // With Cancel no file dialog comes at all; with Yes only the save dialog does. Either way the
    // operation has to stop before it asks for a file to open.
    for (const RecordedDialog& d : rig.platform.dialogs) QVERIFY(d.kind != "open");
  }

  void enterInTheCommentKeepsTheManager() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    rig.ClickEntry(rig.PathList(), 1);
    QLineEdit* comment = rig.Edit("IDC_COMMENT_EDIT");
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Turm"));
    // Return and the keypad's Enter are two different keys in Qt, so both are tried. IDOK is the
    // default button, and either key would press it if the comment edit let the key through to the
    // dialog.
    QTest::keyClick(comment, Qt::Key_Return);
    QTest::keyClick(comment, Qt::Key_Enter);
    QVERIFY(rig.dialog.isVisible());
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.dialog.EntryComment(1), std::string("Turm"));
    QCOMPARE(rig.CommentList()->item(1)->text(), QStringLiteral("Turm"));
    QCOMPARE(QApplication::focusWidget(), comment);
    QCOMPARE(rig.Paths(), std::vector<std::string>({Wide(), Tall()}));
  }

  void escapeAsksLikeTheCloseBox_data() {
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    // An answer and a file are queued here too, but neither may be used: without a change there is
    // no question, and the target file does not appear.
    QTest::newRow("nothing changed") << false << int(MsgResult::Yes) << false;
    QTest::newRow("Yes saves") << true << int(MsgResult::Yes) << true;
    QTest::newRow("No does not") << true << int(MsgResult::No) << false;
  }
  void escapeAsksLikeTheCloseBox() {
    QFETCH(bool, change);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    ManagerRig rig;
    if (change) rig.Add({Wide()});
    const std::string target = m_dir->File("escape.zvl");
    rig.platform.answers.push_back(static_cast<MsgResult>(answer));
    rig.platform.files.push_back({target});
    QTest::keyClick(&rig.dialog, Qt::Key_Escape);
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(rig.platform.BoxTexts(),
             change ? std::vector<std::string>({"Änderungen speichern?"}) : std::vector<std::string>());
    QCOMPARE(Exists(target), saved);
    if (saved)
      QCOMPARE(ReadBytes(target),
               "#EXTZVL\r\n" + FormatManagerInfo(rig.dialog.Record(Wide()), "") + "\r\nwide.tga\r\n");
  }

  void clickingThroughALoadedListAsksNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Fertig") << "done";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("close box") << "close";
    QTest::newRow("Escape") << "escape";
  }
  void clickingThroughALoadedListAsksNothing() {
    QFETCH(QString, how);
    const std::string list = m_dir->File("liste.zvl");
    // The placements in this file are not those of the current preview. Showing an entry fits its
    // picture anew, and that must neither set the flag nor lead to a question.
    const std::string bytes = "#EXTZVL\r\n#EXTINF: [3,4,10,12, 0,5,89,45] erster\r\n" + Wide() +
                              "\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\n" + Tall() +
                              "\r\n#EXTINF: [1,1,5,5, 0,0,20,20] dritter\r\n" + Broken() + "\r\n";
    WriteBytes(list, bytes);
    ManagerRig rig;
    rig.platform.files.push_back({list});
    rig.Click("IDC_LOAD_LIST");
    QCOMPARE(rig.dialog.EntryCount(), 3);
    for (int i : {1, 2, 0}) rig.ClickEntry(rig.PathList(), i);
    for (int i : {2, 1}) rig.ClickEntry(rig.CommentList(), i);
    rig.PathList()->setFocus();
    // The last click was on row 1, so Down goes to row 2, and Home then goes back to row 0.
    QTest::keyClick(rig.PathList(), Qt::Key_Down);
    QTest::keyClick(rig.PathList(), Qt::Key_Home);
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    QVERIFY(!rig.dialog.m_bModified);
    rig.Leave(how);
    QVERIFY(!rig.dialog.isVisible());
    // Empty although the third picture cannot be decoded: loading a list and showing its entries
    // report no broken pictures, only adding them does.
    QVERIFY(rig.platform.boxes.empty());
    // The single dialog is the one that opened the list; leaving added no save dialog.
    QCOMPARE(rig.platform.dialogs.size(), size_t(1));
    QCOMPARE(ReadBytes(list), bytes);
  }

  void emptiedListLeavesNothingToSave_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("new list") << "new";
    QTest::newRow("no list loaded") << "load";
  }
  void emptiedListLeavesNothingToSave() {
    QFETCH(QString, how);
    const std::string bad = m_dir->File("keine.zvl");
    WriteBytes(bad, "#EXTZVL \r\n");
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    if (how == "new") rig.Click("IDC_NEW_LIST");
    if (how == "load") {
      rig.platform.files.push_back({bad});
      rig.Click("IDC_LOAD_LIST");
    }
    // The prompt came and was answered No; the entries are gone.
    QCOMPARE(rig.platform.boxes.front().text, std::string("Änderungen speichern?"));
    QCOMPARE(rig.dialog.EntryCount(), 0);
    QVERIFY(!rig.dialog.m_bModified);
    // One box for "new", two for "load". Escape must not add another to either count.
    const size_t asked = rig.platform.boxes.size();
    QTest::keyClick(&rig.dialog, Qt::Key_Escape);
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.platform.boxes.size(), asked);
  }

  // ---- Preview and selection ----

  void previewFitsAndWritesThePlacement() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    const RegionRecord fit = WideFit(rig.dialog);
    // Checks the assumption behind WideFit(): if the box were flatter than half its width, the
    // picture would be fitted by its height and the expected numbers would be wrong.
    QVERIFY(fit.fitHeight <= rig.dialog.m_nPreviewHeight);
    QCOMPARE(rig.dialog.Record(Wide()), fit);
    QCOMPARE(rig.dialog.m_strLastPreview, Wide());
    const DrawSurface& s = rig.Surface();
    // Samples the first and the last pixel inside the placement and the rows directly above and
    // below it, so an error of one row in the offset or the height is noticed.
    QCOMPARE(At(s, fit.offsetX, fit.offsetY), kWideColour);
    QCOMPARE(At(s, fit.fitWidth - 1, fit.offsetY + fit.fitHeight - 1), kWideColour);
    QCOMPARE(At(s, 0, fit.offsetY - 1), kDesktop);
    QCOMPARE(At(s, 0, fit.offsetY + fit.fitHeight), kDesktop);
    // The tall picture stands centred at full height.
    rig.ClickEntry(rig.PathList(), 1);
    const RegionRecord tall = rig.dialog.Record(Tall());
    QCOMPARE(tall.offsetY, 0);
    QCOMPARE(tall.fitHeight, rig.dialog.m_nPreviewHeight);
    QCOMPARE(tall.offsetX, (rig.dialog.m_nPreviewWidth - tall.fitWidth) / 2);
    QCOMPARE(At(s, s.Width() / 2, s.Height() / 2), kTallColour);
    QCOMPARE(At(s, 0, 0), kDesktop);
  }

  // A wide JPEG whose camera stood upright previews tall, as the show shows
  // it, unless the setting says the pictures come as stored.
  void previewTurnsByTheCameraOrientation() {
    const std::vector<uint8_t> wide(40 * 20 * 3, 90);
    QVERIFY(WriteJpegRgb(m_dir->File("s.jpg"), wide.data(), 40, 20, 90));
    // The segment below gets an explicit length, since a plain literal would end at its first zero
    // byte. It is also split in front of "Exif": the E is a hex digit and would otherwise be read
    // as part of the escape before it.
    const std::string jpeg = ReadBytes(m_dir->File("s.jpg"));
    // APP1 with a big-endian Exif directory: orientation 6.
    const std::string app1(
        "\xFF\xE1\x00\x22"
        "Exif\0\0"
        "MM\0\x2A\0\0\0\x08"
        "\0\x01"
        "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0"
        "\0\0\0\0",
        36);
    const std::string turned = m_dir->File("hoch.jpg");
    // The first two bytes are the JPEG's start marker. The segment goes directly behind them and
    // the rest of the file follows unchanged.
    QVERIFY(WriteBytes(turned, jpeg.substr(0, 2) + app1 + jpeg.substr(2)));
    {
      ManagerRig rig;
      rig.Add({turned});
      // Turned, the 40 x 20 picture is 20 x 40. It takes the full height and half of that as
      // width, cut to whole pixels: 75 in a preview 150 high.
      QCOMPARE(rig.dialog.Record(turned).fitHeight, rig.dialog.m_nPreviewHeight);
      QCOMPARE(rig.dialog.Record(turned).fitWidth, rig.dialog.m_nPreviewHeight / 2);
    }
    DecodeOptions stored;
    stored.cameraOrientation = false;
    ManagerRig rig(stored);
    rig.Add({turned});
    // With the setting off the same file keeps its stored 2:1 shape and is placed like any wide
    // picture.
    QCOMPARE(rig.dialog.Record(turned), WideFit(rig.dialog));
  }

  // A list with relative entries ("/" and "\\") previews the pictures beside
  // it, whatever the working directory is.
  void relativeEntriesPreviewFromTheListsFolder() {
    QVERIFY(std::filesystem::create_directories(m_dir->File("reise/bilder")));
    WriteSolidTga(m_dir->File("reise/bilder/tall.tga"), 20, 40, kTallColour);
    WriteSolidTga(m_dir->File("reise/wide.tga"), 40, 20, kWideColour);
    const std::string list = m_dir->File("reise/liste.zvl");
    WriteBytes(list,
               "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\nbilder\\tall.tga\r\n"
               "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\nwide.tga\r\n");
    ManagerRig rig;
    rig.platform.files.push_back({list});
    rig.Click("IDC_LOAD_LIST");
    QVERIFY(rig.platform.boxes.empty());
    const DrawSurface& s = rig.Surface();
    QCOMPARE(At(s, s.Width() / 2, s.Height() / 2), kTallColour);
    rig.ClickEntry(rig.PathList(), 1);
    QCOMPARE(At(s, s.Width() / 2, s.Height() / 2), kWideColour);
    // The entries themselves are kept as written.
    QCOMPARE(rig.Paths(), (std::vector<std::string>{"bilder\\tall.tga", "wide.tga"}));
  }

  void brokenPictureShowsOnlyTheBackground() {
    ManagerRig rig;
    rig.Add({Broken()});
    // Named when it was added; the preview itself says nothing.
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    rig.ClickEntry(rig.PathList(), 0);
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    const DrawSurface& s = rig.Surface();
    // Every seventh pixel in both directions covers the whole box with few comparisons.
    for (int y = 0; y < s.Height(); y += 7)
      for (int x = 0; x < s.Width(); x += 7) QCOMPARE(At(s, x, y), kDesktop);
    // Without a decoded picture there is no size to fit, so no placement may be written into the
    // record.
    QCOMPARE(rig.dialog.Record(Broken()), kNoRegion);
  }

  void dragGivesANormalisedRectangle_data() {
    // All four rows span the same rectangle from opposite corners, so one expected record, 5, 6,
    // 30, 20, serves them all.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("down right") << QPoint(5, 6) << QPoint(30, 20);
    QTest::newRow("up left") << QPoint(30, 20) << QPoint(5, 6);
    QTest::newRow("up right") << QPoint(5, 20) << QPoint(30, 6);
    QTest::newRow("down left") << QPoint(30, 6) << QPoint(5, 20);
  }
  void dragGivesANormalisedRectangle() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    ManagerRig rig;
    rig.Add({Wide()});
    rig.dialog.m_bModified = false;
    rig.Press(rig.InPreview(from.x(), from.y()));
    QVERIFY(rig.dialog.m_bDragging);
    // The anchor is the raw point of the press in the preview's coordinates. It is not put in
    // order; that happens only for the rectangle made from it and the current point.
    QCOMPARE(rig.dialog.m_ptAnchor, from);
    // A stop on the way, inside the final rectangle. Only the last point may count, so 17 and 13
    // must not appear in the record.
    rig.Move(rig.InPreview(17, 13));
    rig.Move(rig.InPreview(to.x(), to.y()));
    rig.Release(rig.InPreview(to.x(), to.y()));
    QVERIFY(!rig.dialog.m_bDragging);
    RegionRecord expected = WideFit(rig.dialog);
    expected.selLeft = 5;
    expected.selTop = 6;
    expected.selRight = 30;
    expected.selBottom = 20;
    QCOMPARE(rig.dialog.Record(Wide()), expected);
    QVERIFY(rig.dialog.m_bModified);
  }

  void clickStoresAnEmptyRectangle() {
    ManagerRig rig;
    rig.Add({Wide()});
    rig.Press(rig.InPreview(12, 9));
    rig.Release(rig.InPreview(12, 9));
    const RegionRecord r = rig.dialog.Record(Wide());
    // The zeros at the end take the placement out of the comparison, so that only the selection
    // counts. A click without movement is stored with equal edges and not ignored.
    QCOMPARE(Rec(r.selLeft, r.selTop, r.selRight, r.selBottom, 0, 0, 0, 0), Rec(12, 9, 12, 9, 0, 0, 0, 0));
  }

  void frameIsClippedToThePicture() {
    ManagerRig rig;
    rig.Add({Wide()});
    const int w = rig.dialog.m_nPreviewWidth, h = rig.dialog.m_nPreviewHeight;
    rig.Drag(rig.InPreview(0, 0), rig.InPreview(w - 1, h - 1));
    const RegionRecord r = rig.dialog.Record(Wide());
    // Stored unclipped: the whole preview area.
    QCOMPARE(Rec(r.selLeft, r.selTop, r.selRight, r.selBottom, 0, 0, 0, 0), Rec(0, 0, w - 1, h - 1, 0, 0, 0, 0));
    // Drawn along the inside of the picture's part of it.
    const int left = std::max(0, r.offsetX), top = std::max(0, r.offsetY);
    // Both are the first pixel outside the frame. In a 201 x 150 preview the picture lies at y =
    // 25 with 201 x 100 pixels: right is min(200, 201) = 200 and bottom min(149, 125) = 125. The
    // right side is then yellow at x = 199 and 198 and black at 197.
    const int right = std::min(w - 1, r.offsetX + r.fitWidth), bottom = std::min(h - 1, r.offsetY + r.fitHeight);
    const DrawSurface& s = rig.Surface();
    // Two pixels of yellow, then a dark edge, then the picture.
    for (int inset : {0, 1}) {
      QCOMPARE(At(s, left + inset, top + inset), kYellow);
      QCOMPARE(At(s, right - 1 - inset, bottom - 1 - inset), kYellow);
      QCOMPARE(At(s, (left + right) / 2, top + inset), kYellow);
      QCOMPARE(At(s, left + inset, (top + bottom) / 2), kYellow);
    }
    QCOMPARE(At(s, left + 2, top + 2), kBlack);
    QCOMPARE(At(s, right - 3, (top + bottom) / 2), kBlack);
    QCOMPARE(At(s, left + 3, top + 3), kWideColour);
    QCOMPARE(At(s, left, top - 1), kDesktop);
    QCOMPARE(At(s, left, bottom), kDesktop);
  }

  void leavingThePreviewFreezesTheRectangle() {
    ManagerRig rig;
    rig.Add({Wide()});
    rig.Press(rig.InPreview(10, 10));
    rig.Move(rig.InPreview(20, 15));
    const RegionRecord inside = rig.dialog.Record(Wide());
    QCOMPARE(inside.selRight, 20);
    // Over the dialog beside the preview, then over a list: nothing changes.
    rig.Move(rig.Preview()->pos() + QPoint(-4, 15));
    rig.Move(rig.OverPathList());
    QCOMPARE(rig.dialog.Record(Wide()), inside);
    QVERIFY(rig.dialog.m_bDragging);
    // Back over the preview the drag goes on from its anchor.
    rig.Move(rig.InPreview(4, 2));
    const RegionRecord back = rig.dialog.Record(Wide());
    QCOMPARE(Rec(back.selLeft, back.selTop, back.selRight, back.selBottom, 0, 0, 0, 0), Rec(4, 2, 10, 10, 0, 0, 0, 0));
    rig.Release(rig.InPreview(4, 2));
    QVERIFY(!rig.dialog.m_bDragging);
  }

  void releaseTheDialogDoesNotReceiveLeavesTheDragRunning_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("list box") << "list";
    QTest::newRow("button") << "button";
    QTest::newRow("comment edit") << "edit";
    QTest::newRow("outside") << "outside";
  }
  void releaseTheDialogDoesNotReceiveLeavesTheDragRunning() {
    QFETCH(QString, where);
    ManagerRig rig;
    rig.Add({Wide()});
    QPoint elsewhere = rig.OverPathList();
    if (where == "button") elsewhere = rig.Button("IDC_MOVE_UP")->geometry().center();
    if (where == "edit") elsewhere = rig.Edit("IDC_COMMENT_EDIT")->geometry().center();
    if (where == "outside") {
      elsewhere = QPoint(rig.dialog.width() + 20, 10);
      // Qt Test warns about the move and about the release, one message each. An ignored message
      // that does not arrive fails the test, so the count has to match the mouse calls outside the
      // window.
      for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside target window")));
    }
    rig.Press(rig.InPreview(10, 10));
    rig.Move(elsewhere);
    rig.Release(elsewhere);
    QVERIFY(rig.dialog.m_bDragging);
    // Moves over the preview with the button up still change the rectangle.
    rig.Move(rig.InPreview(25, 18));
    RegionRecord r = rig.dialog.Record(Wide());
    QCOMPARE(Rec(r.selLeft, r.selTop, r.selRight, r.selBottom, 0, 0, 0, 0), Rec(10, 10, 25, 18, 0, 0, 0, 0));
    // A release over the dialog's own surface ends the drag.
    rig.Press(rig.OwnSurface());
    rig.Release(rig.OwnSurface());
    QVERIFY(!rig.dialog.m_bDragging);
    rig.Move(rig.InPreview(30, 20));
    r = rig.dialog.Record(Wide());
    // The move to x = 30 came after the end of the drag, so the right edge keeps its 25.
    QCOMPARE(r.selRight, 25);
  }

  void releaseWithoutPressChangesNothing() {
    ManagerRig rig;
    rig.Add({Wide()});
    rig.dialog.m_bModified = false;
    const RegionRecord before = rig.dialog.Record(Wide());
    rig.Release(rig.InPreview(10, 10));
    // Had the release started a drag or left one running, this move would stretch a rectangle.
    rig.Move(rig.InPreview(20, 20));
    QCOMPARE(rig.dialog.Record(Wide()), before);
    QVERIFY(!rig.dialog.m_bModified);
  }

  void pressWithoutEntryOrOutsideThePreviewDoesNothing() {
    ManagerRig rig;
    // Without an entry there is no path under which a region could be stored, so the press must
    // not begin a drag.
    rig.Press(rig.InPreview(10, 10));
    rig.Release(rig.InPreview(10, 10));
    QVERIFY(!rig.dialog.m_bDragging);
    QVERIFY(!rig.dialog.m_bModified);
    rig.Add({Wide()});
    rig.Press(rig.OwnSurface());
    QVERIFY(!rig.dialog.m_bDragging);
    rig.Release(rig.OwnSurface());
    QCOMPARE(rig.dialog.Record(Wide()), WideFit(rig.dialog));
  }

  void previewSwitchedOff() {
    ManagerRig rig;
    rig.PreviewCheck()->setChecked(false);
    rig.Add({Wide()});
    const DrawSurface& s = rig.Surface();
    // Switched off, the box still counts as drawn: it shows the plain background instead of the
    // picture.
    QVERIFY(rig.Preview()->HasBeenDrawn());
    QCOMPARE(At(s, s.Width() / 2, s.Height() / 2), kDesktop);
    rig.Drag(rig.InPreview(3, 4), rig.InPreview(20, 14));
    // A selection without a placement.
    QCOMPARE(rig.dialog.Record(Wide()), Rec(3, 4, 20, 14, -1, -1, -1, -1));
    // The selection is stored, but no frame appears while the preview is off.
    QCOMPARE(At(s, 3, 4), kDesktop);
    // Switched on again, the next drawing previews and places the picture.
    rig.PreviewCheck()->setChecked(true);
    // Adding selects entry 0 and draws it, so the wide picture is fitted and not the new one.
    rig.Add({Tall()});
    QCOMPARE(rig.dialog.SelectedIndex(), 0);
    RegionRecord expected = WideFit(rig.dialog);
    expected.selLeft = 3;
    expected.selTop = 4;
    expected.selRight = 20;
    expected.selBottom = 14;
    // A region stored without a placement takes the current one. A region that already has a
    // placement keeps it, as frameDrawnAtOneSizeIsScaledAtAnother checks.
    QCOMPARE(rig.dialog.Record(Wide()), expected);
  }

  void entriesOfOnePathShareTheSelection() {
    ManagerRig rig;
    rig.Add({Wide(), Tall(), Wide()});
    rig.Drag(rig.InPreview(6, 8), rig.InPreview(26, 19));
    // Copied, because the surface is drawn over as soon as another entry is selected.
    const std::vector<uint8_t> first(rig.Surface().Bits(),
                                     rig.Surface().Bits() + rig.Surface().Stride() * rig.Surface().Height());
    rig.ClickEntry(rig.PathList(), 1);
    rig.ClickEntry(rig.PathList(), 2);
    const std::vector<uint8_t> third(rig.Surface().Bits(),
                                     rig.Surface().Bits() + rig.Surface().Stride() * rig.Surface().Height());
    QVERIFY(first == third);
    const int ox = rig.dialog.Record(Wide()).offsetX, oy = rig.dialog.Record(Wide()).offsetY;
    // Now drawn while entry 2 is selected, and looked at through entry 0, so the sharing is
    // checked in both directions.
    rig.Drag(rig.InPreview(ox + 2, oy + 2), rig.InPreview(ox + 9, oy + 9));
    rig.ClickEntry(rig.PathList(), 0);
    QCOMPARE(rig.dialog.Record(Wide()).selRight, ox + 9);
    // The right edge itself lies outside the frame: with selRight at ox + 9 the last yellow pixel
    // is at ox + 8.
    QCOMPARE(At(rig.Surface(), ox + 8, oy + 2), kYellow);
    QCOMPARE(At(rig.Surface(), ox + 9, oy + 2), kWideColour);
  }

  void previewFollowsTheDialogsSize() {
    ManagerRig rig;
    rig.Add({Wide(), Tall()});
    rig.dialog.m_bModified = false;
    const RegionRecord small = rig.dialog.Record(Wide());
    rig.Resize(300, 200);
    QCOMPARE(rig.dialog.m_nPreviewWidth, rig.Preview()->width());
    QCOMPARE(rig.dialog.m_nPreviewHeight, rig.Preview()->height());
    // The wide picture filled the old preview's width, so this tells that the box has grown.
    // Otherwise the comparisons below would also hold with the old placement.
    QVERIFY(rig.dialog.m_nPreviewWidth > small.fitWidth);
    // Fitted again: a record without a region takes the new placement.
    const RegionRecord fit = WideFit(rig.dialog);
    QCOMPARE(rig.dialog.Record(Wide()), fit);
    // These members hold the placement on screen now. For an entry without a region the record
    // holds the same numbers; one with a region may carry those of an earlier size.
    QCOMPARE(rig.dialog.m_nFitWidth, fit.fitWidth);
    QCOMPARE(rig.dialog.m_nFitHeight, fit.fitHeight);
    QCOMPARE(rig.dialog.m_nOffsetY, fit.offsetY);
    const DrawSurface& s = rig.Surface();
    QCOMPARE(s.Width(), rig.Preview()->width());
    QCOMPARE(s.Height(), rig.Preview()->height());
    QCOMPARE(At(s, fit.offsetX, fit.offsetY), kWideColour);
    QCOMPARE(At(s, fit.fitWidth - 1, fit.offsetY + fit.fitHeight - 1), kWideColour);
    QCOMPARE(At(s, 0, fit.offsetY - 1), kDesktop);
    QCOMPARE(At(s, 0, fit.offsetY + fit.fitHeight), kDesktop);
    // The next picture gets the new size too.
    rig.ClickEntry(rig.PathList(), 1);
    QCOMPARE(rig.dialog.Record(Tall()).fitHeight, rig.dialog.m_nPreviewHeight);
    // The tall picture fills the full height, so even the bottom row shows it.
    QCOMPARE(At(s, s.Width() / 2, s.Height() - 1), kTallColour);
    // Back at the smallest size, the first placement again.
    rig.Resize(0, 0);
    rig.ClickEntry(rig.PathList(), 0);
    QCOMPARE(rig.dialog.Record(Wide()), small);
    // A new placement is no change of the list.
    QVERIFY(!rig.dialog.m_bModified);
  }

  void frameDrawnAtOneSizeIsScaledAtAnother() {
    ManagerRig rig;
    rig.Add({Wide()});
    const RegionRecord fit = rig.dialog.Record(Wide());
    // A quarter of the picture in from each side.
    rig.Drag(rig.InPreview(fit.offsetX + fit.fitWidth / 4, fit.offsetY + fit.fitHeight / 4),
             rig.InPreview(fit.offsetX + fit.fitWidth * 3 / 4, fit.offsetY + fit.fitHeight * 3 / 4));
    const RegionRecord drawn = rig.dialog.Record(Wide());
    rig.dialog.m_bModified = false;
    rig.Resize(300, 200);
    // The record keeps the placement it was drawn in; resizing is no change.
    QCOMPARE(rig.dialog.Record(Wide()), drawn);
    QVERIFY(!rig.dialog.m_bModified);
    // Its frame stands a quarter in from each side of the larger picture.
    const int ox = rig.dialog.m_nOffsetX, oy = rig.dialog.m_nOffsetY;
    const int fw = rig.dialog.m_nFitWidth, fh = rig.dialog.m_nFitHeight;
    // The picture must have grown clearly, or a frame left unscaled could still lie within the one
    // pixel allowed below.
    QVERIFY(fw > fit.fitWidth * 3 / 2);
    const DrawSurface& s = rig.Surface();
    // One row and one column through the middle of the picture each cross two sides of the frame
    // and miss the other two, so every yellow pixel found belongs to a crossed side.
    std::vector<int> xs, ys;
    for (int x = 0; x < s.Width(); ++x)
      if (At(s, x, oy + fh / 2) == kYellow) xs.push_back(x);
    for (int y = 0; y < s.Height(); ++y)
      if (At(s, ox + fw / 2, y) == kYellow) ys.push_back(y);
    // Each side two pixels wide.
    QCOMPARE(xs.size(), size_t(4));
    QCOMPARE(ys.size(), size_t(4));
    // One pixel of slack, as the edge is cut to whole pixels at the old size and then scaled. A
    // width of 201 puts it at 50, which at 351 becomes 87.3, while a quarter of 351 is 87.75.
    QVERIFY2(std::abs(xs.front() - (ox + fw / 4)) <= 1, qPrintable(QString::number(xs.front())));
    QVERIFY2(std::abs(xs.back() + 1 - (ox + fw * 3 / 4)) <= 1, qPrintable(QString::number(xs.back())));
    QVERIFY2(std::abs(ys.front() - (oy + fh / 4)) <= 1, qPrintable(QString::number(ys.front())));
    QVERIFY2(std::abs(ys.back() + 1 - (oy + fh * 3 / 4)) <= 1, qPrintable(QString::number(ys.back())));
  }

  // ---- From the manager into the show ----

  void regionDrawnInTheManagerIsWhatTheShowShows() {
    // A picture whose every pixel tells where it came from.
    const int W = 64, H = 32;
    // Both factors keep the values within a byte: x * 4 ends at 252 and y * 8 at 248. So no two
    // pixels are alike, and a crop shifted by one pixel shows.
    auto pixel = [](int x, int y) {
      return Rgb{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 8), static_cast<uint8_t>(255 - x * 2)};
    };
    const std::string picture = m_dir->File("muster.tga");
    WriteTga(picture, W, H, pixel);
    // White covers nothing: the show's first frame is the prepared picture.
    WriteSolidPng(m_dir->File("defmaske.png"), 100, 100, Rgb{255, 255, 255});

    const std::string list = m_dir->File("ausschnitt.zvl");
    // Declared outside the block because the expected crop is computed from it after the manager
    // is gone.
    RegionRecord r;
    {
      ManagerRig rig;
      rig.Add({picture});
      const RegionRecord fit = rig.dialog.Record(picture);
      rig.Drag(rig.InPreview(fit.offsetX + fit.fitWidth / 4, fit.offsetY + fit.fitHeight / 5),
               rig.InPreview(fit.offsetX + fit.fitWidth * 3 / 4, fit.offsetY + fit.fitHeight * 4 / 5));
      rig.platform.files.push_back({list});
      rig.Click("IDC_SAVE_LIST");
      r = rig.dialog.Record(picture);
    }
    // The fitted width is a divisor below, and an empty region would leave no picture to write.
    QVERIFY(r.fitWidth > 0 && r.selRight > r.selLeft && r.selBottom > r.selTop);

    // The crop by the list format's rule, and the picture cut to it.
    const double sx = static_cast<double>(W) / r.fitWidth, sy = static_cast<double>(H) / r.fitHeight;
    // Preview coordinates become picture coordinates: subtract the offset, multiply by picture
    // size over fitted size, cut the fraction. With a fitted width of 201, the edges 50 and 150
    // give 15.9 and 47.8, so columns 15 up to but not including 47.
    const int x1 = static_cast<int>((r.selLeft - r.offsetX) * sx), y1 = static_cast<int>((r.selTop - r.offsetY) * sy);
    const int x2 = static_cast<int>((r.selRight - r.offsetX) * sx),
              y2 = static_cast<int>((r.selBottom - r.offsetY) * sy);
    QVERIFY(x1 >= 0 && y1 >= 0 && x2 <= W && y2 <= H);
    const std::string cropFile = m_dir->File("crop.tga");
    WriteTga(cropFile, x2 - x1, y2 - y1, [&](int x, int y) { return pixel(x1 + x, y1 + y); });
    // ... fitted into the 160 x 120 view: wider than high, so full width first.
    CRgbImage expected;
    QCOMPARE(expected.Load(cropFile), kImageOk);
    const int cw = x2 - x1, ch = y2 - y1;
    QVERIFY(cw > ch);
    // Full width first, then the height by the crop's shape: a crop of 32 x 19 gives 160 x 95 at y
    // = 12.
    int fw = 160, fh = static_cast<int>(static_cast<double>(ch) / cw * 160), ox = 0, oy = (120 - fh) / 2;
    // A negative offset means that the height does not fit, so the height sets the scale instead.
    // A crop of 32 x 28 would be 140 high; it becomes 137 x 120 at x = 11.
    if (oy < 0) {
      fw = static_cast<int>(static_cast<double>(cw) / ch * 120);
      fh = 120;
      ox = (160 - fw) / 2;
      oy = 0;
    }
    QCOMPARE(expected.Resize(fw, fh), kImageOk);

    ViewRig view(*m_dir);
    QVERIFY(view.Show().LoadPictureList(list));
    // Lets the view handle its pending events, so that the surface holds the new picture before it
    // is read.
    QCoreApplication::processEvents();
    const DrawSurface& s = view.Show().Surface();
    QCOMPARE(s.Width(), 160);
    QCOMPARE(s.Height(), 120);
    const uint8_t* e = expected.GetPixels();
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) {
        const bool inside = x >= ox && x < ox + fw && y >= oy && y < oy + fh;
        const Rgb want = inside ? Rgb{e[((y - oy) * fw + (x - ox)) * 3], e[((y - oy) * fw + (x - ox)) * 3 + 1],
                                      e[((y - oy) * fw + (x - ox)) * 3 + 2]}
                                : kDesktop;
        // Compared with a plain if and reported only on a difference, since a check macro for each
        // of the 19200 pixels would be slow and would not name the position.
        if (!(At(s, x, y) == want)) QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
      }
    }

    // The command-line export plays the same list to the same first frame.
    QString bin = qEnvironmentVariable("ZORVIK_BIN_DIR");
    // Without the environment variable the tool is looked for in the bin folder next to the test's
    // own folder.
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    const QString out = QString::fromStdString(m_dir->File("frames"));
    QProcess cli;
    // Size and template have to match the view above, because the exported frame is compared with
    // its surface byte by byte.
    cli.start(
        bin + QStringLiteral("/zorvik3-cli"),
        {QStringLiteral("export"), QString::fromStdString(list), out, QStringLiteral("--size"),
         QStringLiteral("160x120"), QStringLiteral("--tiles"), QStringLiteral("8x5"), QStringLiteral("--template"),
         QString::fromStdString(m_dir->File("defmaske.png")), QStringLiteral("--transparency"), QStringLiteral("0")});
    // Also false when the program could not be started, so a missing tool ends the test here and
    // not at the exit code.
    QVERIFY2(cli.waitForFinished(60000), "zorvik3-cli did not finish");
    QCOMPARE(cli.exitCode(), 0);
    CRgbImage frame;
    QCOMPARE(frame.Load((out + QStringLiteral("/frame-00000.png")).toStdString()), kImageOk);
    QCOMPARE(frame.Width(), 160);
    QCOMPARE(frame.Height(), 120);
    const uint8_t* f = frame.GetPixels();
    for (int y = 0; y < 120; ++y)
      QVERIFY2(std::equal(f + y * 160 * 3, f + (y + 1) * 160 * 3, s.Pixel(0, y)),
               qPrintable(QStringLiteral("row %1 differs").arg(y)));
  }

  void regionKeepsItsMeaningAcrossPreviewSizes() {
    const int W = 32, H = 16;
    // Sized for 32 x 16 pixels: x * 8 ends at 248 and y * 16 at 240, so the values stay within a
    // byte and each pixel is unique.
    auto pixel = [](int x, int y) {
      return Rgb{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 16), static_cast<uint8_t>(255 - x * 4)};
    };
    const std::string picture = m_dir->File("muster.tga");
    WriteTga(picture, W, H, pixel);
    WriteSolidPng(m_dir->File("defmaske.png"), 100, 100, Rgb{255, 255, 255});
    // The picture's part a record stands for, by the list format's rule.
    const auto cut = [&](const RegionRecord& r) {
      // The same rule as in the test above: minus the offset, times picture size over fitted size,
      // fraction cut. The record's own placement is used, so the result does not depend on the
      // preview's current size.
      const double sx = static_cast<double>(W) / r.fitWidth, sy = static_cast<double>(H) / r.fitHeight;
      const int x1 = static_cast<int>((r.selLeft - r.offsetX) * sx), y1 = static_cast<int>((r.selTop - r.offsetY) * sy);
      const int x2 = static_cast<int>((r.selRight - r.offsetX) * sx),
                y2 = static_cast<int>((r.selBottom - r.offsetY) * sy);
      return QRect(x1, y1, x2 - x1, y2 - y1);
    };
    const QRect wanted(8, 4, 16, 8);
    const std::string small = m_dir->File("klein.zvl"), large = m_dir->File("gross.zvl");
    RegionRecord drawnSmall, drawnLarge;
    {
      ManagerRig rig;
      rig.Add({picture});
      // Drags over the wanted part in the preview's current placement: the
      // first preview pixel of each picture pixel (the preview is larger).
      const auto drag = [&] {
        const CPictureListDlg& d = rig.dialog;
        // Rounds up, because cut() rounds down. With a fitted width of 201, column 8 starts at
        // 50.25: rounded up to 51 it maps back to 8.1 and so to 8, while 50 would give 7.96 and so
        // 7.
        const auto x = [&](int px) { return d.m_nOffsetX + (px * d.m_nFitWidth + W - 1) / W; };
        const auto y = [&](int py) { return d.m_nOffsetY + (py * d.m_nFitHeight + H - 1) / H; };
        rig.Drag(rig.InPreview(x(wanted.left()), y(wanted.top())),
                 rig.InPreview(x(wanted.left() + wanted.width()), y(wanted.top() + wanted.height())));
        return d.Record(picture);
      };
      drawnSmall = drag();
      rig.platform.files.push_back({small});
      rig.Click("IDC_SAVE_LIST");
      rig.Resize(300, 200);
      // Resizing alone keeps the record with its old placement. Only the second drag replaces both
      // the region and the placement.
      QCOMPARE(rig.dialog.Record(picture), drawnSmall);
      drawnLarge = drag();
      rig.platform.files.push_back({large});
      rig.Click("IDC_SAVE_LIST");
    }
    // Makes sure that the two records really come from different placements; otherwise the
    // comparisons below would say nothing.
    QVERIFY(drawnLarge.fitWidth > drawnSmall.fitWidth);
    QCOMPARE(cut(drawnSmall), wanted);
    QCOMPARE(cut(drawnLarge), wanted);
    QCOMPARE(ReadBytes(small), "#EXTZVL\r\n" + FormatManagerInfo(drawnSmall, "") + "\r\nmuster.tga\r\n");

    // The show plays both lists to the same first frame, the wanted part only.
    ViewRig view(*m_dir);
    const auto firstFrame = [&](const std::string& list) {
      // An empty vector stands for a list that did not load. The caller checks the first result
      // for it, so two failed loads cannot pass as equal frames.
      if (!view.Show().LoadPictureList(list)) return std::vector<uint8_t>();
      QCoreApplication::processEvents();
      const DrawSurface& s = view.Show().Surface();
      // A copy, as the same view draws the second list into its surface afterwards.
      return std::vector<uint8_t>(s.Bits(), s.Bits() + s.Stride() * s.Height());
    };
    const std::vector<uint8_t> fromSmall = firstFrame(small);
    QVERIFY(!fromSmall.empty());
    // The frames agree byte for byte although the records hold different numbers. For the pixel
    // checked next: 16 x 8 is enlarged ten times to 160 x 80 with 20 rows above it, so row 60 of
    // the view is row 4 of the wanted part.
    QVERIFY(fromSmall == firstFrame(large));
    // 16 x 8 fills the 160 x 120 view across: its left column is the wanted part's left column.
    QCOMPARE(At(view.Show().Surface(), 0, 60), pixel(wanted.left(), wanted.top() + 4));
  }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The .moc file
// is included after it because a class with Q_OBJECT that is declared in a .cpp file needs its
// generated code in the same file.
QTEST_MAIN(ListManagerTest)
#include "list_manager_test.moc"

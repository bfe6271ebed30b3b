// The recent-file list: its place in the "&Datei" menu, its order and size,
// its store across restarts, and the entries that stay when their file fails.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <filesystem>

#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

// The working directory is `dir` while it lives.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& dir) : m_before(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(dir));
  }
  ~WorkingDirectory() { QDir::setCurrent(m_before); }

 private:
  QString m_before;
};

}  // namespace

namespace {

// The "&Datei" menu's items between its two separators.
QList<QAction*> RecentBlock(CMainFrame* frame) {
  QMenu* file = frame->menuBar()->actions().front()->menu();
  QList<QAction*> block;
  int separators = 0;
  for (QAction* a : file->actions()) {
    if (a->isSeparator())
      ++separators;
    else if (separators == 1)
      block.push_back(a);
  }
  return block;
}

// The menu entries' paths, newest first; the label is a mnemonic number and
// the path.
std::vector<std::string> MenuPaths(CMainFrame* frame) {
  std::vector<std::string> paths;
  const QList<QAction*> block = RecentBlock(frame);
  for (int i = 0; i < block.size(); ++i) {
    const QString prefix = QStringLiteral("&%1 ").arg(i + 1);
    if (!block[i]->text().startsWith(prefix) || !block[i]->isEnabled())
      return {"bad entry: " + block[i]->text().toStdString()};
    paths.push_back(
        block[i]->text().mid(prefix.size()).replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString());
  }
  return paths;
}

std::vector<std::string> StoredPaths(const std::string& ini) {
  QSettings stored(QString::fromStdString(ini), QSettings::IniFormat);
  std::vector<std::string> paths;
  for (int i = 1; i <= 20; ++i) {
    const QString v = stored.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    if (!v.isEmpty()) paths.push_back(v.toStdString());
  }
  return paths;
}

}  // namespace

class RecentFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void placeholderUntilFirstListThenKeptAcrossRestart() {
    AppRig rig;
    rig.Start();
    QList<QAction*> block = RecentBlock(rig.Frame());
    QCOMPARE(block.size(), 1);
    QCOMPARE(block[0]->text(), QStringLiteral("Letzte Datei"));
    QVERIFY(!block[0]->isEnabled());

    const std::string list = rig.MakeList("zwei.zvl", 2);
    rig.platform.files.push_back({list});
    rig.Frame()->Action(ID_LIST_START)->trigger();
    QCOMPARE(MenuPaths(rig.Frame()), std::vector<std::string>{list});

    rig.Restart();
    QCOMPARE(MenuPaths(rig.Frame()), std::vector<std::string>{list});
    QCOMPARE(rig.app->Recent().Entries(), std::vector<std::string>{list});
  }

  // A program with its Zorvik.cfg beside it (a USB stick) keeps its recent
  // lists there too, and nothing in the user's configuration; an installed
  // one keeps them in the user's configuration.
  void portableProgramKeepsItsRecentListsBesideItself() {
    AppRig rig;
    const QByteArray configHome = rig.dir.File("home-config").c_str();
    qputenv("XDG_CONFIG_HOME", configHome);
    const std::string list = rig.MakeList("zwei.zvl", 2);
    {
      std::unique_ptr<QSettings> store = OpenRecentFileStore();
      QCOMPARE(store->fileName(), QString::fromStdString(rig.dir.File("zorvik3.conf")));
      RecentFileList recent;
      recent.Add(list);
      recent.Save(*store);
    }
    QCOMPARE(StoredPaths(rig.dir.File("zorvik3.conf")), std::vector<std::string>{list});
    {
      std::unique_ptr<QSettings> store = OpenRecentFileStore();
      RecentFileList again;
      again.Load(*store);
      QCOMPARE(again.Entries(), std::vector<std::string>{list});
    }
    QVERIFY(!QFileInfo::exists(QString::fromUtf8(configHome)));
    // Installed: not beside the program.
    rig.seams.SetProgramDir(rig.dir.File("bin"), false);
    const QString installed = OpenRecentFileStore()->fileName();
    QVERIFY(installed != QString::fromStdString(rig.dir.File("zorvik3.conf")));
    QVERIFY(installed.endsWith(QStringLiteral("/zorvik3/zorvik3.conf")));
    qunsetenv("XDG_CONFIG_HOME");
  }

  void keepsSixteenNewestFirst() {
    AppRig rig;
    rig.Start();
    std::vector<std::string> lists;
    for (int i = 1; i <= 17; ++i) lists.push_back(rig.MakeList("liste" + std::to_string(i) + ".zvl", 1));
    for (const std::string& l : lists) rig.app->OpenDocumentFile(l);
    const std::vector<std::string> newest(lists.rbegin(), lists.rbegin() + 16);
    QCOMPARE(rig.app->Recent().Entries(), newest);
    QCOMPARE(MenuPaths(rig.Frame()), newest);

    // Opening one again moves it to the front without a duplicate.
    rig.app->OpenDocumentFile(lists[5]);
    std::vector<std::string> moved = newest;
    moved.erase(std::find(moved.begin(), moved.end(), lists[5]));
    moved.insert(moved.begin(), lists[5]);
    QCOMPARE(MenuPaths(rig.Frame()), moved);

    rig.Restart();
    QCOMPARE(StoredPaths(rig.dir.File("recent.ini")), moved);
    QCOMPARE(MenuPaths(rig.Frame()), moved);
  }

  void choosingAnEntryOpensIt() {
    AppRig rig;
    rig.Start();
    const std::string a = rig.MakeList("a.zvl", 1), b = rig.MakeList("b.zvl", 2);
    rig.app->OpenDocumentFile(a);
    rig.app->OpenDocumentFile(b);
    RecentBlock(rig.Frame())[1]->trigger();
    QCOMPARE(rig.Show().Sequence().ListPath(), a);
    QCOMPARE(rig.Title(), "zorvik3 - " + std::string(kTitleBanner) + a);
    QCOMPARE(MenuPaths(rig.Frame()), (std::vector<std::string>{a, b}));
  }

  void temporaryListIsNeverEntered() {
    AppRig rig;
    rig.Start();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(rig.dir.Path())));
    WriteBytes(rig.dir.File("~temp.zvl"), ListText({rig.Picture(0)}));
    rig.app->OpenDocumentFile("~temp.zvl");
    QDir::setCurrent(previous);
    QVERIFY(rig.Show().Sequence().ListLoaded());
    QVERIFY(rig.app->Recent().Entries().empty());
    QCOMPARE(RecentBlock(rig.Frame()).front()->text(), QStringLiteral("Letzte Datei"));
    // The quick import's list in the cache is left out by its full path too.
    QVERIFY(std::filesystem::create_directories(rig.dir.File("cache/zorvik3")));
    WriteBytes(rig.dir.File("cache/zorvik3/~temp.zvl"), ListText({rig.Picture(0)}));
    rig.app->OpenDocumentFile(rig.dir.File("cache/zorvik3/../zorvik3/~temp.zvl"));
    QVERIFY(rig.Show().Sequence().ListLoaded());
    QVERIFY(rig.app->Recent().Entries().empty());
    // Anywhere else the name is a list like any other.
    rig.app->OpenDocumentFile(rig.dir.File("~temp.zvl"));
    QCOMPARE(MenuPaths(rig.Frame()), std::vector<std::string>{rig.dir.File("~temp.zvl")});
  }

  // One file, one entry: relative and roundabout names are stored absolute
  // and folded; "&" in a name shows as itself.
  void entriesAreAbsoluteAndShowTheirAmpersand() {
    AppRig rig;
    rig.Start();
    const std::string quiz = rig.dir.File("Quiz & Spiel.zvl");
    WriteBytes(quiz, ListText({rig.Picture(0)}));
    QVERIFY(std::filesystem::create_directory(rig.dir.File("sub")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(rig.dir.File("sub"))));
    rig.app->OpenDocumentFile("../Quiz & Spiel.zvl");
    rig.app->OpenDocumentFile(rig.dir.File("sub/..//./Quiz & Spiel.zvl"));
    QDir::setCurrent(previous);
    rig.app->OpenDocumentFile(quiz);
    QCOMPARE(rig.app->Recent().Entries(), std::vector<std::string>{quiz});
    const QList<QAction*> block = RecentBlock(rig.Frame());
    QCOMPARE(block.size(), 1);
    QCOMPARE(block[0]->text(), QStringLiteral("&1 ") + QString::fromStdString(rig.dir.File("Quiz && Spiel.zvl")));
    QCOMPARE(QAction(block[0]->text()).iconText(), QString::fromStdString("1 " + quiz));
    rig.Restart();
    QCOMPARE(rig.app->Recent().Entries(), std::vector<std::string>{quiz});
  }

  void entryStaysWhenItsFileIsGone() {
    AppRig rig;
    rig.Start();
    const std::string a = rig.MakeList("a.zvl", 1), b = rig.MakeList("b.zvl", 1);
    rig.app->OpenDocumentFile(a);
    rig.app->OpenDocumentFile(b);
    std::remove(a.c_str());
    RecentBlock(rig.Frame())[1]->trigger();
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{"<" + a +
                                                               ">\nDatei kann nicht ge\xC3\xB6"
                                                               "ffnet werden!"});
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Error);
    QCOMPARE(MenuPaths(rig.Frame()), (std::vector<std::string>{b, a}));
    rig.Restart();
    QCOMPARE(MenuPaths(rig.Frame()), (std::vector<std::string>{b, a}));
  }

  void nameInOtherEncodingOpensAfterRestart() {
    AppRig rig;
    rig.Start();
    // A name with a Latin-1 umlaut: bytes that are no UTF-8.
    const std::string odd = rig.dir.File("B\xE4lder.zvl");
    WriteBytes(odd, ListText({rig.Picture(0)}));
    const std::string plain = rig.MakeList("b.zvl", 1);
    rig.app->OpenDocumentFile(odd);
    rig.app->OpenDocumentFile(plain);
    rig.Restart();
    QCOMPARE(rig.app->Recent().Entries(), (std::vector<std::string>{plain, odd}));
    RecentBlock(rig.Frame())[1]->trigger();
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.Show().Sequence().ListPath(), odd);
  }

  // Ctrl+S saves the running list under a chosen name; it never writes an
  // empty file, so a list chosen in its dialog is never destroyed.
  void ctrlSNeverDestroysAList() {
    AppRig rig;
    rig.Start();
    const std::string keep = rig.MakeList("behalten.zvl", 2);
    const std::string before = ReadBytes(keep);
    // Nothing running: said so, no dialog, nothing written or entered.
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{kMsgNothingToSave});
    QVERIFY(rig.platform.dialogs.empty());
    QCOMPARE(ReadBytes(keep), before);
    QVERIFY(rig.app->Recent().Entries().empty());

    // A running list chosen over an existing one: that file now holds the
    // running list, read back entry for entry.
    const std::string running = rig.MakeList("laufend.zvl", 3);
    rig.app->OpenDocumentFile(running);
    rig.platform.files.push_back({keep});
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rig.platform.dialogs.back().kind, std::string("save"));
    QCOMPARE(rig.platform.dialogs.back().setup.filter, std::string(kListFilter));
    QCOMPARE(rig.platform.dialogs.back().setup.defaultExt, std::string("zvl"));
    std::vector<ListEntry> saved, original;
    QCOMPARE(ReadPictureList(keep, &saved), ListReadStatus::Ok);
    QCOMPARE(ReadPictureList(running, &original), ListReadStatus::Ok);
    QCOMPARE(saved, original);
    QCOMPARE(rig.app->Recent().Entries(), (std::vector<std::string>{keep, running}));

    // Cancelled: nothing changes.
    const std::string now = ReadBytes(keep);
    QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadBytes(keep), now);
    for (const std::string& entry : rig.app->Recent().Entries()) QVERIFY(!ReadBytes(entry).empty());
  }

  // Ctrl+S into another folder names every picture as the show found it
  // from there, one found in the working directory too; a picture beside
  // the new list is relative. Beside itself it writes what it wrote before.
  void ctrlSIntoAnotherFolderKeepsThePictures() {
    AppRig rig;
    rig.Start();
    for (const char* folder : {"anders", "arbeit"}) QVERIFY(std::filesystem::create_directories(rig.dir.File(folder)));
    WriteSolidTga(rig.dir.File("arbeit/nur-hier.tga"), 16, 12, kPictureColours[1]);
    WriteSolidTga(rig.dir.File("anders/hier.tga"), 16, 12, kPictureColours[2]);
    const std::string list = rig.dir.File("liste.zvl");
    WriteBytes(list, ListText({"bild0.tga", "nur-hier.tga", rig.dir.File("anders/hier.tga")}));
    const std::string copy = rig.dir.File("anders/kopie.zvl");
    std::vector<ListEntry> running;
    {
      const WorkingDirectory in(rig.dir.File("arbeit"));
      rig.app->OpenDocumentFile(list);
      running = rig.Show().ListEntries();
      QCOMPARE(running.size(), size_t{3});
      QCOMPARE(running[1].path, std::string("nur-hier.tga"));

      const std::string beside = rig.dir.File("daneben.zvl");
      rig.platform.files.push_back({beside});
      QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
      std::vector<ListEntry> besideEntries;
      QCOMPARE(ReadPictureList(beside, &besideEntries), ListReadStatus::Ok);
      QCOMPARE(besideEntries, running);

      rig.platform.files.push_back({copy});
      QTest::keyClick(rig.View(), Qt::Key_S, Qt::ControlModifier);
    }
    std::vector<ListEntry> saved;
    QCOMPARE(ReadPictureList(copy, &saved), ListReadStatus::Ok);
    const std::vector<std::string> expected = {rig.Picture(0), rig.dir.File("arbeit/nur-hier.tga"), "hier.tga"};
    QCOMPARE(saved.size(), expected.size());
    for (size_t i = 0; i < saved.size(); ++i) QCOMPARE(saved[i].path, expected[i]);
    rig.app->OpenDocumentFile(copy);
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.Show().Sequence().Count(), 3);
    for (const std::string& path : rig.Show().Sequence().Paths()) QVERIFY2(std::filesystem::exists(path), path.c_str());
  }
};

QTEST_MAIN(RecentFilesTest)
#include "recent_files_test.moc"

// "Bilder laden": a selection of pictures becomes a list, saved under a
// chosen name or as "~temp.zvl" in the user's cache folder, and starts at
// once; every cancel leaves the running show as it was.
#include <unistd.h>

#include <QtTest>
#include <climits>

#include "dialog_rig.h"
#include "lists/list_file.h"
#include "lists/list_messages.h"

using namespace dialog_test;

namespace {

// Runs the picture import against a scripted platform and checks what it asks, writes and shows. A
// test queues file dialog results in rig.platform.files and box answers in rig.platform.answers,
// then calls OnLoadPictures, which uses them up in the order its dialogs open; so the pushes must
// come before the call and in that order. Afterwards the recorded dialogs and boxes, the bytes of
// the list file and a pixel of the show are compared. The helper paths hang on m_dir, which init
// creates and cleanup drops, so they hold between those two calls.
constexpr Rgb kFirstColour{220, 120, 30};
constexpr Rgb kSecondColour{40, 90, 200};
// Differs from both imported colours, so one pixel tells the running picture from an imported one.
constexpr Rgb kRunningColour{90, 200, 90};

// Carries its own line end, so a picture in a list is this line, the path and one more "\r\n".
// ParseViewRegion returns false for eight times -1. The files are compared byte for byte, so the
// blank after the fourth comma counts too.
const char* const kNoRegionLine = "#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n";

// Returns an empty string when getcwd fails, for instance when the path does not fit into PATH_MAX
// bytes.
std::string CurrentDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// What the running show is: list, pictures, place in the list, and pixels.
struct ShowState {
  std::string list;
  std::vector<std::string> pictures;
  int index;
  std::vector<uint8_t> pixels;
  // The number of recent entries, not their names: a newly entered list shows as a higher count.
  size_t recent;
  bool operator==(const ShowState& o) const {
    return list == o.list && pictures == o.pictures && index == o.index && pixels == o.pixels && recent == o.recent;
  }
};

// Takes a snapshot by value. The pixels are copied out of the surface, because the show goes on
// drawing into it and a kept pointer would compare the surface with itself.
ShowState StateOf(ViewRig& rig) {
  const DrawSurface& s = rig.Show().Surface();
  // The values stand in the order of ShowState's fields, which this aggregate initialisation
  // relies on. Stride times height covers whole rows, padding included; the cast makes the product
  // a size_t before it can overflow an int.
  return {rig.Show().Sequence().ListPath(), rig.Show().Sequence().Paths(), rig.Show().Sequence().Index(),
          std::vector<uint8_t>(s.Bits(), s.Bits() + static_cast<size_t>(s.Stride()) * s.Height()),
          rig.frame.recent.size()};
}

}  // namespace

// Qt Test calls init and cleanup around each test function, and around each row of one that has a
// _data twin, so a list written in one row is not there for the next.
class QuickImportTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> m_dir;
  TestSeamsGuard m_seams;
  // Where the process stood before init moved it into the temporary directory.
  std::string m_startDir;
  std::string Folder() { return m_dir->File("bilder"); }
  std::string First() { return Folder() + "/erstes.tga"; }
  std::string Second() { return Folder() + "/zweites.tga"; }
  // init sets XDG_CACHE_HOME to "cache" below m_dir, and the import adds "zorvik3/~temp.zvl" to
  // that.
  std::string TempList() { return m_dir->File("cache/zorvik3/~temp.zvl"); }
  // Nothing of ours among the pictures or in the working directory.
  void NothingLeftBehind() {
    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its
    // caller runs on.
    QVERIFY(!Exists(Folder() + "/~temp.zvl"));
    // init made m_dir the working directory, so a list written under its bare name would land
    // here.
    QVERIFY(!Exists(m_dir->File("~temp.zvl")));
  }

  // A list of its own running in the show before the import.
  void StartRunningList(ViewRig& rig) {
    const std::string picture = m_dir->File("laufend.tga");
    WriteSolidTga(picture, 16, 12, kRunningColour);
    const std::string list = m_dir->File("laufend.zvl");
    // The path is absolute, so the entry does not depend on where the list lies.
    WriteBytes(list, std::string("#EXTZVL\r\n") + kNoRegionLine + picture + "\r\n");
    // Loaded through the show and not through the import, so the boxes counted later come from the
    // import alone.
    QVERIFY(rig.Show().LoadPictureList(list));
    // Makes sure the picture is on screen before StateOf is taken. Without this a show that had
    // not started would also count as unchanged.
    QCOMPARE(At(rig.Show().Surface(), 80, 60), kRunningColour);
  }

 private slots:
  void init() {
    // Has to be read before the chdir below, or cleanup could not find the way back.
    m_startDir = CurrentDir();
    m_dir = std::make_unique<TempDir>();
    FreshProcess(*m_dir, &m_seams);
    // White covers nothing: what the show draws is the picture itself.
    WriteSolidPng(m_dir->File("defmaske.png"), 100, 100, Rgb{255, 255, 255});
    // create_directory returns false for a folder that is already there, so this also proves a
    // fresh start.
    QVERIFY(std::filesystem::create_directory(Folder()));
    WriteSolidTga(First(), 16, 12, kFirstColour);
    WriteSolidTga(Second(), 16, 12, kSecondColour);
    // The temporary list of a pure working directory must not be taken for ours.
    QCOMPARE(chdir(m_dir->Path().c_str()), 0);
    // The cache folder does not exist yet: the import makes it.
    setenv("XDG_CACHE_HOME", m_dir->File("cache").c_str(), 1);
  }
  void cleanup() {
    // Leaves the temporary directory before m_dir.reset() gives it up; the process would otherwise
    // stand in a directory that is going away.
    QCOMPARE(chdir(m_startDir.c_str()), 0);
    m_seams.Restore();
    unsetenv("XDG_CACHE_HOME");
    m_dir.reset();
  }

  void noWritesTheTemporaryListIntoTheCache_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("one picture") << 1;
    QTest::newRow("two pictures") << 2;
  }
  // No answer is queued here, and the outcome is that of "No": without an answer the fake platform
  // does not lead the import to the save dialog.
  void noWritesTheTemporaryListIntoTheCache() {
    QFETCH(int, count);
    ViewRig rig(*m_dir);
    std::vector<std::string> chosen = {First(), Second()};
    // Cuts the selection to the row's count: 1 leaves the first picture, 2 leaves both. A row
    // above 2 would add empty paths.
    chosen.resize(count);
    rig.platform.files.push_back(chosen);
    rig.import.OnLoadPictures();

    // One dialog in all: after "No" no save dialog follows.
    QCOMPARE(rig.platform.dialogs.size(), size_t(1));
    QCOMPARE(rig.platform.dialogs[0].kind, std::string("openMany"));
    QCOMPARE(rig.platform.dialogs[0].setup.filter, std::string(kPictureFilter));
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(rig.platform.boxes[0].text, std::string("Bilder in Bilderliste speichern?"));
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Question);
    QCOMPARE(rig.platform.boxes[0].buttons, MsgButtons::YesNo);

    std::string expected = "#EXTZVL\r\n";
    // Two lines for each picture after the header, so the row with two pictures expects five
    // lines.
    for (const std::string& p : chosen) expected += kNoRegionLine + p + "\r\n";
    QCOMPARE(ReadBytes(TempList()), expected);
    NothingLeftBehind();
    // Shown at once, and never entered into the recent-file list.
    QCOMPARE(rig.Show().Sequence().ListPath(), TempList());
    QCOMPARE(rig.Show().Sequence().Paths(), chosen);
    QCOMPARE(rig.Show().Sequence().Index(), 0);
    QCOMPARE(At(rig.Show().Surface(), 80, 60), kFirstColour);
    QVERIFY(rig.frame.recent.empty());

    // It reads back with empty comments and no regions.
    std::vector<ListEntry> entries;
    QCOMPARE(ReadPictureList(TempList(), &entries), ListReadStatus::Ok);
    QCOMPARE(entries.size(), size_t(count));
    for (const ListEntry& e : entries) {
      RegionRecord record;
      // Starts as "x" so that the empty comment below must have been written by ParseManagerInfo
      // and is not just the initial value.
      std::string comment = "x";
      ParseManagerInfo(e.infoLine, 89, 60, &record, &comment);
      QCOMPARE(comment, std::string());
      QVERIFY(!ParseViewRegion(e.infoLine, &record));
    }
  }

  // Pictures that do not load are named once, together, before the
  // question, and stay out of the list; the others start.
  void brokenPicturesAreNamedAndLeftOut() {
    // Two ways to fail: a file that exists but holds no picture, and a path with no file behind
    // it.
    const std::string broken = Folder() + "/kaputt.tga", missing = Folder() + "/fehlt.jpg";
    WriteBytes(broken, "kein Bild");
    ViewRig rig(*m_dir);
    // The broken picture is chosen twice but named once. Of five paths two are named, in the order
    // they were chosen, and two stay in the list.
    rig.platform.files.push_back({First(), broken, missing, Second(), broken});
    rig.import.OnLoadPictures();
    QCOMPARE(rig.platform.BoxTexts(),
             std::vector<std::string>({"<" + broken + ">\n<" + missing + ">\nBild kann nicht geladen werden!",
                                       "Bilder in Bilderliste speichern?"}));
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Error);
    QCOMPARE(rig.Show().Sequence().Paths(), std::vector<std::string>({First(), Second()}));
    // Nothing that loads: nothing starts, nothing is written.
    ViewRig none(*m_dir);
    none.platform.files.push_back({broken});
    none.import.OnLoadPictures();
    // The one box is the error; with no picture left the question is not asked.
    QCOMPARE(none.platform.boxes.size(), size_t(1));
    QVERIFY(none.Show().Sequence().Paths().empty());
  }

  // Both runs write to the same path. The second must replace the content, not append to it, and
  // the show must read the list again although its path has not changed.
  void noAgainReplacesTheTemporaryList() {
    ViewRig rig(*m_dir);
    rig.platform.files.push_back({First(), Second()});
    rig.import.OnLoadPictures();
    rig.platform.files.push_back({Second()});
    rig.import.OnLoadPictures();
    QCOMPARE(ReadBytes(TempList()), std::string("#EXTZVL\r\n") + kNoRegionLine + Second() + "\r\n");
    QCOMPARE(rig.Show().Sequence().Paths(), std::vector<std::string>({Second()}));
    QCOMPARE(At(rig.Show().Surface(), 80, 60), kSecondColour);
  }

  // A saved list names the pictures beside or below it relative to itself,
  // others by their full path.
  void yesSavesUnderTheChosenName_data() {
    // "folder" is where the list is saved, relative to m_dir, and empty for m_dir itself. "first"
    // is how the first picture must appear in the list; empty stands for its full path.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("first");
    QTest::newRow("pictures below the list") << ""
                                             << "bilder/erstes.tga";
    QTest::newRow("pictures beside the list") << "bilder"
                                              << "erstes.tga";
    QTest::newRow("pictures elsewhere") << "anders"
                                        << "";
  }
  void yesSavesUnderTheChosenName() {
    QFETCH(QString, folder);
    QFETCH(QString, first);
    ViewRig rig(*m_dir);
    // For "bilder" the folder exists already, which create_directories accepts.
    if (!folder.isEmpty()) std::filesystem::create_directories(m_dir->File(folder.toStdString()));
    const std::string target = m_dir->File(folder.isEmpty() ? "Bilder.zvl" : folder.toStdString() + "/Bilder.zvl");
    const std::string firstWritten = first.isEmpty() ? First() : first.toStdString();
    // Swaps the file name and keeps the folder part. "erstes.tga" has 10 characters, so
    // "bilder/erstes.tga" with 17 keeps the first 7, "bilder/", and becomes "bilder/zweites.tga".
    const std::string secondWritten =
        first.isEmpty() ? Second() : firstWritten.substr(0, firstWritten.size() - 10) + "zweites.tga";
    // Queued in the order of use: the pictures, "Yes" to the question, then the name for the save
    // dialog.
    rig.platform.files.push_back({First(), Second()});
    rig.platform.answers.push_back(MsgResult::Yes);
    rig.platform.files.push_back({target});
    rig.import.OnLoadPictures();

    QCOMPARE(rig.platform.dialogs.size(), size_t(2));
    const RecordedDialog& save = rig.platform.dialogs[1];
    QCOMPARE(save.kind, std::string("save"));
    QCOMPARE(save.setup.proposedName, std::string("Bilder.zvl"));
    QCOMPARE(save.setup.defaultExt, std::string("zvl"));
    QCOMPARE(save.setup.filter, std::string(kListFilter));
    QCOMPARE(ReadBytes(target), std::string("#EXTZVL\r\n") + kNoRegionLine + firstWritten + "\r\n" + kNoRegionLine +
                                    secondWritten + "\r\n");
    NothingLeftBehind();
    // "Yes" writes to the chosen name alone, without a temporary list on the way.
    QVERIFY(!Exists(TempList()));
    QCOMPARE(rig.Show().Sequence().ListPath(), target);
    // Unlike the temporary list, a list saved under a name enters the recent files.
    QCOMPARE(rig.frame.recent, std::vector<std::string>({target}));
    QCOMPARE(At(rig.Show().Surface(), 80, 60), kFirstColour);
  }

  void cancelLeavesTheShowAsItWas_data() {
    QTest::addColumn<bool>("cancelPictures");
    QTest::newRow("picture dialog") << true;
    QTest::newRow("save dialog") << false;
  }
  void cancelLeavesTheShowAsItWas() {
    QFETCH(bool, cancelPictures);
    ViewRig rig(*m_dir);
    StartRunningList(rig);
    const ShowState before = StateOf(rig);
    // An empty result stands for a cancelled dialog. In the first row the import ends here and the
    // answer and the result queued below stay unused; in the second the empty result cancels the
    // save dialog.
    rig.platform.files.push_back(cancelPictures ? std::vector<std::string>() : std::vector<std::string>{First()});
    rig.platform.answers.push_back(MsgResult::Yes);
    rig.platform.files.push_back({});
    rig.import.OnLoadPictures();
    // Lets posted events run first, so that a delayed reload or redraw would show up in the
    // comparison.
    QCoreApplication::processEvents();
    QCOMPARE(rig.platform.boxes.size(), size_t(cancelPictures ? 0 : 1));
    QVERIFY(StateOf(rig) == before);
    NothingLeftBehind();
    QVERIFY(!Exists(TempList()));
    // The name proposed by the save dialog must not have been written either.
    QVERIFY(!Exists(m_dir->File("Bilder.zvl")));
  }

  void aListThatCannotBeCreated() {
    ViewRig rig(*m_dir);
    StartRunningList(rig);
    const ShowState before = StateOf(rig);
    // Set after the running list is written and loaded, so the fault meets the import's own write.
    m_seams.SetWriteFaults(FailingAtLastStep());
    rig.platform.files.push_back({First()});
    rig.import.OnLoadPictures();
    // The question comes first: the write is tried only after the answer, and the error names the
    // full path of the temporary list.
    QCOMPARE(rig.platform.BoxTexts(),
             std::vector<std::string>(
                 {"Bilder in Bilderliste speichern?", "<" + TempList() + ">\nDatei kann nicht angelegt werden!"}));
    QCOMPARE(rig.platform.boxes.back().icon, MsgIcon::Error);
    QVERIFY(StateOf(rig) == before);
  }

  // A name with a line break cannot stand in a list: it is named and left
  // out, the others start.
  void namesWithLineBreaksAreRefused() {
    const std::string broken = Folder() + "/Eiffel\nturm.tga";
    // The picture itself is sound, so its name is the one reason to refuse it.
    WriteSolidTga(broken, 16, 12, kSecondColour);
    ViewRig rig(*m_dir);
    rig.platform.files.push_back({broken, First()});
    rig.import.OnLoadPictures();
    QCOMPARE(rig.platform.boxes.size(), size_t(2));
    // The message shows the line break as U+23CE, three bytes in UTF-8, so the name stays on one
    // line of the box.
    QCOMPARE(rig.platform.boxes[0].text, "<" + Folder() + "/Eiffel\xE2\x8F\x8Eturm.tga>\n" + kMsgNameWithLineEnd);
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Error);
    // The refused name came first in the selection; the list still begins with the next good one.
    QCOMPARE(ReadBytes(TempList()), std::string("#EXTZVL\r\n") + kNoRegionLine + First() + "\r\n");
    QCOMPARE(At(rig.Show().Surface(), 80, 60), kFirstColour);

    // Only such names: nothing is asked, written or started.
    ViewRig again(*m_dir);
    again.platform.files.push_back({broken});
    again.import.OnLoadPictures();
    QCOMPARE(again.platform.boxes.size(), size_t(1));
    QVERIFY(again.Show().Sequence().Paths().empty());
  }

  void aPercentSignInAPathIsWrittenAsItIs() {
    // Read as a printf format, "%s" and "%d" in this name would be taken for conversions and the
    // written path would differ.
    const std::string odd = Folder() + "/100%s %d.tga";
    WriteSolidTga(odd, 16, 12, kSecondColour);
    ViewRig rig(*m_dir);
    rig.platform.files.push_back({odd});
    rig.import.OnLoadPictures();
    QCOMPARE(ReadBytes(TempList()), std::string("#EXTZVL\r\n") + kNoRegionLine + odd + "\r\n");
    QCOMPARE(At(rig.Show().Surface(), 80, 60), kSecondColour);
  }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the meta-object code would be missing at link time.
QTEST_MAIN(QuickImportTest)
#include "quick_import_test.moc"

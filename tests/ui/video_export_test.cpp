// "Datei → Als Video exportieren ...": the file, the size and the step time
// are asked, the running list is written in the background while the window
// goes on taking commands, and a cancelled export leaves nothing behind.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "window_rig.h"

using namespace ui_test;

namespace {

// Names only, and only the top level of `dir`. The sort is needed because directory_iterator
// promises no order, and the tests compare two snapshots for equality.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Answers the size and step dialog when it opens: the size at `sizeIndex`
// of the list (0 is the screen's), the step time in seconds, whether the
// comments stand as the caption.
void AnswerChoiceDialog(int sizeIndex, double step, bool accept = true, bool comments = false) {
  // Must be queued before the command is triggered: the zero timer fires inside the modal dialog's
  // own event loop, while trigger() is still blocked there. The capture is by value because this
  // function has returned by then.
  QTimer::singleShot(0, [=] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    auto* sizes = dialog->findChild<QComboBox*>();
    QVERIFY(sizes);
    // Pins the list the tests index into: 1 and 3 are used below, so a new or moved entry would
    // silently change what they export.
    QCOMPARE(sizes->count(), 4);
    QCOMPARE(sizes->itemText(2), QString("1920x1080"));
    sizes->setCurrentIndex(sizeIndex);
    dialog->findChild<QDoubleSpinBox*>()->setValue(step);
    auto* box = dialog->findChild<QCheckBox*>();
    QVERIFY(box);
    QCOMPARE(box->text(), QString("&Kommentare als Untertitel"));
    // Checked at every opening, so a box ticked in one export must not stay ticked for the next in
    // the same session.
    QVERIFY(!box->isChecked());
    box->setChecked(comments);
    accept ? dialog->accept() : dialog->reject();
  });
}

// Null when the frame has no progress dialog. It searches anew at each call, so the tests can poll
// it to see whether an export is still shown.
QProgressDialog* Progress(AppRig& rig) {
  return rig.Frame()->findChild<QProgressDialog*>();
}

}  // namespace

// Each test builds its own AppRig, so no state passes between them. An export test queues the file
// answer and the choice answer first, then triggers the command; the QTRY macros afterwards run
// the event loop that lets the export finish or cancel.
class VideoExportTest : public QObject {
  Q_OBJECT

 private slots:
  void CommandStandsInTheFileMenu() {
    AppRig rig;
    rig.Start();
    QAction* action = rig.Frame()->Action(ID_FILE_EXPORT_VIDEO);
    QVERIFY(action);
    QCOMPARE(action->text(), QString("Als &Video exportieren ..."));
    QMenu* menu = nullptr;
    // An action can sit in several widgets, so the cast picks out the menu.
    for (QObject* o : action->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o)) menu = m;
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("&Datei"));
  }

  void WithoutARunningListItSaysSo() {
    AppRig rig;
    rig.Start();
    rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{"Bitte zuerst eine Bilderliste starten."});
    // The refusal has to come before the file question.
    QVERIFY(rig.platform.dialogs.empty());
  }

  void ExportRunsInTheBackgroundAndAppearsWhenComplete() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("vier.zvl", 4));
    const std::string video = rig.dir.File("ablauf.mp4");
    rig.platform.files.push_back({video});
    AnswerChoiceDialog(1, 0.5);
    rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
    QCOMPARE(rig.platform.dialogs.size(), size_t{1});
    QCOMPARE(rig.platform.dialogs[0].setup.filter, std::string("MP4-Video (H.264)|*.mp4|WebM-Video (VP9)|*.webm||"));
    QVERIFY(Progress(rig));
    // The final name must stay free while the export runs; it may appear only with the complete
    // video.
    QVERIFY(!std::filesystem::exists(video));
    // The window's show goes on while the video is written.
    const int covered = rig.CoveredCells();
    rig.Frame()->Action(ID_REVEAL_NEXT)->trigger();
    // One reveal step uncovers exactly one cell, which shows that commands still work beside the
    // open progress dialog.
    QCOMPARE(rig.CoveredCells(), covered - 1);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.platform.boxes.empty(), 120000);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{"Das Video wurde gespeichert."});
    QTRY_VERIFY(!Progress(rig));
    const std::string bytes = ReadBytes(video);
    QVERIFY(bytes.size() > 1000);
    // An MP4 file starts with a four-byte box size, then the box type, so bytes 4 to 7 read
    // "ftyp".
    QCOMPARE(bytes.substr(4, 4), std::string("ftyp"));
    for (const std::string& name : FilesIn(rig.dir.Path()))
      QVERIFY2(name.find(".tmp") == std::string::npos, name.c_str());
  }

  // The same export with and without the box: the comment changes the
  // video, a picture without one does not.
  void CommentsBoxPutsTheCaptionIntoTheVideo() {
    AppRig rig;
    rig.Start();
    // Both lists hold the same picture and geometry, so the comment text is their only difference.
    const auto list = [&](const std::string& name, const std::string& comment) {
      WriteBytes(rig.dir.File(name),
                 "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] " + comment + "\r\n" + rig.Picture(0) + "\r\n");
      return rig.dir.File(name);
    };
    const auto exportVideo = [&](const std::string& listFile, const std::string& video, bool comments,
                                 std::string* bytes) {
      rig.app->OpenDocumentFile(listFile);
      // The rig is shared by three exports. Without the clear, the box of the previous one would
      // end the wait below at once.
      rig.platform.boxes.clear();
      rig.platform.files.push_back({video});
      AnswerChoiceDialog(1, 0.5, true, comments);
      rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
      QTRY_VERIFY_WITH_TIMEOUT(!rig.platform.boxes.empty(), 120000);
      QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{"Das Video wurde gespeichert."});
      // The dialog must be gone before the next export starts, or a later search could find the
      // old one.
      QTRY_VERIFY(!Progress(rig));
      *bytes = ReadBytes(video);
    };
    const std::string with = list("mit.zvl", "Der Hafen im Nebel"), without = list("ohne.zvl", "");
    std::string plain, captioned, nothingToShow;
    exportVideo(with, rig.dir.File("ohne-haken.mp4"), false, &plain);
    exportVideo(with, rig.dir.File("mit-haken.mp4"), true, &captioned);
    exportVideo(without, rig.dir.File("ohne-kommentar.mp4"), true, &nothingToShow);
    QVERIFY(plain.size() > 1000);
    QVERIFY(captioned != plain);
    // Compares byte for byte, so this also relies on the encoder giving identical output for
    // identical input.
    QVERIFY(nothingToShow == plain);
  }

  void CancelLeavesNothingUnderTheName() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("vier.zvl", 4));
    const std::string video = rig.dir.File("abgebrochen.webm");
    // Taken after the list is made, so the list's own files count as present before the export.
    const std::vector<std::string> before = FilesIn(rig.dir.Path());
    rig.platform.files.push_back({video});
    // The largest size with the longest steps: far from done at the click.
    AnswerChoiceDialog(3, 60);
    rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
    QProgressDialog* progress = Progress(rig);
    QVERIFY(progress);
    QPushButton* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Abbrechen"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Progress(rig), 60000);
    // A cancel is silent: neither a success nor an error box.
    QVERIFY(rig.platform.boxes.empty());
    QVERIFY(!std::filesystem::exists(video));
    // Also catches a leftover under any other name, which the check on `video` alone would miss.
    QCOMPARE(FilesIn(rig.dir.Path()), before);
  }

  // The dialog's close button deletes it; the export must still end as a
  // cancel and leave the command usable.
  void ClosingTheProgressDialogCancelsAndAllowsTheNextExport() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("vier.zvl", 4));
    const std::string video = rig.dir.File("geschlossen.webm");
    const std::vector<std::string> before = FilesIn(rig.dir.Path());
    rig.platform.files.push_back({video});
    AnswerChoiceDialog(3, 60);
    rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
    // QPointer turns null when the dialog is deleted; a plain pointer would dangle in the wait
    // below.
    QPointer<QProgressDialog> progress = Progress(rig);
    QVERIFY(progress);
    // The export has already put a file in the folder here. Without this check, the later
    // comparison with `before` could pass with nothing ever written.
    QVERIFY(FilesIn(rig.dir.Path()) != before);
    QVERIFY(progress->close());
    QTRY_VERIFY_WITH_TIMEOUT(!progress, 5000);
    // The temporary file goes only once the thread has ended.
    QTRY_COMPARE_WITH_TIMEOUT(FilesIn(rig.dir.Path()), before, 60000);
    QVERIFY(rig.platform.boxes.empty());

    const std::string second = rig.dir.File("zweiter.mp4");
    rig.platform.files.push_back({second});
    AnswerChoiceDialog(1, 0.5);
    rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
    // The count runs over the whole rig: one file dialog from the closed export plus one now, so
    // the command asked again instead of refusing.
    QCOMPARE(rig.platform.dialogs.size(), size_t{2});
    QVERIFY(Progress(rig));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.platform.boxes.empty(), 120000);
    QCOMPARE(rig.platform.BoxTexts(), std::vector<std::string>{"Das Video wurde gespeichert."});
    QCOMPARE(ReadBytes(second).substr(4, 4), std::string("ftyp"));
    QVERIFY(!std::filesystem::exists(video));
  }

  void UnwritableFolderSaysWhyAndWritesNothing() {
    AppRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("zwei.zvl", 2));
    const std::vector<std::string> before = FilesIn(rig.dir.Path());
    // The folder "fehlt" is never created, so the output cannot be opened.
    rig.platform.files.push_back({rig.dir.File("fehlt/x.mp4")});
    AnswerChoiceDialog(1, 1.0);
    rig.Frame()->Action(ID_FILE_EXPORT_VIDEO)->trigger();
    // Checked without waiting: the error must be reported before trigger() returns.
    QCOMPARE(rig.platform.boxes.size(), size_t{1});
    // rfind from position 0 tests for a prefix only; the reason after the line break is left open.
    QVERIFY(rig.platform.boxes[0].text.rfind("Das Video konnte nicht geschrieben werden:\n", 0) == 0);
    QVERIFY(!Progress(rig));
    QCOMPARE(FilesIn(rig.dir.Path()), before);
  }
};

// Supplies main() with a QApplication. The .moc include has to follow because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(VideoExportTest)
#include "video_export_test.moc"

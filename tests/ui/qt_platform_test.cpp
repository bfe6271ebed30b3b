// The real message boxes and file dialogs of the platform layer: captions,
// texts, icons, buttons, filters and default extension as the user sees
// them. Each modal window is read and closed from a queued call.
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "platform/file_filter.h"
#include "platform/qt_platform.h"
#include "window_flags.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

// The expected texts hold umlauts as UTF-8, so they are decoded explicitly before being compared
// with Qt's strings.
QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Runs `look` on the next modal window once the event loop is back.
void OnModal(std::function<void(QWidget*)> look) {
  // Call this before the platform call that opens the window: that call blocks, and its own event
  // loop is what fires the zero timer. `look` is copied into the timer, but the locals it captures
  // by reference are not; they stay alive because the test function is still waiting inside the
  // blocking call. `look` has to close the window, or that call doesn't return.
  QTimer::singleShot(0, [look] {
    // With no modal window up, `look` is skipped and the caller's locals keep their initial
    // values, which the checks afterwards then see.
    if (QWidget* w = QApplication::activeModalWidget()) look(w);
  });
}

// Title, system menu and close button; no minimise or maximise button.

// The patterns Qt takes from a name filter: those in its last parentheses.
QStringList Patterns(const QString& nameFilter) {
  // The `$` anchors the match to the end and `[^()]*` keeps it to a single pair: "Alle Dateien
  // (*.*) (*)" yields just "*", and "JPEG Bilder (*.jpg *.jpe *.jpeg)" yields three patterns.
  // Without a match the captured text is empty, and so is the list.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(([^()]*)\\)$")).match(nameFilter);
  return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

// The dialog tests share one order: queue a reader with OnModal, make the blocking platform call,
// then check what the reader copied into locals. The checks stand after the call because a failing
// QCOMPARE or QVERIFY just returns from the function it is in; inside the lambda it would leave
// the window open.
class QtPlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxAnswers_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("result");
    // The click column must equal the button's raw text, including the "&" that marks the shortcut
    // letter.
    QTest::newRow("Yes") << int(MsgButtons::YesNo) << U("&Ja") << int(MsgResult::Yes);
    QTest::newRow("No") << int(MsgButtons::YesNo) << U("&Nein") << int(MsgResult::No);
    QTest::newRow("OK") << int(MsgButtons::Ok) << U("OK") << int(MsgResult::Ok);
    QTest::newRow("Yes of three") << int(MsgButtons::YesNoCancel) << U("&Ja") << int(MsgResult::Yes);
    QTest::newRow("No of three") << int(MsgButtons::YesNoCancel) << U("&Nein") << int(MsgResult::No);
    QTest::newRow("Cancel") << int(MsgButtons::YesNoCancel) << U("Abbrechen") << int(MsgResult::Cancel);
  }
  void messageBoxAnswers() {
    QFETCH(int, buttons);
    QFETCH(QString, click);
    QFETCH(int, result);
    QtPlatform platform;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList labels;
    bool onlyClose = false;
    OnModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return;
      // Checked on the widget and on its native window, since the flags requested and those the
      // window ended up with are held separately.
      onlyClose = OnlyCloseButton(box->windowFlags()) && OnlyCloseButton(box->windowHandle()->flags());
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      // All labels are collected before the second loop clicks, as the click ends the box. If no
      // label equals `click`, nothing closes it.
      for (QAbstractButton* b : box->buttons()) labels << b->text();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == click) b->click();
    });
    // The literal is split after \xB6 because a hex escape takes in every hex digit that follows:
    // the "ff" of "ffnet" would become part of the escape. The two bytes are the UTF-8 form of
    // "ö".
    const MsgResult answer = platform.MessageBox(nullptr,
                                                 "Datei kann nicht ge\xC3\xB6"
                                                 "ffnet werden!",
                                                 MsgIcon::Question, static_cast<MsgButtons>(buttons));
    QCOMPARE(int(answer), result);
    QCOMPARE(caption, U("zorvik3"));
    QCOMPARE(text, U("Datei kann nicht geöffnet werden!"));
    QCOMPARE(icon, QMessageBox::Question);
    // YesNoCancel gives 3, YesNo 2 and Ok 1, so a surplus or missing button fails even when the
    // clicked one answers correctly.
    const int count = buttons == int(MsgButtons::YesNoCancel) ? 3 : buttons == int(MsgButtons::YesNo) ? 2 : 1;
    QCOMPARE(labels.size(), count);
    QVERIFY(onlyClose);
  }

  void translateFileFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("lists") << QString::fromUtf8(kListFilter)
                           << QStringList{"Zorvik Bilderlisten (*.zvl)", "Alle Files (*)"};
    QTest::newRow("pictures") << QString::fromUtf8(kPictureFilter)
                              << QStringList{
                                     "Alle Dateien (*.jpg *.jpe *.jpeg *.tif *.tiff *.png *.tga *.pcx *.webp "
                                     "*.gif *.bmp *.heic *.heif *.avif)",
                                     "JPEG Bilder (*.jpg *.jpe *.jpeg)",
                                     "TIFF Bilder (*.tif *.tiff)",
                                     "PNG Bilder (*.png)",
                                     "TGA Bilder (*.tga)",
                                     "PCX Bilder (*.pcx)",
                                     "WebP Bilder (*.webp)",
                                     "GIF Bilder (*.gif)",
                                     "BMP Bilder (*.bmp)",
                                     "HEIC Bilder (*.heic *.heif)",
                                     "AVIF Bilder (*.avif)"};
    // The name already ends with the same patterns in the same order, so no second pair of
    // parentheses is added.
    QTest::newRow("already blank-separated")
        << "TIFF (*.tif *.tiff)|*.tif;*.tiff||" << QStringList{"TIFF (*.tif *.tiff)"};
    // "*.*" in the name would keep files without an extension out.
    QTest::newRow("every file named *.*") << "Alle Dateien (*.*)|*.*||" << QStringList{"Alle Dateien (*.*) (*)"};
    // Qt goes by the last parentheses, so the appended pair makes *.jpg count and leaves *.png as
    // mere wording.
    QTest::newRow("other patterns") << "Bilder (*.png)|*.jpg||" << QStringList{"Bilder (*.png) (*.jpg)"};
    QTest::newRow("some of them") << "JPEG (*.jpg)|*.jpg;*.jpeg||" << QStringList{"JPEG (*.jpg) (*.jpg *.jpeg)"};
    QTest::newRow("other order") << "JPEG (*.jpeg;*.jpg)|*.jpg;*.jpeg||"
                                 << QStringList{"JPEG (*.jpeg;*.jpg) (*.jpg *.jpeg)"};
    QTest::newRow("not at the end") << "Listen (*.zvl) alt|*.zvl||" << QStringList{"Listen (*.zvl) alt (*.zvl)"};
    QTest::newRow("words in parentheses") << "Bilder (alle)|*.png||" << QStringList{"Bilder (alle) (*.png)"};
    QTest::newRow("empty parentheses") << "Bilder ()|*.png||" << QStringList{"Bilder () (*.png)"};
    // The filter string may also end without the closing "||"; its last entry is still taken.
    QTest::newRow("no closing pair") << "Alle|*.*" << QStringList{"Alle (*)"};
  }
  void translateFileFilter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QStringList translated;
    for (const std::string& f : TranslateFileFilter(filter.toStdString())) translated << QString::fromStdString(f);
    QCOMPARE(translated, expected);
  }

  void listDialogOffersListsAndEveryFile() {
    TempDir dir;
    // The file has to exist: in ExistingFile mode the dialog doesn't accept a name it cannot find,
    // and would stay open.
    WriteBytes(dir.File("liste.zvl"), "#EXTZVL\n");
    QtPlatform platform;
    FileDialogSetup setup;
    setup.filter = kListFilter;
    setup.defaultExt = "zvl";
    QString title, suffix;
    QStringList filters;
    bool existingOnly = false, onlyClose = false;
    OnModal([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      onlyClose = OnlyCloseButton(dialog->windowFlags()) && OnlyCloseButton(dialog->windowHandle()->flags());
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      suffix = dialog->defaultSuffix();
      existingOnly = dialog->fileMode() == QFileDialog::ExistingFile;
      dialog->selectFile(QString::fromStdString(dir.File("liste.zvl")));
      // QFileDialog declares accept() protected, while in QDialog it is public. The cast only gets
      // past the access check; the call is virtual and still runs QFileDialog's version.
      static_cast<QDialog*>(dialog)->accept();
    });
    std::string chosen;
    QVERIFY(platform.OpenFileName(nullptr, setup, &chosen));
    QCOMPARE(chosen, dir.File("liste.zvl"));
    QCOMPARE(title, U("Öffnen"));
    QCOMPARE(suffix, U("zvl"));
    QVERIFY(existingOnly);
    QVERIFY(onlyClose);
    QCOMPARE(filters.size(), 2);
    QVERIFY(filters[0].startsWith(U("Zorvik Bilderlisten (*.zvl)")));
    QCOMPARE(Patterns(filters[0]), QStringList{U("*.zvl")});
    QCOMPARE(filters[0], U("Zorvik Bilderlisten (*.zvl)"));
    QVERIFY(filters[1].startsWith(U("Alle Files")));
    // "Alle Files" shows every file, as it does on Windows: a name without
    // an extension too.
    QVERIFY(QDir::match(Patterns(filters[1]), U("LIESMICH")));
    QVERIFY(QDir::match(Patterns(filters[1]), U("bild.jpg")));
  }

  void openAndSaveOfferEveryFile() {
    QtPlatform platform;
    FileDialogSetup setup;
    setup.filter = "Alle Dateien (*.*)|*.*||";
    QStringList filters;
    OnModal([&](QWidget* w) {
      if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
        filters = dialog->nameFilters();
        dialog->reject();
      }
    });
    std::string chosen;
    // A rejected dialog must come back as false; the filters were read just before the reject.
    QVERIFY(!platform.OpenFileName(nullptr, setup, &chosen));
    QCOMPARE(filters.size(), 1);
    QVERIFY(filters[0].startsWith(U("Alle Dateien (*.*)")));
    QVERIFY(QDir::match(Patterns(filters[0]), U("LIESMICH")));
  }

  void pictureDialogNamesEachPatternOnce() {
    QtPlatform platform;
    FileDialogSetup setup;
    setup.filter = kPictureFilter;
    QStringList filters;
    bool onlyClose = false;
    OnModal([&](QWidget* w) {
      if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
        filters = dialog->nameFilters();
        onlyClose = OnlyCloseButton(dialog->windowFlags()) && OnlyCloseButton(dialog->windowHandle()->flags());
        dialog->reject();
      }
    });
    std::vector<std::string> chosen;
    QVERIFY(!platform.OpenFileNames(nullptr, setup, &chosen));
    QVERIFY(onlyClose);
    // One entry for all pictures plus ten for the single formats. The 14 patterns checked below
    // are the sum of those ten: 3 JPEG, 2 TIFF, 2 HEIC and one for each of the other seven.
    QCOMPARE(filters.size(), 11);
    QCOMPARE(filters[1], U("JPEG Bilder (*.jpg *.jpe *.jpeg)"));
    QCOMPARE(Patterns(filters[1]), (QStringList{U("*.jpg"), U("*.jpe"), U("*.jpeg")}));
    QCOMPARE(filters[9], U("HEIC Bilder (*.heic *.heif)"));
    QCOMPARE(Patterns(filters[0]).size(), 14);
    // QDir::match ignores case, so "IMG_0001.HEIC" fits *.heic.
    for (const char* phone : {"IMG_0001.HEIC", "bild.webp", "netz.avif", "alt.gif", "scan.bmp"})
      QVERIFY2(QDir::match(Patterns(filters[0]), U(phone)), phone);
  }

  void saveDialogAppendsDefaultExtension() {
    TempDir dir;
    QtPlatform platform;
    FileDialogSetup setup;
    setup.filter = kListFilter;
    setup.defaultExt = "zvl";
    QString title;
    bool saving = false, onlyClose = false;
    OnModal([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      onlyClose = OnlyCloseButton(dialog->windowFlags()) && OnlyCloseButton(dialog->windowHandle()->flags());
      title = dialog->windowTitle();
      saving = dialog->acceptMode() == QFileDialog::AcceptSave;
      // The name is given without an extension, and in a fresh directory, so no question about
      // overwriting can open a second modal window.
      dialog->selectFile(QString::fromStdString(dir.File("neu")));
      static_cast<QDialog*>(dialog)->accept();
    });
    std::string chosen;
    QVERIFY(platform.SaveFileName(nullptr, setup, &chosen));
    QCOMPARE(title, U("Speichern unter"));
    QVERIFY(saving);
    QVERIFY(onlyClose);
    QCOMPARE(chosen, dir.File("neu.zvl"));
  }
};

// Qt's file dialog keeps its history in the user's configuration: give it a
// temporary one.
int main(int argc, char** argv) {
  // Declared before the application, the directory is removed after it, so Qt can still write its
  // settings while shutting down. The variable is set before QApplication exists, ahead of any
  // lookup of the configuration path.
  TempDir config;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path()));
  QApplication application(argc, argv);
  QtPlatformTest test;
  // qExec returns the number of failed tests, which becomes the exit code: zero means all passed.
  return QTest::qExec(&test, argc, argv);
}

#include "qt_platform_test.moc"

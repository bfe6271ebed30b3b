// The run-settings dialog: its layout from its table, the template list and
// its preview, the checks of the number fields on OK, and the view's command
// that runs it and stores the result.
#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QtTest>
#include <filesystem>

#include "control_table_check.h"
#include "dialog_rig.h"
#include "dialogs/preview_box.h"
#include "dialogs/sequence_settings_dlg.h"
#include "platform/dialog_units.h"
#include "settings/ini_file.h"
#include "settings/language_setting.h"
#include "texts/text_catalogue.h"
#include "window_flags.h"

using namespace dialog_test;

namespace {

// Tests the run-settings dialog on its own and through the view's command. DialogRig shows the
// dialog without a modal loop over settings of its own, so a test can work the controls directly
// and then compare the RunSettings it gets back. The tests with a ViewRig call OnSequenceSettings,
// which blocks until the dialog closes; they therefore queue a zero timer first, whose callback
// works the dialog from inside, and afterwards check the settings file, the timer and the show.
// init builds a new program directory, and cleanup puts the language back to German, in which the
// texts are expected unless a test switches it.
constexpr Rgb kDefaultColour{200, 40, 40};
// Used for the templates other than "defmaske.png" and for the list's picture, so a pixel of the
// preview tells the default from a different template.
constexpr Rgb kBetaColour{30, 160, 60};

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QStringList ListTexts(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Empty when nothing is selected, which the preselection rows for unmatched names rely on.
QStringList SelectedTexts(QListWidget* list) {
  QStringList texts;
  for (QListWidgetItem* item : list->selectedItems()) texts << item->text();
  return texts;
}

// Compares field by field, so a change in a field that is not listed here goes unnoticed by the
// tests built on it.
bool SameSettings(const RunSettings& a, const RunSettings& b) {
  return a.m_delay == b.m_delay && a.m_transparency == b.m_transparency && a.m_tilesX == b.m_tilesX &&
         a.m_tilesY == b.m_tilesY && a.m_templateFile == b.m_templateFile && a.m_showFileNames == b.m_showFileNames &&
         a.m_randomTemplate == b.m_randomTemplate && a.m_cameraOrientation == b.m_cameraOrientation;
}

// The dialog, shown and active, over settings of its own.
struct DialogRig {
  // Hands the dialog the addresses of settings and platform. The start values are copied, so the
  // caller's RunSettings stays as it was and can serve as the expected value.
  explicit DialogRig(const RunSettings& start = RunSettings()) : settings(start), dialog(&settings, &platform) {
    dialog.show();
    // Focus and key tests need an active window. If it does not become active in time, the rig
    // warns and the test goes on.
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) qWarning("dialog not active");
  }
  // Controls are found by object name, which is the identifier from the layout table. A wrong name
  // gives a null pointer, here and in the finders below.
  QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QListWidget* List() { return dialog.findChild<QListWidget*>(QStringLiteral("IDC_TEMPLATE_LIST")); }
  QCheckBox* Check(const char* name) { return dialog.findChild<QCheckBox*>(QString::fromLatin1(name)); }
  QPushButton* Button(const char* name) { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }
  PreviewBox* Preview() { return dialog.findChild<PreviewBox*>(QStringLiteral("IDC_TEMPLATE_PREVIEW")); }
  // setText does not ask the validator, so a test can put in "500" or "x" where typing would be
  // held back. This way the check on OK is reached with such values.
  void SetFields(const QString& delay, const QString& transparency, const QString& x, const QString& y) {
    Edit("IDC_DELAY")->setText(delay);
    Edit("IDC_TRANSPARENCY")->setText(transparency);
    Edit("IDC_TILES_X")->setText(x);
    Edit("IDC_TILES_Y")->setText(y);
  }

  // The order of these three members matters: platform and settings are built before the dialog
  // that points to them and destroyed after it.
  FakePlatform platform;
  RunSettings settings;
  CSequenceSettingsDlg dialog;
};

}  // namespace

class SettingsDialogTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> m_dir;
  TestSeamsGuard m_seams;

  // The program directory: two templates beside the default one, a case
  // variant of the default, and files that are no templates.
  void MakeProgramDir() {
    m_dir = std::make_unique<TempDir>();
    FreshProcess(*m_dir, &m_seams);
    // The default template is square and has its own colour; beta.PNG below is twice as wide as
    // high, for the preview test.
    WriteSolidPng(m_dir->File("defmaske.png"), 40, 40, kDefaultColour);
    // This needs a file system that tells upper from lower case. On one that does not, this line
    // would overwrite the default template.
    WriteSolidPng(m_dir->File("DEFMASKE.PNG"), 40, 40, kBetaColour);
    WriteSolidPng(m_dir->File("beta.PNG"), 40, 20, kBetaColour);
    WriteSolidPng(m_dir->File("Zebra.png"), 40, 40, kBetaColour);
    WriteSolidPng(m_dir->File("alpha.png"), 40, 40, kBetaColour);
    WriteBytes(m_dir->File("readme.txt"), "x");
    // A directory whose name ends like a picture's: the list must look at the kind of entry, not
    // just at the name.
    std::filesystem::create_directory(m_dir->File("folder.png"));
  }

  // A list of one picture in the program directory.
  std::string OnePictureList() {
    WriteSolidTga(m_dir->File("bild.tga"), 16, 12, kBetaColour);
    WriteBytes(m_dir->File("liste.zvl"),
               "#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1] \r\n" + m_dir->File("bild.tga") + "\r\n");
    return m_dir->File("liste.zvl");
  }

 private slots:
  void init() { MakeProgramDir(); }
  void cleanup() {
    // The language holds for the whole process. Qt Test calls cleanup after a failed test too, so
    // a test that switched to English cannot spoil the next one.
    UseLanguage("de");
    m_seams.Restore();
    m_dir.reset();
  }

  void layoutFollowsItsTable() {
    DialogRig rig;
    // The units are built from the dialog's own font, so the expected pixel size follows the font
    // on the machine that runs the test.
    const DialogUnits du(rig.dialog.font());
    QCOMPARE(rig.dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(rig.dialog.size(), QSize(du.X(302), du.Y(206)));
    VerifyFollowsTable(&rig.dialog, CSequenceSettingsDlg::Layout());
    QVERIFY(rig.Button("IDOK")->isDefault());
    // Only digits can be typed into the tile counts and the transparency.
    QVERIFY(rig.Edit("IDC_TILES_X")->validator());
    QVERIFY(rig.Edit("IDC_TILES_Y")->validator());
    QVERIFY(rig.Edit("IDC_TRANSPARENCY")->validator());
    // The delay takes free text, so signs, blanks and units reach the check on OK; refusedFields
    // and acceptedFields show what it makes of them.
    QVERIFY(!rig.Edit("IDC_DELAY")->validator());
  }

  void windowHasOnlyTheCloseButton() {
    DialogRig rig;
    QVERIFY(OnlyCloseButton(rig.dialog.windowFlags()));
    // The window system's side is asked as well as the widget's. The handle exists because
    // DialogRig has already shown the dialog.
    QVERIFY(OnlyCloseButton(rig.dialog.windowHandle()->flags()));
    // Its size stays.
    QCOMPARE(rig.dialog.minimumSize(), rig.dialog.maximumSize());
  }

  void tabOrderStartsAtOk() {
    DialogRig rig;
    QCOMPARE(rig.dialog.focusWidget(), rig.Button("IDOK"));
    // Follows the focus chain from OK and compares it with the table's tab stops in their order.
    QCOMPARE(TabOrder(rig.Button("IDOK")), TableTabStops(CSequenceSettingsDlg::Layout()));
  }

  void openingShowsTheSettings() {
    RunSettings s;
    // These numbers differ from the defaults seen in the other tests (delay 3, transparency 0,
    // tiles 8 and 5), so a dialog that ignored the settings would fail.
    s.m_delay = 12;
    s.m_transparency = 40;
    s.m_tilesX = 9;
    s.m_tilesY = 4;
    s.m_showFileNames = 1;
    s.m_randomTemplate = 7;  // outside 0 to 2: an empty box
    DialogRig rig(s);
    QCOMPARE(rig.Edit("IDC_DELAY")->text(), QStringLiteral("12"));
    QCOMPARE(rig.Edit("IDC_TRANSPARENCY")->text(), QStringLiteral("40"));
    QCOMPARE(rig.Edit("IDC_TILES_X")->text(), QStringLiteral("9"));
    QCOMPARE(rig.Edit("IDC_TILES_Y")->text(), QStringLiteral("4"));
    QVERIFY(rig.Check("IDC_SHOW_FILENAMES")->isChecked());
    QVERIFY(!rig.Check("IDC_RANDOM_TEMPLATE")->isChecked());
    // On by default.
    QVERIFY(rig.Check("IDC_CAMERA_ORIENTATION")->isChecked());
    // OK stores the box as it shows: 0.
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);
    QCOMPARE(rig.dialog.result(), int(QDialog::Accepted));
    // The 7 showed as an empty box, so OK turns it into 0 although nobody touched the box.
    QCOMPARE(rig.settings.m_randomTemplate, 0);
    QCOMPARE(rig.settings.m_showFileNames, 1);
  }

  void orientationBoxShowsAndStoresTheSetting_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("off") << 0 << false;
    QTest::newRow("on") << 1 << true;
    QTest::newRow("any other number is on") << 7 << true;
  }
  void orientationBoxShowsAndStoresTheSetting() {
    QFETCH(int, stored);
    QFETCH(bool, checked);
    RunSettings s;
    s.m_cameraOrientation = stored;
    DialogRig rig(s);
    QCOMPARE(rig.Check("IDC_CAMERA_ORIENTATION")->isChecked(), checked);
    // One click turns the box over, so the stored result is the opposite of what was shown: 0
    // becomes 1, while 1 and 7 both become 0.
    rig.Check("IDC_CAMERA_ORIENTATION")->click();
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);
    QCOMPARE(rig.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(rig.settings.m_cameraOrientation, checked ? 0 : 1);
  }

  // The order ignores case. By plain character codes "Zebra.png" would come first, since capitals
  // sort before small letters. The ending is matched without case too, or "beta.PNG" would be
  // missing.
  void templateListIsSortedWithTheDefaultOnce() {
    DialogRig rig;
    // No second entry for "DEFMASKE.PNG"; no text file, no directory.
    QCOMPARE(ListTexts(rig.List()), QStringList({"alpha.png", "beta.PNG", "defmaske.png", "Zebra.png"}));
  }

  // The default name is offered and selected even when no such file exists, so the list is not
  // empty.
  void templateListWithoutPngFiles() {
    // Replaces the directory init made, and FreshProcess must follow so that the program looks
    // into the new, empty one.
    m_dir = std::make_unique<TempDir>();
    FreshProcess(*m_dir, &m_seams);
    DialogRig rig;
    QCOMPARE(ListTexts(rig.List()), QStringList({"defmaske.png"}));
    QCOMPARE(SelectedTexts(rig.List()), QStringList({"defmaske.png"}));
  }

  void preselectionIsAnExactMatch_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("selected");
    QTest::newRow("default") << "defmaske.png" << QStringList({"defmaske.png"});
    QTest::newRow("random pick") << "beta.PNG" << QStringList({"beta.PNG"});
    // The file on disk is "beta.PNG"; a name that differs in case selects nothing, although the
    // list's sorting ignores case.
    QTest::newRow("other case") << "BETA.png" << QStringList();
    // This file exists, but the list leaves it out beside "defmaske.png", so there is no row to
    // select.
    QTest::newRow("default in capitals") << "DEFMASKE.PNG" << QStringList();
    // The whole stored string is compared, not just the file name at its end.
    QTest::newRow("other directory") << "/elsewhere/beta.PNG" << QStringList();
  }
  void preselectionIsAnExactMatch() {
    QFETCH(QString, stored);
    QFETCH(QStringList, selected);
    RunSettings s;
    s.m_templateFile = stored.toStdString();
    s.m_randomTemplate = 1;
    DialogRig rig(s);
    QCOMPARE(SelectedTexts(rig.List()), selected);
    // Without a selection the preview area stays undrawn, and OK stores the
    // empty name.
    QCOMPARE(rig.Preview()->HasBeenDrawn(), !selected.isEmpty());
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);
    // OK takes the name from the selected row, so without a selection the stored name is lost and
    // replaced by an empty one.
    QCOMPARE(QString::fromStdString(rig.settings.m_templateFile), selected.isEmpty() ? QString() : selected.front());
  }

  void previewFitsTheTemplateOnTheDesktopColour() {
    RunSettings s;
    s.m_templateFile = "beta.PNG";  // 40 x 20: wider than the preview box
    DialogRig rig(s);
    PreviewBox* box = rig.Preview();
    // Held by reference through the later redraw, so the last check below sees the new pixels.
    const DrawSurface& surface = *box->Surface();
    QCOMPARE(surface.Width(), box->width());
    QCOMPARE(surface.Height(), box->height());
    // The template is fitted with its proportions kept: it covers the middle, while the corners
    // above and below it keep the desktop colour.
    QCOMPARE(At(surface, surface.Width() / 2, surface.Height() / 2), kBetaColour);
    QCOMPARE(At(surface, 0, 0), kDesktop);
    QCOMPARE(At(surface, surface.Width() - 1, surface.Height() - 1), kDesktop);
    // A selection change draws the newly selected template.
    QListWidget* list = rig.List();
    // Row 2, counted from 0 in the sorted list, is "defmaske.png".
    const QRect item = list->visualItemRect(list->item(2));
    // Items are painted in the viewport and visualItemRect gives its coordinates, so the click
    // must go there and not to the list widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(SelectedTexts(list), QStringList({"defmaske.png"}));
    QCOMPARE(At(surface, surface.Width() / 2, surface.Height() / 2), kDefaultColour);
  }

  void everyPaintDrawsThePreviewAgain() {
    DialogRig rig;
    const DrawSurface& surface = *rig.Preview()->Surface();
    QCOMPARE(At(surface, surface.Width() / 2, surface.Height() / 2), kDefaultColour);
    // The file changes while the dialog is open; the next paint shows it.
    WriteSolidPng(m_dir->File("defmaske.png"), 40, 40, kBetaColour);
    // repaint draws before it returns, so the pixel can be read on the next line without running
    // the event loop.
    rig.dialog.repaint();
    QCOMPARE(At(surface, surface.Width() / 2, surface.Height() / 2), kBetaColour);
    // A template that no longer reads leaves the desktop colour.
    WriteBytes(m_dir->File("defmaske.png"), "not a picture");
    rig.dialog.repaint();
    QCOMPARE(At(surface, surface.Width() / 2, surface.Height() / 2), kDesktop);
  }

  void refusedFields_data() {
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("transparency");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Two kinds of refusal: this text for input that does not count as a positive whole number,
    // the range texts for a number outside its limits.
    const QString positive = U("Geben Sie bitte eine positive ganze Zahl ein.");
    const QString delayRange = U("Geben Sie bitte eine ganze Zahl zwischen 0 und 10000 ein.");
    const QString tilesRange = U("Geben Sie bitte eine ganze Zahl zwischen 2 und 40 ein.");
    // Two faults at once, delay 10001 and X 41. The delay is checked first, so its message is the
    // one expected.
    QTest::newRow("delay before X") << "10001"
                                    << "0"
                                    << "41"
                                    << "5"
                                    << "IDC_DELAY" << delayRange;
    // A minus sign is refused as a form, so "-5" gets the message about positive numbers and not
    // the one about the range 0 to 10000.
    QTest::newRow("negative") << "-5"
                              << "0"
                              << "8"
                              << "5"
                              << "IDC_DELAY" << positive;
    QTest::newRow("unit") << "5s"
                          << "0"
                          << "8"
                          << "5"
                          << "IDC_DELAY" << positive;
    QTest::newRow("empty") << ""
                           << "0"
                           << "8"
                           << "5"
                           << "IDC_DELAY" << positive;
    // "+0" is refused although "0", "00" and "+5" pass in acceptedFields.
    QTest::newRow("plus zero") << "+0"
                               << "0"
                               << "8"
                               << "5"
                               << "IDC_DELAY" << positive;
    // One above the upper limit; 100 itself passes in acceptedFields.
    QTest::newRow("transparency") << "3"
                                  << "101"
                                  << "8"
                                  << "5"
                                  << "IDC_TRANSPARENCY" << U("Geben Sie bitte eine ganze Zahl zwischen 0 und 100 ein.");
    QTest::newRow("X too small") << "3"
                                 << "0"
                                 << "1"
                                 << "5"
                                 << "IDC_TILES_X" << tilesRange;
    // X is out of range and Y is no number. X is checked first, so the range message wins over the
    // other kind.
    QTest::newRow("X before Y") << "3"
                                << "0"
                                << "500"
                                << "x"
                                << "IDC_TILES_X" << tilesRange;
    QTest::newRow("Y empty") << "3"
                             << "0"
                             << "8"
                             << ""
                             << "IDC_TILES_Y" << positive;
    QTest::newRow("Y too large") << "3"
                                 << "0"
                                 << "8"
                                 << "41"
                                 << "IDC_TILES_Y" << tilesRange;
  }
  void refusedFields() {
    QFETCH(QString, delay);
    QFETCH(QString, transparency);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, field);
    QFETCH(QString, message);
    DialogRig rig;
    // A copy, since the dialog works on rig.settings itself.
    const RunSettings before = rig.settings;
    rig.SetFields(delay, transparency, x, y);
    // Changes a box as well: it must not reach the settings either while a number field is
    // refused.
    rig.Check("IDC_SHOW_FILENAMES")->setChecked(true);
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);

    // One warning, for the first faulty field only; the dialog stays open
    // with that field's whole text selected.
    QCOMPARE(rig.platform.boxes.size(), size_t(1));
    QCOMPARE(QString::fromStdString(rig.platform.boxes[0].text), message);
    QCOMPARE(rig.platform.boxes[0].icon, MsgIcon::Warning);
    QCOMPARE(rig.platform.boxes[0].buttons, MsgButtons::Ok);
    QVERIFY(rig.dialog.isVisible());
    QLineEdit* edit = rig.Edit(field.toLatin1().constData());
    QCOMPARE(rig.dialog.focusWidget(), edit);
    // Holds for the rows with an empty field too, where both texts are empty.
    QCOMPARE(edit->selectedText(), edit->text());
    // Nothing reached the settings, not even the fields before the faulty one.
    QVERIFY(SameSettings(rig.settings, before));

    // "Abbrechen" afterwards leaves every setting as it was.
    QTest::mouseClick(rig.Button("IDCANCEL"), Qt::LeftButton);
    // The dialog stayed open after the refusal, so this shows that it was the cancel that closed
    // it.
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.dialog.result(), int(QDialog::Rejected));
    QVERIFY(SameSettings(rig.settings, before));
  }

  void acceptedFields_data() {
    QTest::addColumn<QString>("delay");
    QTest::addColumn<uint>("value");
    QTest::newRow("blanks before") << "  5" << 5u;
    QTest::newRow("blanks after") << "5  " << 5u;
    QTest::newRow("plus") << "+5" << 5u;
    QTest::newRow("zero") << "0" << 0u;
    QTest::newRow("double zero") << "00" << 0u;
    // The limit belongs to the range: 10000 passes here, 10001 is refused above.
    QTest::newRow("upper bound") << "10000" << 10000u;
  }
  void acceptedFields() {
    QFETCH(QString, delay);
    QFETCH(uint, value);
    DialogRig rig;
    // The other three fields sit on their limits, 100 at the top for transparency, 40 at the top
    // and 2 at the bottom for the tiles, so each limit is shown to be allowed.
    rig.SetFields(delay, "100", "40", "2");
    rig.Check("IDC_RANDOM_TEMPLATE")->setChecked(true);
    QListWidget* list = rig.List();
    // Row 3 of the sorted list is "Zebra.png".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);
    QVERIFY(rig.platform.boxes.empty());
    QCOMPARE(rig.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(rig.settings.m_delay, value);
    QCOMPARE(rig.settings.m_transparency, 100u);
    QCOMPARE(rig.settings.m_tilesX, 40u);
    QCOMPARE(rig.settings.m_tilesY, 2u);
    QCOMPARE(rig.settings.m_templateFile, std::string("Zebra.png"));
    QCOMPARE(rig.settings.m_randomTemplate, 1);
    QCOMPARE(rig.settings.m_showFileNames, 0);
  }

  void fixedFieldPassesOnTheSecondOk() {
    DialogRig rig;
    rig.SetFields("7", "0", "500", "5");
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);
    // 3 is the default. The 7 was valid, but the refused X kept it out: the fields are stored
    // together or not at all.
    QCOMPARE(rig.settings.m_delay, 3u);
    rig.Edit("IDC_TILES_X")->setText(QStringLiteral("12"));
    QTest::mouseClick(rig.Button("IDOK"), Qt::LeftButton);
    QCOMPARE(rig.dialog.result(), int(QDialog::Accepted));
    // The 7 stayed in its field after the refusal and is stored now, without being typed again.
    QCOMPARE(rig.settings.m_delay, 7u);
    QCOMPARE(rig.settings.m_tilesX, 12u);
  }

  void enterConfirmsUnchanged() {
    RunSettings s;
    s.m_tilesX = 6;
    DialogRig rig(s);
    // The key goes to the dialog, not to a control, and OK is the default button. X was set to 6
    // beforehand, so the dialog must hand back what it was given and not the defaults.
    QTest::keyClick(&rig.dialog, Qt::Key_Return);
    QCOMPARE(rig.dialog.result(), int(QDialog::Accepted));
    QVERIFY(SameSettings(rig.settings, s));
  }

  void escapeAndCloseBoxCancel() {
    DialogRig rig;
    // Four values that OK would accept, so it is the cancel and not a check that keeps them out of
    // the settings.
    rig.SetFields("9", "9", "9", "9");
    QTest::keyClick(&rig.dialog, Qt::Key_Escape);
    QCOMPARE(rig.dialog.result(), int(QDialog::Rejected));
    QVERIFY(SameSettings(rig.settings, RunSettings()));
    DialogRig again;
    again.SetFields("9", "9", "9", "9");
    again.dialog.close();
    QCOMPARE(again.dialog.result(), int(QDialog::Rejected));
    QVERIFY(SameSettings(again.settings, RunSettings()));
    // Closing with changed fields asks nothing.
    QVERIFY(again.platform.boxes.empty());
  }

  // ---- The view's command ----

  void okStoresAllSettingsAndPreparesAgain() {
    ViewRig view(*m_dir);
    ShowCore& show = view.Show();
    QVERIFY(show.LoadPictureList(OnePictureList()));
    // The starting point for the check after OK: without it "not prepared" could have been true
    // all along.
    QVERIFY(show.Prepared());
    // Queued before the call below, which does not return while the dialog is open. The timer
    // fires in the dialog's own event loop, where activeModalWidget finds it.
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<CSequenceSettingsDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QLineEdit*>(QStringLiteral("IDC_TILES_X"))->setText(QStringLiteral("12"));
      dialog->findChild<QLineEdit*>(QStringLiteral("IDC_DELAY"))->setText(QStringLiteral("4"));
      dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    view.dialogs.OnSequenceSettings();
    QCOMPARE(show.Settings().m_tilesX, 12u);
    // The new settings make the prepared picture out of date. Read right after the call, before
    // the event loop has had a chance to draw.
    QVERIFY(!show.Prepared());
    QVERIFY(show.TimerId() != 0);
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&view.view);
    QCOMPARE(timers.size(), 1);
    // The 4 typed above is in seconds, the timer's interval in milliseconds.
    QCOMPARE(timers.front().interval, 4000);
    // A fresh file shows the order of the writes.
    std::string text = ReadBytes(m_dir->File("Zorvik.cfg"));
    // Takes out the carriage returns, so the expected text below can be written with plain line
    // feeds.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // x and delay come from the dialog, the other values are the defaults. Sections and keys are
    // compared in the order they were written, so a changed order of writes fails here.
    QCOMPARE(text, std::string("[TEILE]\nx=12\ny=5\nambild=0\n[FENSTER]\nshowfile=0\n[PUZZLE]\nfile=defmaske.png\n"
                               "transparenz=0\nzufall=0\n[AUTO]\ndelay=4\n[BILD]\nkameraausrichtung=1\n[AUFDECKEN]\nart=puzzle\n"));
    // The view draws once the dialog is gone.
    QTRY_VERIFY(show.Prepared());
  }

  // "Aufdeckart" offers the styles in order and keeps the choice in [AUFDECKEN].
  void revealStyleChoiceIsKeptInTheSettingsFile() {
    ViewRig view(*m_dir);
    ShowCore& show = view.Show();
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<CSequenceSettingsDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("IDC_REVEAL_STYLE"));
      QVERIFY(combo);
      QStringList texts;
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
      QCOMPARE(texts, QStringList({"Puzzle", "Mosaik", QString::fromUtf8("Unsch\xC3\xA4rfe"), "Zoom",
                                   QString::fromUtf8("Zuf\xC3\xA4llig")}));
      QCOMPARE(combo->currentIndex(), 0);
      // Index 2 is the third style, kept in the settings and the file as the word "unschaerfe" and
      // not as a number or the label shown.
      combo->setCurrentIndex(2);
      dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    view.dialogs.OnSequenceSettings();
    QCOMPARE(show.Settings().m_revealStyle, std::string("unschaerfe"));
    // Either kind of line end is accepted. The section name is part of the search, so the key must
    // follow it directly.
    QVERIFY(ReadBytes(m_dir->File("Zorvik.cfg")).find("[AUFDECKEN]\r\nart=unschaerfe") != std::string::npos ||
            ReadBytes(m_dir->File("Zorvik.cfg")).find("[AUFDECKEN]\nart=unschaerfe") != std::string::npos);
  }

  void okRightAfterOpeningWritesAgainAndSetsTheTimer() {
    ViewRig view(*m_dir);
    ShowCore& show = view.Show();
    // No timer runs before the dialog, so the one found afterwards was set by OK.
    QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(&view.view).isEmpty());
    // Return confirms without touching a field: the file is written and the timer set even when no
    // value has changed.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    view.dialogs.OnSequenceSettings();
    QVERIFY(Exists(m_dir->File("Zorvik.cfg")));
    QVERIFY(show.TimerId() != 0);
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(&view.view).size(), 1);
  }

  // Settings that do not reach the file are said to be lost at the next
  // start; for this run they hold.
  void okThatCannotWriteSaysSo() {
    ViewRig view(*m_dir);
    // In force while the command runs, so it is the write of the settings file that fails.
    m_seams.SetWriteFaults(FailingAtLastStep());
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      dialog->findChild<QLineEdit*>(QStringLiteral("IDC_TILES_X"))->setText(QStringLiteral("12"));
      dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    view.dialogs.OnSequenceSettings();
    // Takes the fault away again once the command has returned.
    m_seams.SetWriteFaults(FileWriteFaults{});
    QCOMPARE(view.platform.boxes.size(), size_t(1));
    QCOMPARE(view.platform.boxes[0].text,
             "<" + m_dir->File("Zorvik.cfg") + ">\nEinstellungen k\xC3\xB6nnen nicht gespeichert werden!");
    QCOMPARE(view.platform.boxes[0].icon, MsgIcon::Error);
    QCOMPARE(view.Show().Settings().m_tilesX, 12u);
    // The write failed at its last step, and still no half-written file is left behind.
    QVERIFY(!Exists(m_dir->File("Zorvik.cfg")));
  }

  void cancelWritesNothing() {
    ViewRig view(*m_dir);
    ShowCore& show = view.Show();
    QVERIFY(show.LoadPictureList(OnePictureList()));
    QVERIFY(show.Prepared());
    // Both clicks run in one callback. OK is refused because 500 is above 40, the fake box returns
    // at once, and Cancel then closes the dialog that stayed open.
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      dialog->findChild<QLineEdit*>(QStringLiteral("IDC_TILES_X"))->setText(QStringLiteral("500"));
      dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
      dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click();
    });
    view.dialogs.OnSequenceSettings();
    QCOMPARE(view.platform.boxes.size(), size_t(1));
    // 8 is the default, so the refused 500 did not get through.
    QCOMPARE(show.Settings().m_tilesX, 8u);
    QVERIFY(show.Prepared());
    // Loading the list set no timer, and a cancelled dialog sets none either; after OK there is
    // one.
    QCOMPARE(show.TimerId(), 0u);
    QVERIFY(!Exists(m_dir->File("Zorvik.cfg")));
  }

  // ---- The language ----

  // "Sprache" shows [SPRACHE] sprache, each language by its own name; a value
  // the program does not know counts as automatic, as at the start.
  void languageShowsTheSetting_data() {
    QTest::addColumn<QString>("stored");  // empty: no such key
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << QString() << 0;
    QTest::newRow("auto") << "auto" << 0;
    QTest::newRow("de") << "de" << 1;
    QTest::newRow("en") << "en" << 2;
    // Falls back to the first entry, "Automatisch", like a missing key.
    QTest::newRow("unknown") << "fr" << 0;
  }
  void languageShowsTheSetting() {
    QFETCH(QString, stored);
    QFETCH(int, shown);
    CProcessSupport store(nullptr, m_dir->File("Zorvik.cfg").c_str());
    // For the first row nothing is written, so the key is missing and not just empty.
    if (!stored.isEmpty()) QVERIFY(WriteLanguageSetting(&store, stored.toStdString()));
    FakePlatform platform;
    RunSettings settings;
    // Built without DialogRig, because the language box needs the settings store as the fourth
    // argument. The dialog is not shown: its boxes are filled when it is constructed.
    CSequenceSettingsDlg dialog(&settings, &platform, nullptr, &store);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("IDC_LANGUAGE"));
    QVERIFY(combo);
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    QCOMPARE(texts, QStringList({"Automatisch", "Deutsch", "English"}));
    QCOMPARE(combo->currentIndex(), shown);
  }

  // A changed language is written on OK and said once to hold from the next
  // start; OK without a change says nothing and writes nothing more.
  void changedLanguageIsWrittenAndSaidOnce() {
    ViewRig view(*m_dir);
    // Queues the choice for the next dialog, so it must be called before OnSequenceSettings. The
    // inner lambda copies index, since it runs after this call has returned and its parameter is
    // gone.
    const auto chooseAndOk = [](int index) {
      QTimer::singleShot(0, [index] {
        QWidget* dialog = QApplication::activeModalWidget();
        dialog->findChild<QComboBox*>(QStringLiteral("IDC_LANGUAGE"))->setCurrentIndex(index);
        dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
      });
    };
    chooseAndOk(2);
    view.dialogs.OnSequenceSettings();
    QCOMPARE(ReadLanguageSetting(&view.store), std::string("en"));
    QCOMPARE(view.platform.boxes.size(), size_t(1));
    // The literal is split after the escape because "c" is a hex digit: in one piece, "\xA4c"
    // would be read as a single, longer escape.
    QCOMPARE(view.platform.boxes[0].text, std::string("Die Sprache wechselt beim n\xC3\xA4" "chsten Start."));
    // The program goes on in German until it starts again.
    QCOMPARE(LanguageInForce(), std::string("de"));
    // The same language again: the count of boxes stays at 1.
    chooseAndOk(2);
    view.dialogs.OnSequenceSettings();
    QCOMPARE(view.platform.boxes.size(), size_t(1));
    chooseAndOk(0);
    view.dialogs.OnSequenceSettings();
    // Going back to automatic writes the word "auto" instead of removing the key. It counts as a
    // change, so the second box appears.
    QCOMPARE(ReadLanguageSetting(&view.store), std::string("auto"));
    QCOMPARE(view.platform.boxes.size(), size_t(2));
  }

  // A refused field keeps the dialog open and the language unwritten; a
  // cancel after it leaves the file untouched.
  void refusedOrCancelledKeepsTheLanguage() {
    ViewRig view(*m_dir);
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      // A changed language together with a refused X: the number fields must pass before the
      // language is written.
      dialog->findChild<QComboBox*>(QStringLiteral("IDC_LANGUAGE"))->setCurrentIndex(1);
      dialog->findChild<QLineEdit*>(QStringLiteral("IDC_TILES_X"))->setText(QStringLiteral("500"));
      dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
      dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click();
    });
    view.dialogs.OnSequenceSettings();
    QCOMPARE(view.platform.boxes.size(), size_t(1));
    // The one box is the warning about the field, not the notice about the language.
    QCOMPARE(view.platform.boxes[0].icon, MsgIcon::Warning);
    QVERIFY(!Exists(m_dir->File("Zorvik.cfg")));
  }

  // In English the choice and its message are English; the languages keep
  // their own names.
  void languageChoiceInEnglish() {
    // Set before the dialog is built, so its texts come out in English; cleanup switches back.
    UseLanguage("en");
    ViewRig view(*m_dir);
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Run Settings"));
      auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("IDC_LANGUAGE"));
      QStringList texts;
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
      QCOMPARE(texts, QStringList({"Automatic", "Deutsch", "English"}));
      combo->setCurrentIndex(1);
      dialog->findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
    });
    view.dialogs.OnSequenceSettings();
    QCOMPARE(ReadLanguageSetting(&view.store), std::string("de"));
    QCOMPARE(view.platform.boxes.size(), size_t(1));
    // The choice was "Deutsch", but the notice is still English, because the new language holds
    // from the next start.
    QCOMPARE(view.platform.boxes[0].text, std::string("The language changes at the next start."));
  }
};

// Supplies main with a QApplication, which the widgets need, and runs the private slots as tests.
QTEST_MAIN(SettingsDialogTest)
#include "settings_dialog_test.moc"

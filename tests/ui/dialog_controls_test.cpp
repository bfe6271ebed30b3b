// The dialogs' controls from tables: what the builder makes of each kind of
// row and each flag, what the radio buttons, colour button and key field do,
// the first tab stop's focus, and the about box built from its own table.
#include <QColorDialog>
#include <QIcon>
#include <QTimer>
#include <QtTest>

#include "control_table_check.h"
#include "dialogs/about_dialog.h"
#include "window_flags.h"

using namespace dialog_test;

namespace {

using K = ControlKind;
// The first rows cannot take the focus: a label, a hidden button, a disabled edit.
constexpr ControlRow kRows[] = {
    {K::kLabel, nullptr, "Größe:", 4, 6, 30, 8, kNoFlags},
    {K::kButton, "HIDDEN", "Weg", 110, 20, 50, 14, kHidden},
    {K::kEdit, "DISABLED", nullptr, 60, 4, 20, 14, kDisabled},
    {K::kEdit, "DIGITS", nullptr, 36, 4, 20, 14, kDigitsOnly},
    {K::kEdit, "ANY", nullptr, 36, 20, 20, 14, kNoFlags},
    {K::kCheckBox, "CHECK", "Ä&uswahl", 4, 22, 80, 10, kNoFlags},
    {K::kList, "LIST", nullptr, 4, 36, 60, 40, kNoFlags},
    {K::kPreview, "FRAME_ON_TOP", nullptr, 70, 36, 30, 20, kNoFlags},
    {K::kPreview, "FRAME_UNTIL_DRAWN", nullptr, 70, 60, 30, 20, kFrameUntilDrawn},
    {K::kLabel, "NOTE", "eins\nzwei", 4, 80, 60, 16, kTopAligned},
    {K::kButton, "DEFAULT", "OK", 110, 4, 50, 14, kDefaultButton},
    {K::kButton, "OTHER", "Abbrechen", 110, 36, 50, 14, kNoFlags},
    {K::kRadioButton, "RADIO_A", "Eins", 4, 100, 50, 10, kNoFlags},
    {K::kRadioButton, "RADIO_B", "Zwei", 60, 100, 50, 10, kNoFlags},
    {K::kColourButton, "COLOUR", "Farbe ...", 110, 52, 50, 14, kNoFlags},
    {K::kKeyField, "KEY", nullptr, 110, 70, 40, 14, kNoFlags},
};

// A dialog built from the rows above, shown and active.
struct BuiltDialog {
  // Sets the title, font and flags first, because the units that size the dialog and place the
  // rows come from that font. Each test builds its own instance, so nothing typed or clicked
  // carries over.
  BuiltDialog() {
    units = SetUpDialog(&dialog, "Prüfung");
    dialog.resize(units.X(170), units.Y(116));
    controls = BuildControls(&dialog, MakeControlTable(kRows));
    dialog.show();
    // The focus checks need an active window: hasFocus() is false for a widget in an inactive one.
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) qWarning("dialog not active");
  }
  template <class T>
  T* Named(const char* name) {
    // Searches by object name, so rows without a name, such as the first label, have to be reached
    // through controls instead.
    return NamedControl<T>(&dialog, name);
  }

  QDialog dialog;
  // Only a starting value from the default font; the constructor replaces it with the units
  // SetUpDialog returns.
  DialogUnits units{QFont()};
  // Plain pointers to the dialog's children, which the dialog deletes. Index i belongs to row i of
  // kRows.
  std::vector<QWidget*> controls;
};

// The colour the button's icon shows, in its middle.
QColor IconColour(const ColourButton* button) {
  // Renders the icon at the size the button draws it, then samples the centre so that an edge
  // around the swatch cannot affect the result.
  const QImage swatch = button->icon().pixmap(button->iconSize()).toImage();
  return swatch.pixelColor(swatch.width() / 2, swatch.height() / 2);
}

// Paints the whole surface white before grabbing the widget. A black pixel at (0, 0) can then only
// come from a frame drawn over the picture, not from the picture itself.
bool FramePixelIsBlack(PreviewBox* box) {
  DrawSurface* surface = box->Surface();
  surface->FillSolidRect(0, 0, surface->Width(), surface->Height(), MakeColorRef(255, 255, 255));
  box->Drawn();
  return box->grab().toImage().pixelColor(0, 0) == QColor(Qt::black);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the suffix runs once for each of its rows.
class DialogControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void setUpGivesTitleFlagsAndFont() {
    BuiltDialog d;
    QCOMPARE(d.dialog.windowTitle(), QString::fromUtf8("Prüfung"));
    QVERIFY(OnlyCloseButton(d.dialog.windowFlags()));
    QCOMPARE(d.dialog.font(), DialogFont());
    // The units returned are those of the dialog's font.
    QCOMPARE(d.units.Rect(3, 5, 7, 11), DialogUnits(d.dialog.font()).Rect(3, 5, 7, 11));
  }

  void everyRowBecomesItsControlInOrder() {
    BuiltDialog d;
    VerifyFollowsTable(&d.dialog, MakeControlTable(kRows));
    // The builder hands them back in the rows' order.
    const QList<QWidget*> own = OwnWidgets(&d.dialog);
    // Compares pointers, so the returned vector must hold the very same widgets as the dialog,
    // with none missing, added or swapped.
    QVERIFY(d.controls == std::vector<QWidget*>(own.begin(), own.end()));
    // NOTE is the tenth row of kRows, hence index 9. Inserting a row above it shifts this index.
    QCOMPARE(d.Named<QLabel>("NOTE"), d.controls[9]);
  }

  void flagsAndKinds() {
    BuiltDialog d;
    QVERIFY(d.Named<QPushButton>("HIDDEN")->isHidden());
    QVERIFY(!d.Named<QLineEdit>("DISABLED")->isEnabled());
    QVERIFY(d.Named<QPushButton>("DEFAULT")->isDefault());
    QVERIFY(!d.Named<QPushButton>("OTHER")->isDefault());
    // Static texts and previews let the mouse through to the dialog.
    for (QLabel* label : d.dialog.findChildren<QLabel*>())
      QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(d.Named<PreviewBox>("FRAME_ON_TOP")->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(d.Named<QLabel>("NOTE")->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The first label has no name and no kTopAligned flag, so it is taken by index and must keep
    // the alignment of a fresh QLabel.
    QCOMPARE(qobject_cast<QLabel*>(d.controls[0])->alignment(), QLabel().alignment());
    QListWidget* list = d.Named<QListWidget>("LIST");
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Both previews get the same white drawing. The plain one keeps its frame on top of it, while
    // kFrameUntilDrawn gives the frame up once Drawn() has been called.
    QVERIFY(FramePixelIsBlack(d.Named<PreviewBox>("FRAME_ON_TOP")));
    QVERIFY(!FramePixelIsBlack(d.Named<PreviewBox>("FRAME_UNTIL_DRAWN")));
  }

  void digitsOnlyTakesOnlyDigits() {
    BuiltDialog d;
    // The letter, the minus sign and the space are refused one by one, leaving "42". The ANY field
    // then takes the same letter and sign, which shows that the flag does the filtering.
    QTest::keyClicks(d.Named<QLineEdit>("DIGITS"), QStringLiteral("4a-2 "));
    QCOMPARE(d.Named<QLineEdit>("DIGITS")->text(), QStringLiteral("42"));
    QTest::keyClicks(d.Named<QLineEdit>("ANY"), QStringLiteral("4a-2"));
    QCOMPARE(d.Named<QLineEdit>("ANY")->text(), QStringLiteral("4a-2"));
  }

  void firstTabStopHasTheFocusAndTabFollowsTheRows() {
    BuiltDialog d;
    QCOMPARE(d.dialog.focusWidget(), d.Named<QWidget>("DIGITS"));
    // Both lists begin at DIGITS, the first row that can take the focus, so they can be compared
    // without rotating one of them.
    QCOMPARE(TabOrder(d.Named<QWidget>("DIGITS")), TableTabStops(MakeControlTable(kRows)));
    // Spells the names out to pin down the TableTabStops helper as well. HIDDEN, DISABLED, the
    // labels and the previews must be absent.
    QCOMPARE(TableTabStops(MakeControlTable(kRows)), QStringList({"DIGITS", "ANY", "CHECK", "LIST", "DEFAULT", "OTHER",
                                                                  "RADIO_A", "RADIO_B", "COLOUR", "KEY"}));
  }

  void radioButtonsAreOneGroup() {
    BuiltDialog d;
    auto* a = d.Named<QRadioButton>("RADIO_A");
    auto* b = d.Named<QRadioButton>("RADIO_B");
    QTest::mouseClick(a, Qt::LeftButton);
    QVERIFY(a->isChecked());
    // The second click must clear the first button without any help from the test.
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->isChecked());
    QVERIFY(!a->isChecked());
  }

  // The cancelled row expects the starting colour (200, 40, 40), although the test selects (10,
  // 200, 30) in the chooser in both rows.
  void colourButtonShowsItsColourAndPicksAnother_data() {
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QColor>("after");
    QTest::newRow("picked") << true << QColor(10, 200, 30);
    QTest::newRow("cancelled") << false << QColor(200, 40, 40);
  }
  void colourButtonShowsItsColourAndPicksAnother() {
    QFETCH(bool, pick);
    QFETCH(QColor, after);
    BuiltDialog d;
    auto* button = d.Named<ColourButton>("COLOUR");
    button->SetColour(QColor(200, 40, 40));
    QCOMPARE(IconColour(button), QColor(200, 40, 40));
    QColor offered;
    QString title;
    // click() does not return until the modal chooser closes, so the answer has to be queued
    // beforehand. The timer fires inside the chooser's own event loop, where it is the active
    // modal widget.
    QTimer::singleShot(0, [&] {
      auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      QVERIFY(chooser);
      offered = chooser->currentColor();
      title = chooser->windowTitle();
      chooser->setCurrentColor(QColor(10, 200, 30));
      pick ? chooser->accept() : chooser->reject();
    });
    button->click();
    // The lambda filled these while click() was running, so they are ready to compare here.
    QCOMPARE(offered, QColor(200, 40, 40));
    QCOMPARE(title, QStringLiteral("Farbe"));
    QCOMPARE(button->Colour(), after);
    QCOMPARE(IconColour(button), after);
  }

  void keyFieldTakesOneKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << "A";
    QTest::newRow("function key") << int(Qt::Key_F1) << int(Qt::NoModifier) << "F1";
    QTest::newRow("digit") << int(Qt::Key_7) << int(Qt::NoModifier) << "7";
    QTest::newRow("modifiers dropped") << int(Qt::Key_B) << int(Qt::ControlModifier | Qt::ShiftModifier) << "B";
    QTest::newRow("umlaut") << int(Qt::Key_Adiaeresis) << int(Qt::NoModifier) << QString::fromUtf8("Ä");
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << "Space";
    // A modifier alone is not a key for the field, so the "X" put there by the test stays.
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "X";
    QTest::newRow("backspace empties") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "";
    QTest::newRow("delete empties") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "";
  }
  void keyFieldTakesOneKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    BuiltDialog d;
    auto* field = d.Named<KeyField>("KEY");
    field->setText(QStringLiteral("X"));
    field->setFocus();
    // The table stores key and modifiers as int, so they are cast back to Qt's types here.
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), text);
    // Typing more gives the last key alone.
    QTest::keyClicks(field, QStringLiteral("qr"));
    // The "r" replaces the "q" and appears as a capital, since the field shows the key's name and
    // not the typed character.
    QCOMPARE(field->text(), QStringLiteral("R"));
  }

  void keyFieldLeavesTheDialogKeysToTheDialog() {
    BuiltDialog d;
    auto* field = d.Named<KeyField>("KEY");
    field->setText(QStringLiteral("X"));
    field->setFocus();
    // Return must reach the default button even while the key field has the focus, and must not be
    // recorded as a key.
    QSignalSpy defaultPressed(d.Named<QPushButton>("DEFAULT"), &QPushButton::clicked);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(defaultPressed.count(), 1);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("X"));
    // Tab has moved the focus away, so it is put back before Escape is tried. Escape comes last
    // because it closes the dialog.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(field->text(), QStringLiteral("X"));
  }

  void aboutBoxFollowsItsTable() {
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    // Set before the box is built, since the check on the first label below expects it to hold a
    // picture.
    QApplication::setWindowIcon(QIcon(icon));
    CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const DialogUnits du(about.font());
    QCOMPARE(about.size(), QSize(du.X(233), du.Y(82)));
    // Equal minimum and maximum sizes mean the user cannot resize the box.
    QCOMPARE(about.minimumSize(), about.maximumSize());
    VerifyFollowsTable(&about, CAboutDlg::Layout());
    const QList<QWidget*> widgets = OwnWidgets(&about);
    QVERIFY(!qobject_cast<QLabel*>(widgets.front())->pixmap().isNull());
    // The table's last row is the OK button, which also has to hold the first focus.
    auto* ok = qobject_cast<QPushButton*>(widgets.back());
    QCOMPARE(about.focusWidget(), ok);
    ok->click();
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(!about.isVisible());
  }
};

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(DialogControlsTest)
#include "dialog_controls_test.moc"

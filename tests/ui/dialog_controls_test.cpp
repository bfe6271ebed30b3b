// The dialogs' controls from tables: what the builder makes of each kind of
// row and each flag, the first tab stop's focus, and the about box built
// from its own table.
#include <QIcon>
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
};

// A dialog built from the rows above, shown and active.
struct BuiltDialog {
  BuiltDialog() {
    units = SetUpDialog(&dialog, "Prüfung");
    dialog.resize(units.X(170), units.Y(100));
    controls = BuildControls(&dialog, MakeControlTable(kRows));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) qWarning("dialog not active");
  }
  template <class T>
  T* Named(const char* name) {
    return NamedControl<T>(&dialog, name);
  }

  QDialog dialog;
  DialogUnits units{QFont()};
  std::vector<QWidget*> controls;
};

bool FramePixelIsBlack(PreviewBox* box) {
  DrawSurface* surface = box->Surface();
  surface->FillSolidRect(0, 0, surface->Width(), surface->Height(), MakeColorRef(255, 255, 255));
  box->Drawn();
  return box->grab().toImage().pixelColor(0, 0) == QColor(Qt::black);
}

}  // namespace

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
    QVERIFY(d.controls == std::vector<QWidget*>(own.begin(), own.end()));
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
    QCOMPARE(qobject_cast<QLabel*>(d.controls[0])->alignment(), QLabel().alignment());
    QListWidget* list = d.Named<QListWidget>("LIST");
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(FramePixelIsBlack(d.Named<PreviewBox>("FRAME_ON_TOP")));
    QVERIFY(!FramePixelIsBlack(d.Named<PreviewBox>("FRAME_UNTIL_DRAWN")));
  }

  void digitsOnlyTakesOnlyDigits() {
    BuiltDialog d;
    QTest::keyClicks(d.Named<QLineEdit>("DIGITS"), QStringLiteral("4a-2 "));
    QCOMPARE(d.Named<QLineEdit>("DIGITS")->text(), QStringLiteral("42"));
    QTest::keyClicks(d.Named<QLineEdit>("ANY"), QStringLiteral("4a-2"));
    QCOMPARE(d.Named<QLineEdit>("ANY")->text(), QStringLiteral("4a-2"));
  }

  void firstTabStopHasTheFocusAndTabFollowsTheRows() {
    BuiltDialog d;
    QCOMPARE(d.dialog.focusWidget(), d.Named<QWidget>("DIGITS"));
    QCOMPARE(TabOrder(d.Named<QWidget>("DIGITS")), TableTabStops(MakeControlTable(kRows)));
    QCOMPARE(TableTabStops(MakeControlTable(kRows)),
             QStringList({"DIGITS", "ANY", "CHECK", "LIST", "DEFAULT", "OTHER"}));
  }

  void aboutBoxFollowsItsTable() {
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(icon));
    CAboutDlg about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const DialogUnits du(about.font());
    QCOMPARE(about.size(), QSize(du.X(233), du.Y(82)));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    VerifyFollowsTable(&about, CAboutDlg::Layout());
    const QList<QWidget*> widgets = OwnWidgets(&about);
    QVERIFY(!qobject_cast<QLabel*>(widgets.front())->pixmap().isNull());
    auto* ok = qobject_cast<QPushButton*>(widgets.back());
    QCOMPARE(about.focusWidget(), ok);
    ok->click();
    QCOMPARE(about.result(), int(QDialog::Accepted));
    QVERIFY(!about.isVisible());
  }
};

QTEST_MAIN(DialogControlsTest)
#include "dialog_controls_test.moc"

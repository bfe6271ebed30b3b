// The dialogs made from control tables hold every control's text in every
// language: each dialog is built anew in the language and each control's
// text measured with the dialog's font against the control's size.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>
#include <functional>
#include <memory>

#include "dialog_rig.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/game_settings_dlg.h"
#include "dialogs/picture_list_dlg.h"
#include "dialogs/sequence_settings_dlg.h"
#include "game/game_settings.h"
#include "texts/text_catalogue.h"

using namespace dialog_test;

namespace {

// What a control's text needs, in pixels, beside what the control draws
// around it (indicator, button frame, drop-down arrow).
QSize TextSize(const QFontMetrics& fm, const QString& text) {
  // The mnemonic flag leaves the ampersand of a shortcut out of the width, and a text with line
  // breaks gets the height of all its lines.
  return fm.size(Qt::TextShowMnemonic, text);
}

// Indicator, gap and text stand side by side, so their widths add up: 13, 6 and 80 pixels need 99.
// The height is the text's alone.
QSize CheckNeeds(const QAbstractButton* box, bool radio) {
  const QStyle* style = box->style();
  const QSize text = TextSize(box->fontMetrics(), box->text());
  const int indicator =
      style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, box);
  const int spacing =
      style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
  return QSize(indicator + spacing + text.width(), text.height());
}

QSize ButtonNeeds(const QPushButton* button) {
  const QStyle* style = button->style();
  QSize content = TextSize(button->fontMetrics(), button->text());
  if (!button->icon().isNull()) content.rwidth() += button->iconSize().width() + 4;
  // The margin metric goes in once, the frame width twice, for the left and the right edge.
  const int frame = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                    2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  return QSize(content.width() + frame, content.height());
}

// The widest entry with the box's frame and arrow, as the style draws it.
QSize ComboNeeds(const QComboBox* combo) {
  int widest = 0;
  for (int i = 0; i < combo->count(); ++i)
    widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(combo);
  return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, combo->fontMetrics().height()),
                                          combo);
}

// The height is 0, so a group box can be reported for its width alone.
QSize GroupTitleNeeds(const QGroupBox* group) {
  const int margin = group->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, group);
  return QSize(TextSize(group->fontMetrics(), group->title()).width() + 2 * margin, 0);
}

// What the control's text needs, or an empty size for a control whose text
// is not the dialog's (edits, lists, previews).
QSize Needs(const QWidget* w) {
  if (const auto* radio = qobject_cast<const QRadioButton*>(w)) return CheckNeeds(radio, true);
  if (const auto* check = qobject_cast<const QCheckBox*>(w)) return CheckNeeds(check, false);
  if (const auto* button = qobject_cast<const QPushButton*>(w)) return ButtonNeeds(button);
  if (const auto* label = qobject_cast<const QLabel*>(w)) return TextSize(label->fontMetrics(), label->text());
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) return ComboNeeds(combo);
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) return GroupTitleNeeds(group);
  // A default QSize is -1 by -1 and so not valid, which is how TooSmall tells a control it must
  // skip from one that needs 0 pixels.
  return QSize();
}

QString TextOf(const QWidget* w) {
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items.join(QStringLiteral(" / "));
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  // A widget without a text property gives an invalid QVariant and so an empty string. An edit
  // does have one, so its contents come back here although Needs does not measure them.
  return w->property("text").toString();
}

// Every control of the dialog whose text is larger than the control.
QStringList TooSmall(const QString& language, const QDialog& dialog) {
  QStringList found;
  for (const QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QSize needs = Needs(w);
    if (!needs.isValid() || TextOf(w).isEmpty()) continue;
    // Both directions must fit, and an exact fit counts: a text of 40 pixels in a control of 40 is
    // not reported.
    if (needs.width() <= w->width() && needs.height() <= w->height()) continue;
    // The four strings go in with one call, so a percent marker inside one of them is not replaced
    // by the next; the numbers then fill %5 to %8.
    found << QStringLiteral("%1 %2 %3 \"%4\": needs %5x%6, has %7x%8")
                 .arg(language, dialog.metaObject()->className(), w->objectName(), TextOf(w))
                 .arg(needs.width())
                 .arg(needs.height())
                 .arg(w->width())
                 .arg(w->height());
  }
  return found;
}

}  // namespace

class DialogTextsFitTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> m_dir;
  TestSeamsGuard m_seams;

 private slots:
  void init() {
    m_dir = std::make_unique<TempDir>();
    FreshProcess(*m_dir, &m_seams);
  }
  void cleanup() {
    // The language is global state. A failed check leaves its test early, so German is put back
    // here, where it also happens after a failure; the test with the cut label relies on it.
    UseLanguage("de");
    m_seams.Restore();
    m_dir.reset();
  }

  void everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Deutsch") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("en");
  }
  void everyTextFitsItsControl() {
    QFETCH(QString, language);
    UseLanguage(language.toStdString());
    // Without this check a language that was not taken up would have its texts measured under the
    // wrong row name.
    QCOMPARE(QString::fromStdString(LanguageInForce()), language);
    FakePlatform platform;
    RunSettings run;
    GameSettings game;
    // These are factories, not dialogs, because a dialog takes its texts when it is built, which
    // must come after UseLanguage. The settings and the platform are declared first and outlive
    // the dialogs that point to them.
    const std::function<std::unique_ptr<QDialog>()> dialogs[] = {
        [&] { return std::make_unique<CSequenceSettingsDlg>(&run, &platform); },
        [&] { return std::make_unique<CGameSettingsDlg>(nullptr, &game, &platform, nullptr); },
        [&] { return std::make_unique<CPictureListDlg>(&platform, nullptr, DecodeOptions()); },
        [&] { return std::make_unique<CAboutDlg>(nullptr); },
    };
    QStringList tooSmall;
    int measured = 0;
    for (const auto& make : dialogs) {
      const std::unique_ptr<QDialog> dialog = make();
      for (const QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!TextOf(w).isEmpty()) ++measured;
      tooSmall << TooSmall(language, *dialog);
    }
    // Guards against an empty success: dialogs without controls or texts would leave tooSmall
    // empty too.
    QVERIFY(measured > 50);
    QVERIFY2(tooSmall.isEmpty(), qPrintable(tooSmall.join(QLatin1Char('\n'))));
  }

  // The measure sees what the eye sees: a cut label, and a check box whose
  // text alone would fit but not with its box.
  void aTextLargerThanItsControlIsFound() {
    QDialog dialog;
    const DialogUnits du = SetUpDialog(&dialog, "Prüfung");
    const QString check = QStringLiteral("Teile über das Bild legen");
    // Turns the text's pixels into dialog units, rounded up, plus one. With a text of 150 pixels
    // and 7 pixels to 4 units this is (600 + 6) / 7 = 86, then 87 units or about 152 pixels:
    // enough for the words, not for the indicator as well.
    const int textOnly = (QFontMetrics(dialog.font()).horizontalAdvance(check) * 4 + du.X(4) - 1) / du.X(4) + 1;
    const ControlRow rows[] = {
        {ControlKind::kLabel, "CUT", "dlg.seq.transparency", 7, 7, 40, 8, kNoFlags},
        {ControlKind::kLabel, "WHOLE", "dlg.seq.transparency", 7, 20, 240, 8, kNoFlags},
        {ControlKind::kCheckBox, "NO_ROOM_FOR_THE_BOX", nullptr, 7, 33, textOnly, 10, kNoFlags},
    };
    BuildControls(&dialog, MakeControlTable(rows));
    // The table row has no text id, so the words are set afterwards; the control keeps the size
    // the row gave it.
    dialog.findChild<QCheckBox*>(QStringLiteral("NO_ROOM_FOR_THE_BOX"))->setText(check);
    const QStringList found = TooSmall(QStringLiteral("de"), dialog);
    // Two findings, named below, mean that WHOLE, with the same text as CUT but 240 units wide,
    // was not reported.
    QCOMPARE(found.size(), 2);
    QVERIFY(found[0].contains(QStringLiteral(" CUT ")));
    QVERIFY(found[1].contains(QStringLiteral("NO_ROOM_FOR_THE_BOX")));
  }

  // The texts are the language's own: an English dialog has no German left.
  void aDialogSpeaksTheLanguageInForce() {
    // Must come before the dialog is built; the list path checked at the end follows the language
    // as well.
    UseLanguage("en");
    FakePlatform platform;
    CPictureListDlg dialog(&platform, nullptr, DecodeOptions());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Picture Lists"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("IDOK"))->text(), QStringLiteral("Done"));
    QCOMPARE(dialog.m_strListPath, std::string("Pictures"));
  }
};

// Supplies main with the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(DialogTextsFitTest)
#include "dialog_texts_fit_test.moc"

// Dialog units: layouts are given in units of the dialog font, a quarter of
// its average character width across and an eighth of its height down. The
// base is that of the 8-point dialog font the layouts were made for (6 x 13
// pixels at 96 dpi), scaled with the screen's resolution.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QWidget>

// The dialogs' font: the layouts were made for a small 8-point dialog font;
// a narrow sans serif at that size keeps every text inside its control.
inline QFont DialogFont() {
  QFont font(QStringLiteral("Liberation Sans Narrow"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// Every dialog and message box: title, system menu and close button, no
// minimise or maximise button. The customise hint makes the window manager
// keep to exactly these instead of its defaults for the window type.
inline Qt::WindowFlags DialogWindowFlags() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint;
}

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    // Scale the base with the font's pixel size against the 11 pixels of
    // 8 points at 96 dpi.
    const QFontMetrics fm(font);
    const int px = font.pixelSize() > 0 ? font.pixelSize() : fm.height() * 11 / 13;
    m_baseX = (6 * px + 5) / 11;
    m_baseY = (13 * px + 5) / 11;
  }
  int X(int dlu) const { return dlu * m_baseX / 4; }
  int Y(int dlu) const { return dlu * m_baseY / 8; }
  QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
  // Places a child at (x, y) with size (w, h), all in dialog units.
  void Place(QWidget* w, int x, int y, int cx, int cy) const { w->setGeometry(Rect(x, y, cx, cy)); }

 private:
  int m_baseX = 6;
  int m_baseY = 13;
};

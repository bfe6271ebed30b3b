// A push button that shows a colour as its icon; a click lets the user pick
// another one in the colour dialog.
#pragma once

#include <QColor>
#include <QPushButton>

class ColourButton : public QPushButton {
  Q_OBJECT

 public:
  ColourButton(const QString& text, QWidget* parent);

  QColor Colour() const { return m_colour; }
  void SetColour(const QColor& colour);

 private:
  void PickColour();

  QColor m_colour = Qt::black;
};

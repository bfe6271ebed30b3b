/*
 * Keeps a stored colour and the button's icon in step: the constructor and the colour dialog both
 * go through SetColour, which stores the colour and fills a new swatch.
 */
#include "dialogs/colour_button.h"

#include <QColorDialog>
#include <QPixmap>

#include "platform/qt_text.h"

ColourButton::ColourButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  SetColour(m_colour);
  connect(this, &QPushButton::clicked, this, &ColourButton::PickColour);
}

void ColourButton::SetColour(const QColor& colour) {
  m_colour = colour;
  QPixmap swatch(iconSize());
  swatch.fill(colour);
  setIcon(QIcon(swatch));
}

void ColourButton::PickColour() {
  const QColor picked = QColorDialog::getColor(m_colour, this, QTr("dlg.colour.title"));
  // Cancelled: the colour stays.
  if (picked.isValid()) SetColour(picked);
}

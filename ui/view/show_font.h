// The letters of everything the show's windows write over or beside the
// picture: one family, sized in pixels so that it follows the picture and
// not the desktop's font settings.
#pragma once

#include <QFont>
#include <QString>
#include <algorithm>

inline QFont ShowFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(bold);
  font.setPixelSize(std::max(1, pixels));
  return font;
}

// The phones' join code as the room sees it: the QR code on white in the
// picture's lower right corner with its address under it. And the host's
// console corner: the join and remote codes and the phones per team.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// Where the code goes in `area`: a square of about a third of its height.
QRect JoinCodeRect(const QRect& area);
void PaintJoinCode(QPainter& painter, const QRect& area, const QImage& code, const QString& text);

struct ConsoleCodes {
  QImage joinCode, hostCode;  // null: the service does not run
  QString joinText, hostText;
  QStringList phones;  // one line per team
};
// Over the lower part of the console's right column.
void PaintConsoleCodes(QPainter& painter, const QRect& area, const ConsoleCodes& codes);

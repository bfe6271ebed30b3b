/*
 * Draws QR codes on white cards at the lower right of an area: one for the room, or a pair with a
 * list of texts above for the host. The paint functions place the squares for the codes and
 * PaintCard draws around them, so its card is larger than the square it gets. Without a join code
 * nothing is drawn.
 */
#include "view/join_code.h"

#include <QPainter>

#include <algorithm>

#include "platform/qt_text.h"

namespace {

// The code with its text below on a white card; `box` is the square for the code.
void PaintCard(QPainter& painter, const QRect& box, const QImage& code, const QString& text, int textHeight) {
  const QRect card = box.adjusted(-textHeight / 2, -textHeight / 2, textHeight / 2, textHeight + textHeight / 2);
  painter.fillRect(card, Qt::white);
  // Modules stay sharp: no smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(box, code);
  QFont font = painter.font();
  font.setPixelSize(std::max(8, textHeight * 2 / 3));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QRect line(card.left(), box.bottom() + 1, card.width(), textHeight);
  painter.drawText(line, Qt::AlignCenter | Qt::TextWrapAnywhere, text);
}

}  // namespace

QRect JoinCodeRect(const QRect& area) {
  const int side = std::max(64, std::min(area.width(), area.height()) / 3);
  const int margin = side / 8;
  // The extra sixth is for the text: in 1920x1080 the side is 360, the card reaches 54 pixels
  // below the code, and 60 are kept besides the margin.
  return QRect(area.right() - margin - side, area.bottom() - margin - side - side / 6, side, side);
}

void PaintJoinCode(QPainter& painter, const QRect& area, const QImage& code, const QString& text) {
  if (code.isNull()) return;
  const QRect box = JoinCodeRect(area);
  PaintCard(painter, box, code, text, std::max(12, box.height() / 10));
}

void PaintConsoleCodes(QPainter& painter, const QRect& area, const ConsoleCodes& codes) {
  if (codes.joinCode.isNull()) return;
  const int side = std::max(64, std::min(area.width() / 6, area.height() / 4));
  const int text = std::max(12, side / 8);
  const QRect host(area.right() - side - text, area.bottom() - side - 2 * text, side, side);
  // Cards stick out half a text height on each side, so this distance leaves about one text height
  // between them.
  const QRect join(host.left() - side - 2 * text, host.top(), side, side);
  PaintCard(painter, join, codes.joinCode, QTr("view.code_teams"), text);
  PaintCard(painter, host, codes.hostCode, QTr("view.code_remote"), text);
  // PaintCard leaves its letter size and black pen on the painter, so both are set again.
  QFont font = painter.font();
  font.setPixelSize(text);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QStringList lines = QStringList{codes.joinText, codes.hostText} + codes.phones;
  const int height = text * 5 / 4 * lines.size();
  const QRect box(join.left() - text, join.top() - text - height, area.right() - join.left(), height);
  painter.fillRect(box, QColor(0, 0, 0, 200));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, lines.join('\n'));
}

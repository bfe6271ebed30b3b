/*
 * Works out the caption's place and letter size from the picture rectangle and the text, and
 * paints caption and notes through the caller's QPainter. PaintCaption takes its band from
 * CaptionBand, then derives font and padding again with the same helpers, so that what is measured
 * matches what is drawn. NotesHeight and PaintNotes share a fixed line pitch and must change
 * together.
 */
#include "show/show_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kNotesPixels = 18;

// The tighter side decides: 1920 x 1080 gives min(98, 106) = 98 pixels, and Padding then gives 32.
QFont CaptionFont(const QRect& picture) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  // Readable from the back of a room, yet never more than a tenth of the picture.
  font.setPixelSize(std::clamp(std::min(picture.height() / 11, picture.width() / 18), 12, 120));
  return font;
}

int Padding(const QFont& font) {
  return std::max(4, font.pixelSize() / 3);
}

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

QRect CaptionBand(const QRect& picture, const QString& text) {
  if (text.isEmpty() || picture.isEmpty()) return QRect();
  const QFont font = CaptionFont(picture);
  const int pad = Padding(font);
  const QRect inner(0, 0, std::max(1, picture.width() - 2 * pad), picture.height());
  const int textHeight = QFontMetrics(font).boundingRect(inner, kTextFlags, text).height();
  const int height = std::min(textHeight + 2 * pad, std::max(1, picture.height() / 2));
  // QRect::bottom() is top + height - 1, so the 1 is added back to end the band flush with the
  // picture.
  return QRect(picture.left(), picture.bottom() + 1 - height, picture.width(), height);
}

void PaintCaption(QPainter& painter, const QRect& picture, const QString& text) {
  const QRect band = CaptionBand(picture, text);
  if (band.isEmpty()) return;
  const QFont font = CaptionFont(picture);
  const int pad = Padding(font);
  painter.save();
  // Narrows a clip the caller has set instead of replacing it.
  painter.setClipRect(band, Qt::IntersectClip);
  painter.fillRect(band, QColor(0, 0, 0, 190));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(band.adjusted(pad, pad, -pad, -pad), kTextFlags, text);
  painter.restore();
}

// Six pixels stay free above and below the lines: 3 lines need 3 * 24 + 12 = 84.
int NotesHeight(int lines) {
  return lines * (kNotesPixels + 6) + 12;
}

void PaintNotes(QPainter& painter, const QRect& band, const QStringList& lines) {
  painter.save();
  painter.fillRect(band, QColor(32, 32, 32));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(kNotesPixels);
  painter.setFont(font);
  painter.setPen(QColor(235, 235, 235));
  const int lineHeight = kNotesPixels + 6;
  for (int i = 0; i < lines.size(); ++i) {
    const QRect line(band.left() + 10, band.top() + 6 + i * lineHeight, band.width() - 20, lineHeight);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(lines[i], Qt::ElideRight, line.width()));
  }
  painter.restore();
}

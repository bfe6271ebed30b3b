/*
 * Measures and paints the signs laid over a picture and the presenter's notes. For a caption,
 * CaptionFont finds the letter size, CaptionBand turns it into a rectangle and PaintCaption draws
 * into that. The run mark and the notes likewise have a function for their size, which callers use
 * to repaint or reserve just that space. Nothing is stored between calls, so measuring and
 * painting agree only while they are given the same picture and text.
 */
#include "view/show_overlay.h"

#include "view/show_font.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kNotesPixels = 18;

// Where the shrinking of a long caption ends.
constexpr int kMinCaptionPixels = 10;

QFont BoldFont(int pixels) {
  return ShowFont(pixels, true);
}

int Padding(const QFont& font) {
  // A third of the letter size, at least 4 pixels: 60 gives 20.
  return std::max(4, font.pixelSize() / 3);
}

// Shared by measuring and drawing; with different flags the lines could wrap differently from what
// the band was made for.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// Height of the band that holds `text` in `font` across the picture.
int BandHeight(const QRect& picture, const QFont& font, const QString& text) {
  const int pad = Padding(font);
  const QRect inner(0, 0, std::max(1, picture.width() - 2 * pad), picture.height());
  return QFontMetrics(font).boundingRect(inner, kTextFlags, text).height() + 2 * pad;
}

}  // namespace

QFont CaptionFont(const QRect& picture, const QString& text) {
  // Readable from the back of a room, yet never more than a tenth of the
  // picture; a long comment gets smaller letters until it fits in half the
  // picture rather than being cut off.
  int pixels = std::clamp(std::min(picture.height() / 11, picture.width() / 18), 12, 120);
  // A picture of 1600 x 900 starts at min(81, 88) = 81 pixels and allows a band of 450. Each step
  // takes off a tenth, so 72 and 64 follow.
  const int limit = std::max(1, picture.height() / 2);
  while (pixels > kMinCaptionPixels && BandHeight(picture, BoldFont(pixels), text) > limit)
    pixels = std::max(kMinCaptionPixels, pixels * 9 / 10);
  return BoldFont(pixels);
}

QRect CaptionBand(const QRect& picture, const QString& text) {
  if (text.isEmpty() || picture.isEmpty()) return QRect();
  const QFont font = CaptionFont(picture, text);
  // Even the smallest letters may need more than half the picture; the band stops there and
  // PaintCaption's clip cuts the rest.
  const int height = std::min(BandHeight(picture, font, text), std::max(1, picture.height() / 2));
  return QRect(picture.left(), picture.bottom() + 1 - height, picture.width(), height);
}

void PaintCaption(QPainter& painter, const QRect& picture, const QString& text) {
  const QRect band = CaptionBand(picture, text);
  if (band.isEmpty()) return;
  const QFont font = CaptionFont(picture, text);
  const int pad = Padding(font);
  painter.save();
  painter.setClipRect(band, Qt::IntersectClip);
  painter.fillRect(band, QColor(0, 0, 0, 190));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(band.adjusted(pad, pad, -pad, -pad), kTextFlags, text);
  painter.restore();
}

QRect RunMarkRect(const QRect& area) {
  // A fortieth of the shorter side: 1920 x 1080 gives 27, placed 13 pixels from the top and right
  // edges.
  const int side = std::clamp(std::min(area.width(), area.height()) / 40, 12, 28);
  return QRect(area.right() + 1 - side - side / 2, area.top() + side / 2, side, side);
}

void PaintRunMark(QPainter& painter, const QRect& area, RunMark mark) {
  if (mark == RunMark::None) return;
  // The mark has to stay inside this rectangle, because a change of the mark repaints no more than
  // that.
  const QRect r = RunMarkRect(area);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Grey and half see-through: there for the presenter, no bother for the room.
  painter.setBrush(QColor(200, 200, 200, 140));
  if (mark == RunMark::Running) {
    const QPointF tip[] = {QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.center().y() + 0.5),
                           QPointF(r.left(), r.bottom() + 1)};
    painter.drawPolygon(tip, 3);
  } else {
    // Two bars with about a third left free between them: a width of 27 gives 9, 9 and 9.
    const int bar = std::max(2, r.width() / 3);
    painter.drawRect(QRect(r.left(), r.top(), bar, r.height()));
    painter.drawRect(QRect(r.right() + 1 - bar, r.top(), bar, r.height()));
  }
  painter.restore();
}

int NotesHeight(int lines) {
  // Must match PaintNotes: 24 pixels a line, with 6 above and 6 below. Two lines take 60.
  return lines * (kNotesPixels + 6) + 12;
}

void PaintNotes(QPainter& painter, const QRect& band, const QStringList& lines) {
  painter.save();
  painter.fillRect(band, QColor(32, 32, 32));
  const QFont font = ShowFont(kNotesPixels, false);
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

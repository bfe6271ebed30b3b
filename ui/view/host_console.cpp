/*
 * Splits the host's window into the answer on the left and a column of lines on the right, and
 * paints both. HostConsoleLayout calls LayOutAt with ever smaller letters until the column fits,
 * and PaintHostConsole draws into the rectangles of that result. A part without data keeps an
 * empty rectangle, which the painting skips, so what appears is decided in the layout. Heights are
 * measured with the same fonts the painting uses; a font changed in one place must be changed in
 * the other.
 */
#include "view/host_console.h"

#include "platform/qt_text.h"
#include "view/show_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMinPixels = 9;
constexpr int kMaxPixels = 30;
// A longer comment is cut; the host has the list to read it all.
constexpr int kCommentLines = 4;

const QColor kBackground(24, 24, 24);
const QColor kText(235, 235, 235);
const QColor kQuiet(170, 170, 170);
const QColor kPointsInk(255, 210, 80);

QFont PlainFont(int pixels) {
  return ShowFont(pixels, false);
}

// What the host reads out to the room stands out.
int PointsPixels(int pixels) {
  return pixels * 3 / 2;
}

int LineHeight(const QFont& font) {
  // Adds a quarter of the letter size as spacing, so the font must be one sized in pixels.
  return QFontMetrics(font).height() + font.pixelSize() / 4;
}

int Margin(const QRect& area) {
  return std::clamp(std::min(area.width(), area.height()) / 60, 6, 32);
}

int CommentHeight(const QString& comment, int pixels, int width) {
  const QFontMetrics fm(GameFont(pixels));
  // The box is made far higher than any comment, so only its width limits the text and the result
  // is the full wrapped height. The width is at least 1 because the column can shrink to nothing.
  const int wrapped = fm.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, comment).height();
  return std::min(wrapped, kCommentLines * fm.lineSpacing());
}

QString PointsText(int points) {
  return QTr("view.points_now", {std::to_string(points)});
}
QString TimeText(int seconds) {
  const std::string duration = FormatDuration(seconds).toStdString();
  return QTr("view.time_on_picture", {duration});
}
QString ClockText(const QTime& clock) {
  const std::string time = clock.toString(QStringLiteral("HH:mm")).toStdString();
  return QTr("view.clock", {time});
}
QString NextText(bool hasNext) {
  return QTr(hasNext ? "view.next_picture" : "view.last_picture");
}

// The layout at one letter size; `fits` tells whether the column holds it.
HostConsoleGeometry LayOutAt(const QRect& area, const HostConsoleData& data, int pixels, bool* fits) {
  HostConsoleGeometry g;
  g.fontPixels = pixels;
  const int m = Margin(area);
  // Three margins are taken off: left, middle and right. In 1920x1080 the margin is 18, the box
  // gets 1119 pixels and the column the remaining 747.
  g.answerBox = QRect(area.left() + m, area.top() + m, std::max(0, (area.width() - 3 * m) * 3 / 5),
                      std::max(0, area.height() - 2 * m));
  if (!data.answer.isNull()) g.answer = FitImage(data.answer.size(), g.answerBox);
  const int left = g.answerBox.right() + 1 + m;
  const QRect column(left, g.answerBox.top(), std::max(0, area.right() + 1 - m - left), g.answerBox.height());

  const int line = LineHeight(PlainFont(pixels)), gap = line / 2;
  int y = column.top();
  // Hands out the next strip of the column and moves `y` below it, so the order of the calls is
  // the order on the screen. A strip not taken uses no height and leaves its rectangle empty.
  const auto take = [&](int height) {
    const QRect r(column.left(), y, column.width(), height);
    y += height;
    return r;
  };
  if (!data.position.isEmpty()) g.position = take(line);
  if (!data.comment.isEmpty()) {
    g.comment = take(CommentHeight(data.comment, pixels, column.width()));
    y += gap;
  }
  if (data.playing) g.points = take(LineHeight(GameFont(PointsPixels(pixels))));
  if (!data.buzzed.isEmpty()) g.buzzed = take(line);
  if (!data.out.isEmpty()) g.out = take(line);
  g.time = take(line);
  if (data.clock.isValid()) g.clock = take(line);
  if (!data.standings.empty()) y += gap;
  // One strip per team in the order of `data.standings`; PaintHostConsole pairs the two by index.
  for (size_t i = 0; i < data.standings.size(); ++i) g.standings.push_back(take(line));
  y += gap;
  g.nextLabel = take(line);

  // The next picture takes what is left below the text, at most a third of the column. It has no
  // say in `fits`: when less than a line is left it is dropped, and the letters don't shrink for
  // it.
  const int room = std::min(column.bottom() + 1 - y, column.height() / 3);
  if (data.hasNext && !data.next.isNull() && room >= line) {
    g.next = FitImage(data.next.size(), QRect(column.left(), y, column.width(), room));
    g.next.moveTopLeft(QPoint(column.left(), y));
  }
  // Only the time is checked for width, so that letters shrink before it would be cut. PaintLine
  // shortens other lines that are too long.
  const int widest = QFontMetrics(PlainFont(pixels)).horizontalAdvance(TimeText(data.secondsOnPicture));
  *fits = y <= column.bottom() + 1 && widest <= column.width();
  return g;
}

void PaintLine(QPainter& painter, const QRect& r, const QFont& font, const QColor& ink, const QString& text) {
  if (r.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, FittedText(font, text, r.width()));
}

void PaintStanding(QPainter& painter, const QRect& r, const ScoreRow& team, int pixels) {
  const int chip = r.height() * 3 / 5;
  const QRect chipRect(r.left(), r.top() + (r.height() - chip) / 2, chip, chip);
  painter.fillRect(chipRect, team.colour);
  const QFont bold = GameFont(pixels);
  const QString points = QString::number(team.points);
  // The points are measured first and the name gets the rest, so a long name is shortened and
  // never runs into them. In a strip of 300x30 with points 40 wide, the chip is 18, the name
  // starts at 27 and has 224 pixels, which leaves a gap of 9.
  const int pointsWidth = QFontMetrics(bold).horizontalAdvance(points);
  PaintLine(
      painter,
      QRect(chipRect.right() + 1 + chip / 2, r.top(), r.width() - chip * 3 / 2 - pointsWidth - chip / 2, r.height()),
      PlainFont(pixels), kText, team.name);
  painter.setFont(bold);
  painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, points);
}

}  // namespace

QString FormatDuration(int seconds) {
  seconds = std::max(0, seconds);
  // 3725 seconds give 1, 2 and 5, shown as "1:02:05"; 125 seconds give "02:05".
  const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  const QString tail = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
  return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(tail) : tail;
}

QRect FitImage(const QSize& image, const QRect& box) {
  if (image.isEmpty() || box.isEmpty()) return QRect();
  QSize size = image.scaled(box.size(), Qt::KeepAspectRatio);
  // Scaling rounds down, so a very flat picture can lose its height: 4000x10 in a box of 200x200
  // becomes 200x0 and is raised to 200x1.
  size = size.expandedTo(QSize(1, 1));
  QRect fitted(QPoint(0, 0), size);
  fitted.moveCenter(box.center());
  return fitted;
}

HostConsoleGeometry HostConsoleLayout(const QRect& area, const HostConsoleData& data) {
  bool fits = false;
  int pixels = std::clamp(area.height() / 32, kMinPixels, kMaxPixels);
  // If even the smallest letters don't fit, that last layout is kept and the clip in
  // PaintHostConsole cuts what sticks out of the area.
  HostConsoleGeometry g = LayOutAt(area, data, pixels, &fits);
  while (!fits && pixels > kMinPixels) g = LayOutAt(area, data, --pixels, &fits);
  return g;
}

void PaintHostConsole(QPainter& painter, const QRect& area, const HostConsoleData& data) {
  const HostConsoleGeometry g = HostConsoleLayout(area, data);
  const int pixels = g.fontPixels;
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.fillRect(area, kBackground);
  painter.fillRect(g.answerBox, Qt::black);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!g.answer.isEmpty()) painter.drawImage(g.answer, data.answer);
  if (!g.comment.isEmpty()) {
    // The comment may be longer than its strip, so it gets a clip of its own, undone before the
    // lines below are painted.
    painter.save();
    painter.setClipRect(g.comment, Qt::IntersectClip);
    painter.setFont(GameFont(pixels));
    painter.setPen(Qt::white);
    painter.drawText(g.comment, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, data.comment);
    painter.restore();
  }
  PaintLine(painter, g.position, PlainFont(pixels), kText, data.position);
  // The text is built without a game too, but its rectangle is empty then and PaintLine returns at
  // once.
  PaintLine(painter, g.points, GameFont(PointsPixels(pixels)), kPointsInk, PointsText(data.pointsNow));
  PaintLine(painter, g.buzzed, GameFont(pixels), kText, data.buzzed);
  PaintLine(painter, g.out, PlainFont(pixels), kQuiet, data.out);
  PaintLine(painter, g.time, PlainFont(pixels), kText, TimeText(data.secondsOnPicture));
  PaintLine(painter, g.clock, PlainFont(pixels), kText, ClockText(data.clock));
  for (size_t i = 0; i < g.standings.size(); ++i) PaintStanding(painter, g.standings[i], data.standings[i], pixels);
  PaintLine(painter, g.nextLabel, PlainFont(pixels), kQuiet, NextText(data.hasNext));
  if (!g.next.isEmpty()) painter.drawImage(g.next, data.next);
  painter.restore();
}

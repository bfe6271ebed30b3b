/*
 * Lays out and paints the quiz game's banner and scoreboard, with measuring kept apart from
 * drawing. PaintGameBanner takes its box from GameBannerRect and its letters from GameBannerFont,
 * so both must be given the same area and text. PaintScoreboard draws the rectangles that
 * ScoreboardLayout returns; that function picks a row height, derives the spacings from it,
 * measures columns shared by the rows and then places the rows by rank. No layout is kept between
 * calls, so a change of size or points shows at the next paint.
 */
#include "view/game_overlay.h"

#include "platform/qt_text.h"
#include "view/show_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Below this a banner is no longer read across a room, even in a small window.
constexpr int kMinBannerPixels = 14;
constexpr int kMaxBannerPixels = 200;
// The floor for RowHeight: with more rows than fit even at this height, the panel stays inside the
// area and the rest is clipped.
constexpr int kMinRowHeight = 10;

const QColor kPanel(0, 0, 0, 200);
const QColor kWinnerHighlight(255, 200, 0, 70);
const QColor kCrown(255, 196, 0);

// WCAG relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

int Margin(const QRect& area) {
  return std::max(2, std::min(area.width(), area.height()) / 40);
}

int BannerPadX(int pixels) {
  return pixels / 2;
}
int BannerPadY(int pixels) {
  return std::max(2, pixels / 5);
}

// Vertical spacing of the scoreboard, all following the row height.
int PanelPad(int rowHeight) {
  return std::max(3, rowHeight / 3);
}
int TitleHeight(int rowHeight) {
  return rowHeight * 4 / 3;
}
// Counted once per row in PanelHeight. ScoreboardLayout spends the first one between title and top
// row, so the last row ends exactly one pad above the panel's edge.
int RowSpacing(int rowHeight) {
  return std::max(1, rowHeight / 8);
}
int PanelHeight(int rowHeight, int rows) {
  return 2 * PanelPad(rowHeight) + TitleHeight(rowHeight) + rows * (rowHeight + RowSpacing(rowHeight));
}

// As high as a ninth of the area, lower when the rows would not fit.
int RowHeight(const QRect& area, int rows) {
  const int room = area.height() - 2 * Margin(area);
  // Six rows in 1920x1080 start at 120 pixels, need 1050 where 1026 are free, and settle at 117,
  // which needs 1020. The spacings shrink along with the rows, so the height is found by trying,
  // not by one division.
  int height = std::max(kMinRowHeight, std::min(area.height() / 9, area.width() / 8));
  while (height > kMinRowHeight && PanelHeight(height, rows) > room) --height;
  return height;
}

QString RankText(int rank) {
  return QStringLiteral("%1.").arg(rank);
}

// The rows' indexes by rank; tied teams stay in the order they came.
std::vector<int> RankOrder(const std::vector<ScoreRow>& rows) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // Indexes are sorted instead of rows, so that a laid-out row can still name its source. Ranks 2,
  // 1, 1 give the order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) { return rows[a].rank < rows[b].rank; });
  return order;
}

// What the columns need across all rows.
struct Columns {
  int rank = 0, chip = 0, nameRoom = 0, mark = 0, points = 0, gap = 0;
  int maxPoints = 0;
};

// One set of widths serves the whole board, which lines the columns up. `fm` has to belong to the
// font the rows are painted in, and `width` is the panel's width without its pads.
Columns MeasureColumns(const QFontMetrics& fm, const std::vector<ScoreRow>& rows, bool final, int rowHeight,
                       int width) {
  Columns c;
  c.gap = std::max(4, rowHeight / 4);
  c.chip = rowHeight * 3 / 5;
  int names = 0;
  for (const ScoreRow& row : rows) {
    c.rank = std::max(c.rank, fm.horizontalAdvance(RankText(row.rank)));
    c.points = std::max(c.points, fm.horizontalAdvance(QString::number(row.points)));
    names = std::max(names, fm.horizontalAdvance(row.name));
    c.maxPoints = std::max(c.maxPoints, row.points);
    // A single winner is enough to reserve the crown's room, so the bars of the other rows move
    // right as well and stay aligned.
    if (IsWinner(row, final)) c.mark = rowHeight;
  }
  const int markRoom = c.mark > 0 ? c.mark + c.gap / 2 : 0;
  // Long names are shortened rather than squeezing the bars away.
  c.nameRoom = std::min(names + markRoom, std::max(0, width * 2 / 5));
  return c;
}

ScoreRowGeometry LayOutRow(const QRect& row, const ScoreRow& team, const Columns& c, const QFontMetrics& fm,
                           bool final) {
  // `x` walks from the left edge over rank, chip and name, while the points are placed from the
  // right edge; the bar gets what remains between them.
  ScoreRowGeometry g;
  g.row = row;
  const int top = row.top(), height = row.height();
  int x = row.left() + c.gap / 2;
  g.rank = QRect(x, top, c.rank, height);
  x += c.rank + c.gap;
  g.chip = QRect(x, top + (height - c.chip) / 2, c.chip, c.chip);
  x += c.chip + c.gap;
  const bool winner = IsWinner(team, final);
  // The crown stands inside the name column, so a winner's name gives up that room: with 200
  // pixels, a mark of 48 and a gap of 12, 146 are left for the name.
  const int nameRoom = std::max(0, c.nameRoom - (winner ? c.mark + c.gap / 2 : 0));
  // A name too long for its room gets smaller letters, not cut.
  g.name = QRect(x, top, std::min(fm.horizontalAdvance(team.name), nameRoom), height);
  if (winner) {
    const int markHeight = height * 3 / 5;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the first one
    // after it.
    g.mark = QRect(g.name.right() + 1 + c.gap / 2, top + (height - markHeight) / 2, c.mark, markHeight);
  }
  const int right = row.right() - c.gap / 2;
  g.points = QRect(right + 1 - c.points, top, c.points, height);
  // Starts after the full name column, not after this team's name, so that bars share a left edge
  // and their lengths can be compared.
  const int barLeft = x + c.nameRoom + c.gap;
  const int barRoom = std::max(0, g.points.left() - c.gap - barLeft);
  // Multiplied before dividing, in 64 bits so that large scores don't overflow: 17 of 34 points in
  // 600 pixels give 300. Negative points count as 0, and without a positive maximum there is no
  // division and no bar.
  const int barWidth =
      c.maxPoints > 0 ? static_cast<int>(static_cast<long long>(barRoom) * std::max(0, team.points) / c.maxPoints) : 0;
  if (barWidth > 0) g.bar = QRect(barLeft, top + height / 4, barWidth, height - 2 * (height / 4));
  return g;
}

void PaintCrown(QPainter& painter, const QRect& r) {
  const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
  const QPointF points[] = {{l, t + h},       {l, t + h * 0.25},           {l + w * 0.25, t + h * 0.6},
                            {l + w * 0.5, t}, {l + w * 0.75, t + h * 0.6}, {l + w, t + h * 0.25},
                            {l + w, t + h}};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kCrown);
  painter.drawPolygon(points, 7);
  painter.restore();
}

// Expects the painter to carry the font the layout was measured with, as PaintScoreboard sets it.
void PaintRow(QPainter& painter, const ScoreRowGeometry& g, const ScoreRow& team, bool final) {
  if (IsWinner(team, final)) painter.fillRect(g.row, kWinnerHighlight);
  painter.setPen(Qt::white);
  painter.drawText(g.rank, Qt::AlignRight | Qt::AlignVCenter, RankText(team.rank));
  painter.fillRect(g.chip, team.colour);
  // A light rim keeps a dark team colour visible on the dark panel.
  painter.setPen(QColor(255, 255, 255, 150));
  // A one-pixel outline from drawRect reaches one pixel past the right and bottom edges, so the
  // rectangle is made smaller to keep the rim on the chip.
  painter.drawRect(g.chip.adjusted(0, 0, -1, -1));
  painter.setPen(Qt::white);
  const QFont font = painter.font();
  painter.setFont(ShrunkToFit(font, team.name, g.name.width()));
  painter.drawText(g.name, Qt::AlignLeft | Qt::AlignVCenter, team.name);
  // The smaller letters are for this name only; points and later rows need the common size back.
  painter.setFont(font);
  if (!g.mark.isEmpty()) PaintCrown(painter, g.mark);
  if (!g.bar.isEmpty()) painter.fillRect(g.bar, team.colour);
  painter.drawText(g.points, Qt::AlignRight | Qt::AlignVCenter, QString::number(team.points));
}

}  // namespace

QFont GameFont(int pixels) {
  return ShowFont(pixels, true);
}

QFont ShrunkToFit(const QFont& font, const QString& text, int width) {
  QFont shrunk = font;
  // A font sized in points reports -1 pixels, so its line height serves as the starting size.
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
  while (pixels > 1 && QFontMetrics(shrunk).horizontalAdvance(text) > width) shrunk.setPixelSize(--pixels);
  return shrunk;
}

QString FittedText(const QFont& font, const QString& text, int width) {
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(text) <= width ? text : fm.elidedText(text, Qt::ElideRight, width);
}

QColor ContrastingTextColour(const QColor& background) {
  // Contrast ratio (lighter + 0.05) / (darker + 0.05) against white and black.
  const double l = Luminance(background);
  // Mid grey (128) has a luminance of about 0.216: white reaches a ratio of about 3.9 and black
  // about 5.3, so black is chosen. A tie goes to white.
  return 1.05 / (l + 0.05) >= (l + 0.05) / 0.05 ? QColor(Qt::white) : QColor(Qt::black);
}

QFont GameBannerFont(const QRect& area, const QString& text) {
  int pixels = std::clamp(std::min(area.height() / 9, area.width() / 12), kMinBannerPixels, kMaxBannerPixels);
  const int room = area.width() - 2 * Margin(area);
  // The padding grows with the letters and so is measured again at each size, going 120, 108, 97
  // and so on. At the floor the text may still be too wide; PaintGameBanner then shortens it.
  while (pixels > kMinBannerPixels &&
         QFontMetrics(GameFont(pixels)).horizontalAdvance(text) + 2 * BannerPadX(pixels) > room)
    pixels = std::max(kMinBannerPixels, pixels * 9 / 10);
  return GameFont(pixels);
}

QRect GameBannerRect(const QRect& area, const QString& text) {
  if (text.isEmpty() || area.isEmpty()) return QRect();
  const QFont font = GameBannerFont(area, text);
  const QFontMetrics fm(font);
  const int pixels = font.pixelSize();
  const int width = std::min(area.width() - 2 * Margin(area), fm.horizontalAdvance(text) + 2 * BannerPadX(pixels));
  const int height = std::min(area.height(), fm.height() + 2 * BannerPadY(pixels));
  // In a tiny area the margins can use up the whole width; one pixel keeps the box from turning
  // negative.
  QRect box(0, 0, std::max(1, width), height);
  box.moveCenter(QPoint(area.center().x(), area.top() + area.height() / 6));
  // Letters at their minimum size can make the box too tall for its place in a low area. As its
  // height is limited to the area's, moving it down to the top edge keeps the bottom inside too.
  if (box.top() < area.top()) box.moveTop(area.top());
  return box;
}

void PaintGameBanner(QPainter& painter, const QRect& area, const QString& text, QColor colour) {
  const QRect box = GameBannerRect(area, text);
  if (box.isEmpty()) return;
  const QFont font = GameBannerFont(area, text);
  const int padX = BannerPadX(font.pixelSize());
  // The ink is chosen against the plain colour, so no picture may shine through the box.
  colour.setAlpha(255);
  const QColor ink = ContrastingTextColour(colour);
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.fillRect(box, colour);
  // A rim in the letters' colour sets the box off a picture of the same hue.
  const int rim = std::max(1, font.pixelSize() / 20);
  painter.setPen(QPen(ink, rim, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path: a rim of 6 pixels is drawn 3 pixels inside, or the clip would
  // cut off its outer half.
  painter.drawRect(QRectF(box).adjusted(rim / 2.0, rim / 2.0, -rim / 2.0, -rim / 2.0));
  painter.setFont(font);
  const QRect inner = box.adjusted(padX, 0, -padX, 0);
  painter.drawText(inner, Qt::AlignCenter, FittedText(font, text, inner.width()));
  painter.restore();
}

bool IsWinner(const ScoreRow& row, bool final) {
  return final && row.rank == 1 && row.points > 0;
}

ScoreboardGeometry ScoreboardLayout(const QRect& area, const std::vector<ScoreRow>& rows, bool final) {
  ScoreboardGeometry g;
  if (area.isEmpty()) return g;
  const int count = static_cast<int>(rows.size());
  // Without teams the height is chosen as for one row, while the panel below has room for the
  // title alone.
  const int rowHeight = RowHeight(area, std::max(1, count));
  const int pad = PanelPad(rowHeight), spacing = RowSpacing(rowHeight);
  const int margin = Margin(area);
  const int width = std::min(area.width() - 2 * margin, rowHeight * 16);
  const int height = std::min(area.height() - 2 * margin, PanelHeight(rowHeight, count));
  g.panel = QRect(0, 0, width, height);
  g.panel.moveCenter(area.center());
  g.fontPixels = std::max(8, rowHeight * 3 / 5);
  g.title = QRect(g.panel.left() + pad, g.panel.top() + pad, width - 2 * pad, TitleHeight(rowHeight));

  // Must stay the font PaintScoreboard sets before its rows, or the measured columns no longer
  // match the text.
  const QFontMetrics fm(GameFont(g.fontPixels));
  const Columns columns = MeasureColumns(fm, rows, final, rowHeight, width - 2 * pad);
  int top = g.title.bottom() + 1 + spacing;
  for (int index : RankOrder(rows)) {
    const QRect row(g.title.left(), top, g.title.width(), rowHeight);
    g.rows.push_back(LayOutRow(row, rows[index], columns, fm, final));
    g.rows.back().source = index;
    top += rowHeight + spacing;
  }
  return g;
}

void PaintScoreboard(QPainter& painter, const QRect& area, const std::vector<ScoreRow>& rows, bool final) {
  const ScoreboardGeometry g = ScoreboardLayout(area, rows, final);
  // An empty area leaves the panel empty as well, and nothing is painted.
  if (g.panel.isEmpty()) return;
  painter.save();
  painter.setClipRect(g.panel, Qt::IntersectClip);
  painter.fillRect(g.panel, kPanel);
  painter.setPen(Qt::white);
  painter.setFont(GameFont(g.title.height() * 3 / 5));
  painter.drawText(g.title, Qt::AlignCenter, QTr(final ? "view.final_standings" : "view.scoreboard"));
  painter.setFont(GameFont(g.fontPixels));
  // The laid-out rows are in rank order and `rows` may not be, so `source` leads back to the right
  // team.
  for (const ScoreRowGeometry& row : g.rows) PaintRow(painter, row, rows[row.source], final);
  painter.restore();
}

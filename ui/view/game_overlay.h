// What the quiz game paints over the show for the room: a banner in a team's
// colour ("Team Rot +17", the team that buzzed) and the scoreboard.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QPainter;

// One team as the scoreboard shows it.
struct ScoreRow {
  QString name;
  QColor colour;
  int points = 0;
  int rank = 0;  // 1 for the leaders; tied teams share a rank
};

// The bold letters the game's signs are written in.
QFont GameFont(int pixels);
// `text` as it fits `width` in `font`: whole when its advance fits (elidedText
// alone cuts some texts exactly that wide), else shortened with an ellipsis.
QString FittedText(const QFont& font, const QString& text, int width);
// `font` made smaller until `text` fits in `width` (down to one pixel): a
// team's name on the standings is never cut.
QFont ShrunkToFit(const QFont& font, const QString& text, int width);
// Black or white, whichever stands out more against `background`.
QColor ContrastingTextColour(const QColor& background);

// The banner's letters: large for the room, smaller for a long text so that
// it fits across `area`, never below a floor that stays readable.
QFont GameBannerFont(const QRect& area, const QString& text);
// The banner's box, centred in the upper third of `area` and inside it.
// Empty for empty text or an empty area.
QRect GameBannerRect(const QRect& area, const QString& text);
// `text` on a box of `colour`, in black or white as the colour asks.
void PaintGameBanner(QPainter& painter, const QRect& area, const QString& text, QColor colour);

// Where one scoreboard row puts its parts, left to right.
struct ScoreRowGeometry {
  int source = 0;  // index in the rows handed in
  QRect row;
  QRect rank;
  QRect chip;
  QRect name;  // as wide as the (shortened) name
  QRect mark;  // the winner's crown; empty for everybody else
  QRect bar;   // empty for no points
  QRect points;
};

struct ScoreboardGeometry {
  QRect panel;
  QRect title;
  int fontPixels = 0;
  std::vector<ScoreRowGeometry> rows;  // top to bottom, in rank order
};

// The leader(s) once the game is over; nobody wins without points.
bool IsWinner(const ScoreRow& row, bool final);
// The scoreboard over `area`: rows as high as the area allows (at most a
// ninth of it), bars as long as the points against the leader's.
ScoreboardGeometry ScoreboardLayout(const QRect& area, const std::vector<ScoreRow>& rows, bool final);
// "Punktestand" with one row per team; "Endstand" with the winners crowned
// when `final`.
void PaintScoreboard(QPainter& painter, const QRect& area, const std::vector<ScoreRow>& rows, bool final);

// What the host sees in the main window while the room watches the audience
// screen: the answer, the comment, what an award gives now, the next picture,
// the standings and the time.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QTime>
#include <vector>

#include "view/game_overlay.h"

class QPainter;

struct HostConsoleData {
  QImage answer;     // the current picture, all of it
  QString position;  // "Bild n von m"; empty: not shown
  QString comment;
  bool playing = false;  // a game runs: show what an award gives now
  int pointsNow = 0;
  QString buzzed;  // "Gedrückt: <team>" while a team answers; empty: nobody
  QString out;     // "Raus: <team>, …" for the teams out for this picture; empty: none
  QImage next;
  bool hasNext = false;             // false on the last picture
  std::vector<ScoreRow> standings;  // in rank order; empty: none shown
  int secondsOnPicture = 0;
  QTime clock;  // invalid: not shown
};

struct HostConsoleGeometry {
  QRect answerBox;    // the left part, about three fifths of the width
  QRect answer;       // the picture scaled into the box; empty without one
  QRect position;     // empty without a position
  QRect comment;      // empty without a comment
  QRect points;       // empty without a game
  QRect buzzed, out;  // empty when nobody buzzed or is out
  QRect time;
  QRect clock;  // empty for an invalid clock
  std::vector<QRect> standings;
  QRect nextLabel;
  QRect next;  // empty without a next picture or room for it
  int fontPixels = 0;
};

// "MM:SS", or "H:MM:SS" from an hour on; negative counts as 0.
QString FormatDuration(int seconds);
// `image` scaled to fill `box` as far as its shape allows, centred.
QRect FitImage(const QSize& image, const QRect& box);
// The answer on the left, the rest in a column on the right; letters shrink
// until the column fits the area.
HostConsoleGeometry HostConsoleLayout(const QRect& area, const HostConsoleData& data);
// Everything on a dark background filling `area`.
void PaintHostConsole(QPainter& painter, const QRect& area, const HostConsoleData& data);

// The quiz game's signs for the room (banner, scoreboard) and the host's
// console, painted into images of the sizes a projector or a small window
// has. Geometry is checked against itself, pixels only where a colour
// proves something; letter shapes differ between machines.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "view/game_overlay.h"
#include "view/host_console.h"

namespace {

const QColor kRed(0xD3, 0x2F, 0x2F), kBlue(0x19, 0x76, 0xD2), kGreen(0x38, 0x8E, 0x3C);
const QColor kYellow(0xF9, 0xA8, 0x25), kPurple(0x7B, 0x1F, 0xA2), kOrange(0xEF, 0x6C, 0x00);
const QColor kBackdrop(128, 128, 128);

// Teams in the order they were set up; ranks follow from the points.
std::vector<ScoreRow> Teams(const std::vector<int>& points) {
  const ScoreRow setup[] = {{QStringLiteral("Team Rot"), kRed},     {QStringLiteral("Team Blau"), kBlue},
                            {QStringLiteral("Team Grün"), kGreen},  {QStringLiteral("Team Gelb"), kYellow},
                            {QStringLiteral("Team Lila"), kPurple}, {QStringLiteral("Team Orange"), kOrange}};
  std::vector<ScoreRow> rows;
  for (size_t i = 0; i < points.size(); ++i) {
    ScoreRow row = setup[i];
    row.points = points[i];
    row.rank = 1 + static_cast<int>(std::count_if(points.begin(), points.end(), [&](int p) { return p > points[i]; }));
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> PointsOf(int teams) {
  const std::vector<int> all = {17, 40, 0, 25, 40, 5};
  return std::vector<int>(all.begin(), all.begin() + teams);
}

QImage Canvas(const QSize& size, const QColor& colour = kBackdrop) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

QColor PixelAt(const QImage& image, const QPoint& p) {
  return QColor(image.pixel(p));
}

int CountPixels(const QImage& image, const QRect& r, const std::function<bool(const QColor&)>& wanted) {
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) count += wanted(QColor(image.pixel(x, y)));
  return count;
}

bool Gold(const QColor& c) {
  return c.red() > 200 && c.green() > 150 && c.blue() < 90;
}

// The row's parts, left to right, skipping the empty ones.
std::vector<QRect> Parts(const ScoreRowGeometry& row) {
  std::vector<QRect> parts;
  for (const QRect& r : {row.rank, row.chip, row.name, row.mark, row.bar, row.points})
    if (!r.isEmpty()) parts.push_back(r);
  return parts;
}

QImage Solid(const QSize& size, const QColor& colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace

class GameOverlayTest : public QObject {
  Q_OBJECT

 private slots:
  // Up to six teams fit, in large rows, on anything from a small window to
  // a 4K projector: rows in the panel, the panel in the area, one under the
  // other in rank order, bars as long as the points against the leader's.
  void scoreboardFitsEveryArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("teams");
    QTest::addColumn<bool>("final");
    for (const QSize& size : {QSize(320, 240), QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)})
      for (int teams : {1, 3, 6})
        for (bool final : {false, true})
          QTest::addRow("%dx%d, %d teams%s", size.width(), size.height(), teams, final ? ", final" : "")
              << size << teams << final;
  }
  void scoreboardFitsEveryArea() {
    QFETCH(QSize, size);
    QFETCH(int, teams);
    QFETCH(bool, final);
    const QRect area(QPoint(0, 0), size);
    const std::vector<ScoreRow> rows = Teams(PointsOf(teams));
    const ScoreboardGeometry g = ScoreboardLayout(area, rows, final);

    QVERIFY(area.contains(g.panel));
    QVERIFY(g.panel.contains(g.title));
    QCOMPARE(g.rows.size(), rows.size());
    QVERIFY(g.fontPixels >= 10);
    int leader = -1, lastRank = 0, lastBottom = g.title.bottom();
    for (const ScoreRowGeometry& row : g.rows) {
      const ScoreRow& team = rows[row.source];
      QVERIFY(g.panel.contains(row.row));
      QVERIFY(row.row.top() > lastBottom);
      QVERIFY(row.row.height() <= size.height() / 9);
      QVERIFY(team.rank >= lastRank);
      lastRank = team.rank;
      lastBottom = row.row.bottom();
      const std::vector<QRect> parts = Parts(row);
      for (size_t i = 0; i < parts.size(); ++i) {
        QVERIFY(row.row.contains(parts[i]));
        if (i > 0) QVERIFY(parts[i].left() > parts[i - 1].right());
      }
      QCOMPARE(row.bar.isEmpty(), team.points == 0);
      if (team.rank == 1 && leader < 0) leader = row.source;
    }

    // Every bar starts at the same place; its length against the leader's
    // is its points against the leader's.
    const ScoreRowGeometry& top = g.rows.front();
    QCOMPARE(top.source, leader);
    for (const ScoreRowGeometry& row : g.rows) {
      if (row.bar.isEmpty()) continue;
      QCOMPARE(row.bar.left(), top.bar.left());
      QVERIFY(row.bar.width() <= top.bar.width());
      const int points = rows[row.source].points, most = rows[leader].points;
      QVERIFY2(std::abs(row.bar.width() * most - top.bar.width() * points) < most,
               qPrintable(QStringLiteral("%1 of %2").arg(row.bar.width()).arg(top.bar.width())));
    }
    QVERIFY(top.bar.width() >= g.panel.width() / 5);

    // The bars and chips carry the team colour; nothing is drawn outside the panel.
    QImage image = Canvas(size);
    QPainter painter(&image);
    PaintScoreboard(painter, area, rows, final);
    painter.end();
    for (const ScoreRowGeometry& row : g.rows) {
      const QColor colour = rows[row.source].colour;
      QCOMPARE(PixelAt(image, row.chip.center()), colour);
      if (!row.bar.isEmpty()) {
        QCOMPARE(PixelAt(image, row.bar.center()), colour);
        QCOMPARE(PixelAt(image, row.bar.topLeft()), colour);
        QCOMPARE(PixelAt(image, row.bar.bottomRight()), colour);
      }
    }
    const QRect outside(0, 0, size.width(), g.panel.top());
    if (!outside.isEmpty()) QCOMPARE(CountPixels(image, outside, [](const QColor& c) { return c != kBackdrop; }), 0);
  }

  // Rows handed in team order come out by rank; tied teams keep their order.
  void scoreboardOrdersByRank() {
    const std::vector<ScoreRow> rows = Teams({5, 30, 0, 30, 12});
    const ScoreboardGeometry g = ScoreboardLayout(QRect(0, 0, 1280, 720), rows, false);
    std::vector<int> order;
    for (const ScoreRowGeometry& row : g.rows) order.push_back(row.source);
    QCOMPARE(order, std::vector<int>({1, 3, 4, 0, 2}));
  }

  // The crown and the highlight only after the last picture, and only for
  // the teams at rank 1 that scored.
  void winnersMarkedAtTheEnd_data() {
    QTest::addColumn<std::vector<int>>("points");
    QTest::addColumn<bool>("final");
    QTest::addColumn<std::vector<int>>("winners");
    QTest::newRow("game still running") << std::vector<int>{30, 10, 20} << false << std::vector<int>{};
    QTest::newRow("one leader") << std::vector<int>{30, 10, 20} << true << std::vector<int>{0};
    QTest::newRow("tie at the top") << std::vector<int>{30, 30, 5} << true << std::vector<int>{0, 1};
    QTest::newRow("nobody scored") << std::vector<int>{0, 0, 0} << true << std::vector<int>{};
  }
  void winnersMarkedAtTheEnd() {
    QFETCH(std::vector<int>, points);
    QFETCH(bool, final);
    QFETCH(std::vector<int>, winners);
    const QRect area(0, 0, 1280, 720);
    const std::vector<ScoreRow> rows = Teams(points);  // red, blue, green: none of them gold
    const ScoreboardGeometry g = ScoreboardLayout(area, rows, final);
    QImage image = Canvas(area.size());
    QPainter painter(&image);
    PaintScoreboard(painter, area, rows, final);
    painter.end();

    std::vector<int> marked;
    for (const ScoreRowGeometry& row : g.rows) {
      if (row.mark.isEmpty()) continue;
      marked.push_back(row.source);
      QVERIFY(row.mark.left() > row.name.right());
      QVERIFY(CountPixels(image, row.mark, Gold) > row.mark.width() * row.mark.height() / 4);
    }
    std::sort(marked.begin(), marked.end());
    QCOMPARE(marked, winners);
    QCOMPARE(CountPixels(image, g.panel, Gold) > 0, !winners.empty());
    // A winner's row is lit up behind the name; the others stay dark.
    for (const ScoreRowGeometry& row : g.rows) {
      const QColor behind = PixelAt(image, QPoint(row.row.left() + 1, row.row.center().y()));
      const bool lit = behind.red() > behind.blue() + 20;
      QCOMPARE(lit, !row.mark.isEmpty());
    }
  }

  // The banner's letters stand out from the team colour: white on dark,
  // black on light, and the box is filled with the colour itself.
  void bannerTextContrasts_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("red") << kRed << QColor(Qt::white);
    QTest::newRow("blue") << kBlue << QColor(Qt::white);
    QTest::newRow("purple") << kPurple << QColor(Qt::white);
    QTest::newRow("navy") << QColor(0, 0, 128) << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("yellow") << kYellow << QColor(Qt::black);
    QTest::newRow("orange") << kOrange << QColor(Qt::black);
    QTest::newRow("lime") << QColor(0, 255, 0) << QColor(Qt::black);
    QTest::newRow("light grey") << QColor(220, 220, 220) << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
  }
  void bannerTextContrasts() {
    QFETCH(QColor, colour);
    QFETCH(QColor, ink);
    QCOMPARE(ContrastingTextColour(colour), ink);
    const QRect area(0, 0, 1280, 720);
    const QString text = QStringLiteral("Team Rot +17");
    QImage image = Canvas(area.size());
    QPainter painter(&image);
    PaintGameBanner(painter, area, text, colour);
    painter.end();
    const QRect box = GameBannerRect(area, text);
    const int inked = CountPixels(image, box, [&ink](const QColor& c) { return c == ink; });
    const int filled = CountPixels(image, box, [&colour](const QColor& c) { return c == colour; });
    QVERIFY(inked > box.width() * box.height() / 50);
    QVERIFY(filled > box.width() * box.height() / 2);
    QCOMPARE(CountPixels(image, area, [](const QColor& c) { return c != kBackdrop; }),
             CountPixels(image, box, [](const QColor& c) { return c != kBackdrop; }));
  }

  // Centred in the upper third, inside the area, letters that grow with it
  // and never drop below what a small window still shows readably.
  void bannerFitsEveryArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    const QString longText = QStringLiteral("Die Mannschaft mit dem ausgesprochen langen Namen +1000");
    for (const QSize& size :
         {QSize(160, 120), QSize(320, 240), QSize(1280, 720), QSize(1920, 1080), QSize(3840, 2160)}) {
      QTest::addRow("%dx%d short", size.width(), size.height()) << size << QStringLiteral("Team Rot +17");
      QTest::addRow("%dx%d long", size.width(), size.height()) << size << longText;
    }
  }
  void bannerFitsEveryArea() {
    QFETCH(QSize, size);
    QFETCH(QString, text);
    const QRect area(QPoint(30, 40), size);  // not at the origin: the area is the picture's
    const QRect box = GameBannerRect(area, text);
    QVERIFY(area.contains(box));
    QVERIFY(std::abs(box.center().x() - area.center().x()) <= 1);
    QVERIFY(box.center().y() < area.top() + area.height() / 3);
    const QFont font = GameBannerFont(area, text);
    QVERIFY(font.pixelSize() >= 14);
    if (text.size() < 20) QVERIFY(font.pixelSize() >= std::min(size.height() / 10, 200));
    QVERIFY(GameBannerRect(area, QString()).isEmpty());
  }

  // The answer big on the left in its own shape, everything else in a
  // column on the right, all of it inside the window.
  void hostConsoleFits_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("playing");
    for (const QSize& size : {QSize(640, 480), QSize(1920, 1080)})
      for (const QSize& picture : {QSize(800, 600), QSize(600, 900), QSize(1600, 500)})
        for (bool playing : {true, false})
          QTest::addRow("%dx%d, picture %dx%d%s", size.width(), size.height(), picture.width(), picture.height(),
                        playing ? ", game" : "")
              << size << picture << playing;
  }
  void hostConsoleFits() {
    QFETCH(QSize, size);
    QFETCH(QSize, picture);
    QFETCH(bool, playing);
    const QRect area(QPoint(0, 0), size);
    HostConsoleData data;
    const QColor answerColour(200, 40, 160), nextColour(20, 180, 60);
    data.answer = Solid(picture, answerColour);
    data.comment =
        QStringLiteral("Der Kölner Dom, vom Rhein aus gesehen, an einem Morgen im Herbst kurz nach Sonnenaufgang");
    data.playing = playing;
    data.pointsNow = 17;
    data.next = Solid(QSize(400, 300), nextColour);
    data.hasNext = true;
    if (playing) data.standings = Teams(PointsOf(6));
    data.secondsOnPicture = 83;
    data.clock = QTime(20, 15);
    const HostConsoleGeometry g = HostConsoleLayout(area, data);

    QVERIFY(area.contains(g.answerBox));
    QVERIFY(g.answerBox.contains(g.answer));
    QVERIFY(g.answerBox.left() < size.width() / 20);
    QVERIFY(g.answerBox.width() >= size.width() / 2 && g.answerBox.width() <= size.width() * 2 / 3);
    // Its shape kept to within a pixel of rounding, filling the box one way.
    QVERIFY(std::abs(g.answer.width() * picture.height() - g.answer.height() * picture.width()) <=
            std::max(picture.width(), picture.height()));
    QVERIFY(g.answer.width() == g.answerBox.width() || g.answer.height() == g.answerBox.height());

    QCOMPARE(g.points.isEmpty(), !playing);
    QCOMPARE(g.standings.size(), data.standings.size());
    QVERIFY(!g.next.isEmpty());
    std::vector<QRect> column = {g.comment, g.points, g.time, g.clock};
    column.insert(column.end(), g.standings.begin(), g.standings.end());
    column.push_back(g.nextLabel);
    column.push_back(g.next);
    int lastBottom = area.top() - 1;
    for (const QRect& r : column) {
      if (r.isEmpty()) continue;
      QVERIFY(area.contains(r));
      QVERIFY(r.left() > g.answerBox.right());
      QVERIFY(r.top() > lastBottom);
      lastBottom = r.bottom();
    }
    QVERIFY(g.fontPixels >= 10);
    QVERIFY(std::abs(g.next.width() * 300 - g.next.height() * 400) <= 400);

    const QColor before(0, 255, 255);
    QImage image = Canvas(size, before);
    QPainter painter(&image);
    PaintHostConsole(painter, area, data);
    painter.end();
    QCOMPARE(PixelAt(image, g.answer.center()), answerColour);
    QCOMPARE(PixelAt(image, g.next.center()), nextColour);
    // The console covers the whole area: no trace of what was there before.
    QCOMPARE(CountPixels(image, area, [&before](const QColor& c) { return c == before; }), 0);
  }

  // On the last picture the column says so and shows no next picture; with
  // nothing to show the answer box stays empty.
  void hostConsoleOnTheLastPicture() {
    const QRect area(0, 0, 640, 480);
    HostConsoleData data;
    data.next = Solid(QSize(40, 30), Qt::green);
    data.hasNext = false;
    const HostConsoleGeometry g = HostConsoleLayout(area, data);
    QVERIFY(g.next.isEmpty());
    QVERIFY(!g.nextLabel.isEmpty());
    QVERIFY(g.answer.isEmpty());
    QVERIFY(g.comment.isEmpty());
    QVERIFY(g.points.isEmpty());
    QVERIFY(g.clock.isEmpty());  // no clock handed in
    QVERIFY(!g.time.isEmpty());
  }

  // A name exactly as wide as its room stays whole (Qt's elidedText cuts
  // some of those); a longer one ends in an ellipsis within the room.
  // A name on the standings too wide for its room, the winner's on the
  // final standings included, keeps every letter in smaller type.
  void standingNamesShrinkToFit() {
    const QString longName = QStringLiteral("Die Besserwisser aus Zimmer 12 und ihre Freunde vom Stammtisch");
    for (int pixels : {12, 25, 48, 120}) {
      const QFont font = GameFont(pixels);
      for (int width : {400, 120, 30}) {
        const QFont shrunk = ShrunkToFit(font, longName, width);
        QVERIFY(shrunk.pixelSize() <= pixels);
        QVERIFY(QFontMetrics(shrunk).horizontalAdvance(longName) <= width || shrunk.pixelSize() == 1);
        // A name that fits keeps its size.
        QCOMPARE(ShrunkToFit(font, QStringLiteral("Rot"), 400).pixelSize(), font.pixelSize());
      }
    }
    std::vector<ScoreRow> rows = Teams({30, 10});
    rows[0].name = longName;
    const QRect area(0, 0, 640, 360);
    const ScoreboardGeometry g = ScoreboardLayout(area, rows, true);
    for (const ScoreRowGeometry& row : g.rows) {
      if (row.source != 0) continue;
      QVERIFY(!row.mark.isEmpty());
      const QFont font = ShrunkToFit(GameFont(row.row.height() / 2), longName, row.name.width());
      QVERIFY(QFontMetrics(font).horizontalAdvance(longName) <= row.name.width());
    }
  }

  void namesShortenedOnlyWhenTooWide() {
    for (int pixels : {12, 25, 43, 48, 80, 120}) {
      const QFont font = GameFont(pixels);
      const QFontMetrics fm(font);
      for (const QString& name : {QStringLiteral("Team Rot"), QStringLiteral("Team Blau"), QStringLiteral("Team Grün"),
                                  QStringLiteral("Die Besserwisser aus Zimmer 12")}) {
        const int width = fm.horizontalAdvance(name);
        QCOMPARE(FittedText(font, name, width), name);
        const QString shortened = FittedText(font, name, width * 2 / 3);
        QVERIFY(shortened.endsWith(QChar(0x2026)));
        QVERIFY(fm.horizontalAdvance(shortened) <= width * 2 / 3);
      }
    }
  }

  void formatDuration_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0 << QStringLiteral("00:00");
    QTest::newRow("seconds") << 5 << QStringLiteral("00:05");
    QTest::newRow("minutes") << 83 << QStringLiteral("01:23");
    QTest::newRow("just short of an hour") << 3599 << QStringLiteral("59:59");
    QTest::newRow("an hour") << 3600 << QStringLiteral("1:00:00");
    QTest::newRow("past an hour") << 3725 << QStringLiteral("1:02:05");
    QTest::newRow("a long night") << 10 * 3600 + 61 << QStringLiteral("10:01:01");
    QTest::newRow("negative") << -4 << QStringLiteral("00:00");
  }
  void formatDuration() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(FormatDuration(seconds), text);
  }
};

QTEST_MAIN(GameOverlayTest)
#include "game_overlay_test.moc"

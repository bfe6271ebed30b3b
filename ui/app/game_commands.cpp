#include "app/game_commands.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/bound_keys.h"
#include "dialogs/game_settings_dlg.h"
#include "imaging/rgb_image.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "view/zorvik3_view.h"

namespace {

constexpr int kBannerMilliseconds = 2500;
constexpr int kConsoleMilliseconds = 1000;
// A picture the console shows from its file is small: no need for more
// pixels than this many logical ones hold on the sharpest screen.
constexpr int kSmallSide = 480;

int SmallSide() {
  return static_cast<int>(std::ceil(kSmallSide * std::max(1.0, qApp->devicePixelRatio())));
}

QColor ColourOf(ColorRef c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

}  // namespace

// The epoch seconds serve for differences, the seconds of the day for showing the time: 14:05:09
// gives 50400 + 300 + 9 = 50709.
GameClock LocalGameClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {static_cast<int64_t>(now), local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec};
}

GameCommands::GameCommands(CZorvik3View* view, ShowPresentation* presentation, IPlatform* platform,
                           CProcessSupport* store, const std::string& dataFolder, const KeyBindings& keys)
    : clock(LocalGameClock),
      askCorrection([this](int team, int* points) { return AskCorrection(team, points); }),
      m_view(*view),
      m_show(view->Show()),
      m_presentation(*presentation),
      m_platform(platform),
      m_store(store),
      m_keys(keys),
      m_adapter(&view->Show()),
      m_game(&m_adapter, dataFolder) {
  GameSettings settings;
  if (m_store) ReadGameSettings(*m_store, &settings);
  // Told when the first list starts, when the buzzers come into play.
  m_startupNotices = DropBoundBuzzers(keys, &settings);
  m_game.SetSettings(settings);
  m_show.SetGameRules(settings.teams > 0);
  m_bannerTimer.setSingleShot(true);
  m_bannerTimer.setInterval(kBannerMilliseconds);
  QObject::connect(&m_bannerTimer, &QTimer::timeout, [this] { ExpireBanner(); });
  m_consoleTimer.setInterval(kConsoleMilliseconds);
  QObject::connect(&m_consoleTimer, &QTimer::timeout, [this] { ConsoleTick(); });
  m_show.onReport = [this](const ShowReport& report) { ShowReported(report); };
  m_presentation.gameSigns = [this] { return Signs(); };
  m_presentation.hostConsole = [this](HostConsoleData* data) { return HostConsole(data); };
}

GameCommands::~GameCommands() {
  m_show.onReport = nullptr;
  m_presentation.gameSigns = nullptr;
  m_presentation.hostConsole = nullptr;
}

void GameCommands::OnGameSettings() {
  GameSettings settings = m_game.Settings();
  CGameSettingsDlg dialog(m_view.window(), &settings, m_platform, m_store);
  dialog.keyBound = [this](const QString& key) { return KeyBoundToCommand(m_keys, key.toStdString()); };
  if (dialog.exec() != QDialog::Accepted) return;
  const bool wasGame = m_game.Settings().teams > 0;
  m_game.SetSettings(settings);
  m_show.SetGameRules(settings.teams > 0);
  // The grid lies over the picture in a game: the picture is laid out anew.
  if (wasGame != (settings.teams > 0)) m_show.SettingsChanged();
  if (!Playing()) {
    m_scoreboard = m_final = false;
    ExpireBanner();
  }
  if (onSettingsChanged) onSettingsChanged();
  m_presentation.RepaintShow();
  ShowNotices();
}

void GameCommands::OnAward(int team) {
  GameBanner banner;
  GameAnswer answer;
  {
    // The award is written first; what the show did meanwhile (the next
    // picture, the end of the list and its message) is reported after.
    ShowCore::Operation award(&m_show);
    answer = m_game.AwardTo(team, clock(), &banner);
  }
  if (answer == GameAnswer::Done) ShowBanner(banner);
  m_presentation.RepaintShow();
  ShowNotices();
}

void GameCommands::OnNobody() {
  {
    ShowCore::Operation nobody(&m_show);
    m_game.Nobody();
  }
  m_presentation.RepaintShow();
}

void GameCommands::OnUndo() {
  GameBanner banner;
  if (m_game.UndoLast(clock(), &banner) == GameAnswer::Done) ShowBanner(banner);
  m_presentation.RepaintShow();
  ShowNotices();
}

void GameCommands::OnCorrect(int team) {
  int points = 0;
  if (!Playing() || team < 1 || team > Teams() || !askCorrection(team, &points) || points == 0) return;
  GameBanner banner;
  if (m_game.Correct(team, points, clock(), &banner) == GameAnswer::Done) ShowBanner(banner);
  m_presentation.RepaintShow();
  ShowNotices();
}

void GameCommands::OnWrong() {
  m_game.Wrong(clock());
  ShowNotices();
  m_presentation.RepaintShow();
}

// No banner is kept here and no timer started: Signs() names the team for as long as BuzzHolder()
// reports one.
void GameCommands::OnBuzz(int team) {
  GameBanner banner;
  m_game.Buzz(team, &banner);
  m_presentation.RepaintShow();
}

void GameCommands::OnScoreboard() {
  if (!Playing()) return;
  // Pressed while the final standings are up, this hides them; pressed again, it shows the plain
  // scoreboard.
  m_scoreboard = !m_scoreboard;
  m_final = false;
  m_presentation.RepaintShow();
}

bool GameCommands::AskCorrection(int team, int* points) {
  bool ok = false;
  const std::string& name = m_game.Settings().team[team - 1].name;
  *points = QInputDialog::getInt(m_view.window(), QTr("app.correction.title"), QTr("app.correction.label", {name}), 0,
                                 -kMaxAwardPoints, kMaxAwardPoints, 1, &ok);
  return ok;
}

void GameCommands::ShowBanner(const GameBanner& banner) {
  m_banner = banner;
  m_bannerTimer.start();
}

void GameCommands::ExpireBanner() {
  m_bannerTimer.stop();
  m_banner = GameBanner();
  m_presentation.RepaintShow();
}

GameSigns GameCommands::Signs() const {
  GameSigns signs;
  if (!Playing()) return signs;
  // An award's banner goes when the next picture is drawn; a buzz's stays
  // until the host judges.
  if (!m_banner.text.empty()) {
    signs.banner = QString::fromStdString(m_banner.text);
    signs.bannerColour = ColourOf(m_banner.colour);
  } else if (const int holder = m_game.BuzzHolder()) {
    const TeamSetup& team = m_game.Settings().team[holder - 1];
    signs.banner = QString::fromStdString(team.name);
    signs.bannerColour = ColourOf(team.colour);
  }
  signs.scoreboard = m_scoreboard;
  signs.final = m_final;
  if (m_scoreboard) signs.rows = StandingRows();
  return signs;
}

std::vector<ScoreRow> GameCommands::StandingRows() const {
  std::vector<ScoreRow> rows;
  for (const Standing& s : m_game.Standings()) {
    const TeamSetup& team = m_game.Settings().team[s.team - 1];
    rows.push_back({QString::fromStdString(team.name), ColourOf(team.colour), s.points, s.rank});
  }
  return rows;
}

bool GameCommands::HostConsole(HostConsoleData* data) {
  if (!Playing() || !m_presentation.Audience()) return false;
  *data = HostConsoleData();
  const PictureSequence& s = m_show.Sequence();
  // After an award or ESC the show has moved on while the room still sees
  // the picture whole: the console shows that one until the next comes.
  const bool moved = !m_show.Prepared() && m_show.StandingIndex() >= 0 && m_show.StandingIndex() == s.Index() - 1;
  const int shown = moved ? m_show.StandingIndex() : s.Index();
  const bool entry = shown >= 0 && shown < s.Count();
  const CoverComposer& c = m_show.Composer();
  // Borrowed, not copied: the data lives for one paint, the picture longer.
  // The composer holds the standing picture until the next is prepared.
  if ((m_show.Prepared() || moved) && c.PictureBits())
    data->answer =
        QImage(c.PictureBits(), c.PictureWidth(), c.PictureHeight(), c.PictureWidth() * 3, QImage::Format_RGB888);
  else if (entry)
    data->answer = SmallPicture(s.Paths()[shown]);
  data->comment = QString::fromLocal8Bit(s.Comment(shown).c_str()).trimmed();
  data->playing = true;
  data->pointsNow = m_game.PointsNow();
  // A picture awarded shows what its award gave.
  for (const Award& a : m_game.Score().History())
    if (!a.correction && a.picture == shown) data->pointsNow = a.points;
  if (entry) data->position = QTr("app.console.position", {std::to_string(shown + 1), std::to_string(s.Count())});
  const auto nameOf = [this](int team) -> const std::string& { return m_game.Settings().team[team - 1].name; };
  if (const int holder = m_game.BuzzHolder()) data->buzzed = QTr("app.console.buzzed", {nameOf(holder)});
  std::string out;
  for (int team : m_game.TeamsOut()) out += (out.empty() ? "" : ", ") + nameOf(team);
  if (!out.empty()) data->out = QTr("app.console.out", {out});
  data->hasNext = entry && shown + 1 < s.Count();
  if (data->hasNext) data->next = SmallPicture(s.Paths()[shown + 1]);
  data->standings = StandingRows();
  const GameClock now = clock();
  data->secondsOnPicture = static_cast<int>(now.epochSeconds - m_pictureSince);
  data->clock = QTime(0, 0).addSecs(now.secondsOfDay);
  if (!m_consoleTimer.isActive()) m_consoleTimer.start();
  return true;
}

QImage GameCommands::SmallPicture(const std::string& path) {
  for (const SmallCopy& copy : m_small)
    if (copy.path == path) return copy.image;
  QImage image;
  CRgbImage picture;
  int width = SmallSide(), height = SmallSide(), x = 0, y = 0;
  if (picture.Load(path) == kImageOk && ((picture.Width() <= width && picture.Height() <= height) ||
                                         picture.FitInto(&width, &height, &x, &y) == kImageOk)) {
    int w = 0, h = 0;
    if (const uint8_t* bits = picture.GetPixels(&w, &h))
      image = QImage(bits, w, h, w * 3, QImage::Format_RGB888).copy();
  }
  // The current and the next entry are all the console asks for.
  m_small[m_smallOldest] = {path, image};
  m_smallOldest = 1 - m_smallOldest;
  return image;
}

void GameCommands::ConsoleTick() {
  // The console went (audience screen closed, game ended): the timer too.
  if (!Playing() || !m_presentation.Audience()) {
    m_consoleTimer.stop();
    return;
  }
  m_view.update();
}

void GameCommands::ShowReported(const ShowReport& report) {
  switch (report.kind) {
    case ShowReportKind::ListStarted:
      ListStarted();
      break;
    case ShowReportKind::NewPicture:
      NewPicture();
      break;
    case ShowReportKind::PictureShown:
      // The room sees the picture from now on.
      m_pictureSince = clock().epochSeconds;
      if (!m_banner.text.empty()) ExpireBanner();
      break;
    case ShowReportKind::TileUncovered:
      m_game.TileUncovered(clock());
      ShowNotices();
      break;
    case ShowReportKind::ListEnded:
      ListEnding();
      break;
    default:
      break;
  }
}

void GameCommands::ListStarted() {
  m_game.StartList(m_show.Sequence().ListPath());
  m_scoreboard = m_final = false;
  ExpireBanner();
  if (onListStarted) onListStarted();
  m_game.OfferResume(m_view, m_show.Sequence().Count());
  ShowNotices();
}

void GameCommands::ShowNotices() {
  std::vector<std::string> notices;
  notices.swap(m_startupNotices);
  for (std::string& notice : m_game.TakeNotices()) notices.push_back(std::move(notice));
  for (const std::string& notice : notices)
    m_platform->MessageBox(m_view.window(), notice, MsgIcon::Warning, MsgButtons::Ok);
}

void GameCommands::NewPicture() {
  m_game.PictureEnded();
  if (!m_banner.text.empty()) ExpireBanner();
}

void GameCommands::ListEnding() {
  if (!Playing()) return;
  // The last award is on disk already: the game is recorded as finished
  // before the end message shows, the final standings behind it.
  m_game.ListEnded(clock());
  m_scoreboard = m_final = true;
  m_presentation.RepaintShow();
  ShowNotices();
}

// The quiz game in the program: its menu commands and keys, the banner
// after an award or a buzz, the scoreboard, the final standings at the end
// of the list, and the question whether to take up a saved game when its
// list starts again; the host's console in the main window while the
// audience screen runs. With no teams set nothing here does anything.
#pragma once

#include <QImage>
#include <QTimer>
#include <functional>
#include <string>

#include "game/quiz_game.h"
#include "game/show_core_game.h"
#include "show/show_core.h"
#include "view/show_presentation.h"

class CProcessSupport;
class CZorvik3View;
class IPlatform;
class KeyBindings;

class GameCommands {
 public:
  // Reads the game's settings from `store` (may be null); the saved games go
  // to `dataFolder`.
  // Buzzers on a key in `keys` are dropped, and the dialog refuses them;
  // `keys` must outlive this.
  GameCommands(CZorvik3View* view, ShowPresentation* presentation, IPlatform* platform, CProcessSupport* store,
               const std::string& dataFolder, const KeyBindings& keys);
  ~GameCommands();

  void OnGameSettings();
  void OnAward(int team);
  void OnNobody();
  void OnUndo();
  void OnWrong();
  // Asks for the points by which `team`'s score changes, then corrects it.
  void OnCorrect(int team);
  void OnScoreboard();
  // A team's buzzer.
  void OnBuzz(int team);

  bool Playing() const { return m_game.Playing(); }
  int Teams() const { return m_game.Settings().teams; }
  GameSigns Signs() const;
  // What the host's console shows; false while no game runs or no audience
  // screen is open.
  bool HostConsole(HostConsoleData* data);
  // Repaints the console each second while it shows, so its time runs.
  QTimer& ConsoleTimer() { return m_consoleTimer; }
  const QuizGame& Game() const { return m_game; }
  // The banner goes after this timer's interval.
  QTimer& BannerTimer() { return m_bannerTimer; }
  void ExpireBanner();

  // The clock of awards (tests set a fixed one).
  std::function<GameClock()> clock;
  // Asks how many points (either sign) a correction of the team gives;
  // false when the host cancels (tests answer for the host).
  std::function<bool(int team, int* points)> askCorrection;
  // The settings changed: the menus follow.
  std::function<void()> onSettingsChanged;
  // A list started: a new game.
  std::function<void()> onListStarted;

 private:
  // What the show reports after its operations.
  void ShowReported(const ShowReport& report);
  void ListStarted();
  void NewPicture();
  void ListEnding();
  // What the host must hear about the game's files and settings.
  void ShowNotices();
  void ShowBanner(const GameBanner& banner);
  bool AskCorrection(int team, int* points);
  std::vector<ScoreRow> StandingRows() const;
  // The picture of `path`, small; decoded once while it is the current or
  // the next entry. Null when it does not load.
  QImage SmallPicture(const std::string& path);
  void ConsoleTick();

  CZorvik3View& m_view;
  ShowCore& m_show;
  ShowPresentation& m_presentation;
  IPlatform* m_platform;
  CProcessSupport* m_store;
  // The keys in force; the application's, it outlives the game.
  const KeyBindings& m_keys;
  ShowCoreGame m_adapter;
  QuizGame m_game;
  // An award's banner goes when the next picture shows.
  GameBanner m_banner;
  bool m_scoreboard = false;
  bool m_final = false;
  // Buzzers of Zorvik.cfg taken away, told when the first list starts.
  std::vector<std::string> m_startupNotices;
  QTimer m_bannerTimer;
  QTimer m_consoleTimer;
  // When the room first saw the picture on show, by `clock`.
  int64_t m_pictureSince = 0;
  struct SmallCopy {
    std::string path;
    QImage image;
  };
  SmallCopy m_small[2];
  int m_smallOldest = 0;
};

// The local time now.
GameClock LocalGameClock();

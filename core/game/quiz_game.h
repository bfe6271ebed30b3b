// A quiz night on top of the show: awards by key, the points rule, buzzers
// with lock-out, taking an award back, and the game kept on disk after every
// change (the saved game in the user's data folder, the results beside the
// list). With no teams set every call does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ask.h"
#include "game/buzzer_round.h"
#include "game/game_recorder.h"
#include "game/game_save.h"
#include "game/game_score.h"
#include "game/game_settings.h"
#include "game/game_show.h"

// The moment of a change: for the saved game and the results' time column.
struct GameClock {
  int64_t epochSeconds = 0;
  int secondsOfDay = 0;
};

// What the screen shows after a key: a short line in a team's colour.
struct GameBanner {
  std::string text;
  ColorRef colour = 0;
  int team = 0;  // 0: no team
};

enum class GameAnswer {
  Ignored,  // no game, or nothing to act on: the key does nothing
  Done,
  Refused,  // e.g. a picture awarded twice, a team that does not play
};

class QuizGame {
 public:
  QuizGame(IGameShow* show, const std::string& dataFolder);

  // New settings from the dialog; the awards given so far stay.
  void SetSettings(const GameSettings& settings);
  const GameSettings& Settings() const { return m_settings; }
  // Teams are set and no other window plays the list.
  bool Playing() const { return m_settings.teams > 0 && !m_recorder.Refused(); }

  // A list was started (absolute path): a new game on it.
  void StartList(const std::string& listPath);
  // The unfinished game saved for the started list of `pictures` entries
  // (-1: not known), if there is one that can be taken up.
  bool FindSavedGame(GameState* state, int pictures = -1);
  // Takes the saved game up again: its awards, and the show at its picture.
  bool Resume(const GameState& state);
  // Asks whether to take up the unfinished game saved for the started list
  // (ResumeQuestion) for the started list of `pictures` entries (-1: not
  // known), and does on yes; true when it did.
  bool OfferResume(IAsk& ask, int pictures = -1);

  // Keys 1..6: the picture on show goes to `team` with the points the rule
  // gives now, and is shown whole.
  GameAnswer AwardTo(int team, const GameClock& now, GameBanner* banner);
  // Key 0: nobody guessed it; shown whole, no points.
  GameAnswer Nobody();
  // Backspace: the last award taken back. While its picture still stands
  // whole, that picture may be awarded again, at the points it gave.
  GameAnswer UndoLast(const GameClock& now, GameBanner* banner);
  // A buzzer: the first holds the run and the others until the host judges.
  GameAnswer Buzz(int team, GameBanner* banner);
  // "F": the holder answered wrong, is locked out of this picture, the run
  // goes on; with a cost set it loses that many points (a correction).
  GameAnswer Wrong(const GameClock& now = GameClock());
  // The host corrects `team`'s points by `points` (either sign): a line of
  // its own in the results.
  GameAnswer Correct(int team, int points, const GameClock& now, GameBanner* banner);
  // The teams out for the picture on show after a wrong answer.
  std::vector<int> TeamsOut() const;
  // A tile was uncovered: the game is saved with it, so that a resumed game
  // finds the picture as it stood.
  void TileUncovered(const GameClock& now);
  // The show moved to another picture or showed this one whole.
  void PictureEnded();
  // The end of the list was reached: the game is over and no longer offered
  // to resume.
  void ListEnded(const GameClock& now);

  // What an award would give now (the host's console).
  int PointsNow() const;
  int BuzzHolder() const { return m_buzz.Holder(); }
  bool LockedOut(int team) const { return m_buzz.LockedOut(team); }
  const GameScore& Score() const { return m_score; }
  // The playing teams, most points first.
  std::vector<Standing> Standings() const;
  // Where the results were last written, empty before the first write.
  const std::string& ResultsPath() const { return m_recorder.ResultsPath(); }
  // False when the last write of the saved game or the results failed.
  bool Recorded() const { return m_recorder.Recorded(); }
  // What the host must be told about the game's files since the last call.
  std::vector<std::string> TakeNotices() { return m_recorder.TakeNotices(); }

 private:
  void Record(const GameClock& now, bool finished);
  // The picture an award would go to and the points it would give.
  bool Awardable(int* picture, std::string* file, int* points) const;

  IGameShow* m_show;
  GameRecorder m_recorder;
  GameSettings m_settings;
  std::string m_listPath;
  // Six teams always, so that awards survive a smaller team count.
  GameScore m_score{kMaxTeams};
  BuzzerRound m_buzz;
  // The award last taken back, while its picture may be awarded again.
  Award m_reopened;
  bool m_hasReopened = false;
  // The end of the list was reached: the game stays recorded as finished.
  bool m_ended = false;
};

// The team whose buzzer is `key` (as a Qt key sequence writes it), 0 for
// none. Only playing teams count.
int TeamOfBuzzer(const GameSettings& settings, const std::string& key);
// "<name> +<points>", as the banner of an award shows it.
std::string AwardBannerText(const std::string& teamName, int points);

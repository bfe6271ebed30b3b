/*
 * Runs the quiz on top of a show: it turns the host's keys into buzzes, awards, corrections and
 * undos, and tells the show when to wait or uncover the picture. StartList comes first for a list,
 * and a saved game may then replace the fresh score through OfferResume or Resume. Changes to the
 * score end in Record, which hands the recorder a snapshot of the show and the whole history. With
 * no teams set, the host's actions are ignored.
 */
#include "game/quiz_game.h"

#include <algorithm>

#include "game/points_rule.h"
#include "game/results_file.h"

QuizGame::QuizGame(IGameShow* show, const std::string& dataFolder) : m_show(show), m_recorder(dataFolder) {}

void QuizGame::SetSettings(const GameSettings& settings) {
  m_settings = settings;
  m_recorder.SetPlaying(m_settings.teams > 0);
  // Wrong and Nobody do nothing without teams, so a run held by a buzz has to be let go here.
  if (!Playing()) {
    m_buzz.Release();
    m_show->HoldRun(false);
  }
}

void QuizGame::StartList(const std::string& listPath) {
  m_recorder.Start(listPath, m_settings.teams > 0);
  // Taken from the recorder after Start, not from the argument; while it is empty, Record writes
  // nothing and no saved game is looked for.
  m_listPath = m_recorder.ListPath();
  // Room for the most teams, not just those playing, so the team count can change during a game
  // without losing points.
  m_score = GameScore(kMaxTeams);
  m_hasReopened = false;
  m_ended = false;
  m_buzz.Release();
}

bool QuizGame::FindSavedGame(GameState* state, int pictures) {
  if (!Playing() || m_listPath.empty()) return false;
  return m_recorder.FindSaved(pictures, state);
}

bool QuizGame::Resume(const GameState& state) {
  GameScore score(kMaxTeams);
  for (const Award& award : state.awards)
    if (!score.AwardPicture(award)) return false;
  if (!m_show->ContinueAt(state.picture, {state.tilesX, state.tilesY, state.uncovered, state.style})) {
    m_recorder.ResumeFailed(state);
    return false;
  }
  // Score and buzz state change only once the show has taken up the position, so a refusal above
  // leaves the current score in place.
  m_score = score;
  m_hasReopened = false;
  m_ended = false;
  m_buzz.Release();
  m_recorder.Resumed();
  return true;
}

bool QuizGame::OfferResume(IAsk& ask, int pictures) {
  GameState saved;
  // The question is put only when a save was found; a "no" returns false just as a missing save
  // does.
  if (!FindSavedGame(&saved, pictures) || !ask.AskYesNo(ResumeQuestion(saved.savedAt))) return false;
  return Resume(saved);
}

bool QuizGame::Awardable(int* picture, std::string* file, int* points) const {
  if (m_show->PictureOnShow(picture, file)) {
    *points = AwardPoints(m_settings.rule, m_show->CoveredTiles(), m_settings.points);
    return true;
  }
  // After an undo the picture already stands whole, so there are no covered tiles to count and the
  // undone award's points apply again. An award of 12 taken back can go to another team for 12, as
  // long as that same picture is still standing.
  if (!m_hasReopened || !m_show->PictureStandingWhole(picture, file) || *picture != m_reopened.picture) return false;
  *points = m_reopened.points;
  return true;
}

int QuizGame::PointsNow() const {
  int index = 0, points = 0;
  std::string file;
  if (!Playing() || !Awardable(&index, &file, &points) || m_score.Awarded(index)) return 0;
  return points;
}

GameAnswer QuizGame::AwardTo(int team, const GameClock& now, GameBanner* banner) {
  if (!Playing()) return GameAnswer::Ignored;
  // The score has room for six teams and would accept one that is not playing, so the limit is
  // checked here.
  if (team < 1 || team > m_settings.teams) return GameAnswer::Refused;
  Award award;
  if (!Awardable(&award.picture, &award.file, &award.points)) return GameAnswer::Ignored;
  award.team = team;
  award.secondsOfDay = now.secondsOfDay;
  if (!m_score.AwardPicture(award)) return GameAnswer::Refused;
  m_hasReopened = false;
  m_buzz.Release();
  m_show->HoldRun(false);
  // A picture given again after an undo stands whole already.
  int index = 0;
  std::string file;
  // Comes after the points were counted, as uncovering changes that count, and before Record,
  // because the show's position moves to the next picture once this one is whole. A resumed game
  // then goes on there.
  if (m_show->PictureOnShow(&index, &file)) m_show->ShowWhole();
  const TeamSetup& setup = m_settings.team[team - 1];
  *banner = {AwardBannerText(setup.name, award.points), setup.colour, team};
  Record(now, false);
  return GameAnswer::Done;
}

GameAnswer QuizGame::Nobody() {
  int index = 0;
  std::string file;
  if (!Playing() || !m_show->PictureOnShow(&index, &file)) return GameAnswer::Ignored;
  m_buzz.Release();
  m_show->HoldRun(false);
  m_show->ShowWhole();
  return GameAnswer::Done;
}

GameAnswer QuizGame::UndoLast(const GameClock& now, GameBanner* banner) {
  if (!Playing()) return GameAnswer::Ignored;
  Award removed;
  if (!m_score.Undo(&removed)) return GameAnswer::Ignored;
  int standing = 0;
  std::string file;
  m_hasReopened = m_show->PictureStandingWhole(&standing, &file) && standing == removed.picture;
  m_reopened = removed;
  // The team may no longer be playing if the count was lowered since, but its slot still exists,
  // as the score takes only 1 to kMaxTeams.
  const TeamSetup& setup = m_settings.team[removed.team - 1];
  *banner = {AwardBannerText(setup.name, -removed.points), setup.colour, removed.team};
  Record(now, false);
  return GameAnswer::Done;
}

GameAnswer QuizGame::Buzz(int team, GameBanner* banner) {
  if (!Playing() || team < 1 || team > m_settings.teams) return GameAnswer::Ignored;
  int index = 0;
  std::string file;
  if (!m_show->PictureOnShow(&index, &file)) return GameAnswer::Ignored;
  // The run is held only for an accepted buzz; a refused one leaves show and banner alone.
  if (!m_buzz.Buzz(team)) return GameAnswer::Refused;
  m_show->HoldRun(true);
  const TeamSetup& setup = m_settings.team[team - 1];
  *banner = {setup.name, setup.colour, team};
  return GameAnswer::Done;
}

GameAnswer QuizGame::Wrong(const GameClock& now) {
  // Read before m_buzz.Wrong() is called, because the cost below is charged to the team that held
  // the buzz at this moment.
  const int holder = m_buzz.Holder();
  if (!Playing() || !m_buzz.Wrong()) return GameAnswer::Ignored;
  m_show->HoldRun(false);
  Award cost;
  std::string file;
  if (m_settings.wrongCost > 0 && m_show->PictureOnShow(&cost.picture, &file)) {
    cost.team = holder;
    // Stored as a correction, so a cost of 5 enters the history as -5, can be undone, and leaves
    // the picture open for the other teams.
    cost.points = -m_settings.wrongCost;
    cost.secondsOfDay = now.secondsOfDay;
    if (m_score.Correct(cost)) Record(now, false);
  }
  return GameAnswer::Done;
}

GameAnswer QuizGame::Correct(int team, int points, const GameClock& now, GameBanner* banner) {
  if (!Playing()) return GameAnswer::Ignored;
  Award correction;
  // The score refuses a negative picture, so a position below 0 counts as the first one.
  correction.picture = std::max(0, m_show->Position());
  correction.team = team;
  correction.points = points;
  correction.secondsOfDay = now.secondsOfDay;
  if (team < 1 || team > m_settings.teams || !m_score.Correct(correction)) return GameAnswer::Refused;
  const TeamSetup& setup = m_settings.team[team - 1];
  *banner = {AwardBannerText(setup.name, points), setup.colour, team};
  Record(now, false);
  return GameAnswer::Done;
}

std::vector<int> QuizGame::TeamsOut() const {
  std::vector<int> out;
  for (int team = 1; team <= m_settings.teams; ++team)
    if (m_buzz.LockedOut(team)) out.push_back(team);
  return out;
}

void QuizGame::TileUncovered(const GameClock& now) {
  if (Playing()) Record(now, false);
}

void QuizGame::PictureEnded() {
  m_buzz.NewPicture();
  m_show->HoldRun(false);
}

void QuizGame::ListEnded(const GameClock& now) {
  if (!Playing() || m_listPath.empty()) return;
  m_ended = true;
  Record(now, true);
}

// Ranks only the teams now playing. A team left out by a lower count keeps its total in m_score
// and reappears with it when the count goes up again.
std::vector<Standing> QuizGame::Standings() const {
  std::vector<Standing> playing;
  for (int team = 1; team <= m_settings.teams; ++team) playing.push_back({team, m_score.Total(team), 0});
  RankStandings(&playing);
  return playing;
}

// Reads the position and tiles from the show at the time of the call, so callers change the score
// and the show first. Save and results come from the same history and cannot differ in their
// awards.
void QuizGame::Record(const GameClock& now, bool finished) {
  if (m_listPath.empty()) return;
  GameState state;
  state.listPath = m_listPath;
  state.picture = m_show->Position();
  const GameGrid grid = m_show->Grid();
  state.tilesX = grid.tilesX;
  state.tilesY = grid.tilesY;
  state.uncovered = grid.uncovered;
  state.style = grid.style;
  state.awards = m_score.History();
  state.savedAt = now.epochSeconds;
  // A change after the end (an undo over the final standings) keeps it ended.
  state.finished = finished || m_ended;
  m_recorder.Write(state, ResultsBytes(state.awards, m_settings));
}

int TeamOfBuzzer(const GameSettings& settings, const std::string& key) {
  // An empty buzzer means none, so an empty key would otherwise match the first team without one.
  // When two teams share a key, the lower number gets it.
  if (key.empty()) return 0;
  for (int t = 1; t <= settings.teams && t <= kMaxTeams; ++t)
    if (settings.team[t - 1].buzzer == key) return t;
  return 0;
}

std::string AwardBannerText(const std::string& teamName, int points) {
  // A negative number brings its own minus sign: 12 gives "Rot +12" and -5 gives "Rot -5".
  return teamName + (points < 0 ? " " : " +") + std::to_string(points);
}

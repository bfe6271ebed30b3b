/*
 * Keeps one list's game on disk and gathers what went wrong as notices. Start resets the state and
 * takes the lock through SetPlaying; FindSaved then offers a save, and the caller answers with
 * Resumed or ResumeFailed. Write stores both files after that, and does nothing while the game is
 * refused.
 */
#include "game/game_recorder.h"

#include "game/game_notices.h"
#include "game/results_archive.h"
#include "game/results_file.h"

bool GameRecorder::Start(const std::string& listPath, bool playing) {
  m_lock.Release();
  m_listPath = CanonicalListPath(listPath);
  // SetPlaying returns early on an old refusal, so it is cleared before the call.
  m_refused = false;
  m_newGame = true;
  m_saveOk = m_resultsOk = true;
  m_resultsPath.clear();
  return SetPlaying(playing);
}

bool GameRecorder::SetPlaying(bool playing) {
  if (m_listPath.empty()) return true;
  if (!playing) {
    m_lock.Release();
    m_refused = false;
    return true;
  }
  // A refusal lasts until playing stops or a list is started; the lock is not tried again and the
  // notice is not repeated.
  if (m_refused || m_lock.Held()) return !m_refused;
  if (!m_lock.Take(m_dataFolder, m_listPath)) {
    m_refused = true;
    m_notices.push_back(ListPlayedElsewhereNotice(m_listPath));
  }
  return !m_refused;
}

bool GameRecorder::FindSaved(int pictures, GameState* state) {
  if (m_listPath.empty() || m_refused) return false;
  GameState saved;
  const SaveCheck check = CheckSave(m_dataFolder, m_listPath, &saved);
  if (check == SaveCheck::Damaged || check == SaveCheck::Newer) {
    KeepAside(check, 0);
    return false;
  }
  // A finished game or another list's save is no offer, but it is left where it is.
  if (check != SaveCheck::Ok || saved.finished) return false;
  // Pictures count from 0: on a list of 10, picture 9 is the last that can be resumed, and a saved
  // 10 is reported as number 11.
  if (pictures >= 0 && saved.picture >= pictures) {
    ResumeFailed(saved);
    return false;
  }
  *state = std::move(saved);
  return true;
}

void GameRecorder::ResumeFailed(const GameState& state) {
  KeepAside(SaveCheck::Ok, state.picture + 1);
}

void GameRecorder::KeepAside(SaveCheck why, int pictureNumber) {
  std::string kept;
  // `kept` stays empty when nothing was moved, and the notice then says so.
  KeepSaveAside(m_dataFolder, m_listPath, &kept);
  m_notices.push_back(SaveNotResumedNotice(why, pictureNumber, kept));
}

void GameRecorder::ArchiveEarlierResults() {
  // The earlier game may have written to either place, so both are looked at. The `::` below calls
  // the free function, not this method again.
  for (const std::string& path : {ResultsPathFor(m_listPath), FallbackResultsPath(m_dataFolder, m_listPath)}) {
    std::string archived;
    if (::ArchiveEarlierResults(path, &archived)) m_notices.push_back(EarlierResultsKeptNotice(archived));
  }
}

void GameRecorder::Write(const GameState& state, const std::string& resultsBytes) {
  if (m_listPath.empty() || m_refused) return;
  // Must come before WriteResults, or this game's own results would be taken for the earlier ones.
  // Resumed clears the flag, so a continued game archives nothing.
  if (m_newGame) {
    m_newGame = false;
    ArchiveEarlierResults();
  }
  // Both are tried: a results file that cannot be written loses no saved game.
  const bool saved = WriteGame(m_dataFolder, state);
  if (!saved && m_saveOk) {
    const std::string path = SavePathFor(m_dataFolder, m_listPath);
    m_notices.push_back(SaveNotWrittenNotice(path.empty() ? NoDataFolderName() : path));
  }
  m_saveOk = saved;
  std::string written;
  const bool wrote = WriteResults(m_listPath, resultsBytes, m_dataFolder, &written);
  if (!wrote && m_resultsOk) m_notices.push_back(ResultsNotWrittenNotice(ResultsPathFor(m_listPath)));
  // Told once for each new place: m_resultsPath remembers the last one, so further writes there
  // are silent.
  if (wrote && written != ResultsPathFor(m_listPath) && written != m_resultsPath)
    m_notices.push_back(ResultsElsewhereNotice(written));
  m_resultsOk = wrote;
  if (wrote) m_resultsPath = written;
}

std::vector<std::string> GameRecorder::TakeNotices() {
  std::vector<std::string> notices;
  notices.swap(m_notices);
  return notices;
}

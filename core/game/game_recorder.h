// The game's files for one list: the saved game and the results, written
// after every change, the list's lock, the earlier game's results moved
// aside when a new game starts, a save that cannot be taken up kept aside.
// What the host must hear about them is collected as notices.
#pragma once

#include <string>
#include <vector>

#include "game/game_save.h"
#include "game/list_lock.h"

class GameRecorder {
 public:
  explicit GameRecorder(const std::string& dataFolder) : m_dataFolder(dataFolder) {}

  // A list was started: a new game on it, under its canonical path. While
  // `playing`, the list's lock is taken; false (and a notice) when another
  // window plays it.
  bool Start(const std::string& listPath, bool playing);
  // Teams came or went while the list runs: the lock follows. False when
  // the game is refused.
  bool SetPlaying(bool playing);
  bool Refused() const { return m_refused; }
  const std::string& ListPath() const { return m_listPath; }

  // The unfinished save of the list, when it can be taken up on a list of
  // `pictures` entries (-1: not known). A damaged save, one of a newer
  // program or one beyond the list is moved aside, with a notice.
  bool FindSaved(int pictures, GameState* state);
  // The save could not be taken up at its picture: moved aside, a notice.
  void ResumeFailed(const GameState& state);
  // The game goes on from its save: its results are its own.
  void Resumed() { m_newGame = false; }

  // Writes both files. The first write of a new game moves an earlier
  // game's results aside first.
  void Write(const GameState& state, const std::string& resultsBytes);
  // False when the last write of either failed.
  bool Recorded() const { return m_saveOk && m_resultsOk; }
  // Where the results were last written, empty before the first write.
  const std::string& ResultsPath() const { return m_resultsPath; }

  // The notices since the last call, oldest first.
  std::vector<std::string> TakeNotices();

 private:
  void KeepAside(SaveCheck why, int pictureNumber);
  void ArchiveEarlierResults();

  std::string m_dataFolder;
  std::string m_listPath;
  ListLock m_lock;
  bool m_refused = false;
  bool m_newGame = true;
  // A failure is told once, again only after a write that worked.
  bool m_saveOk = true;
  bool m_resultsOk = true;
  std::string m_resultsPath;
  std::vector<std::string> m_notices;
};

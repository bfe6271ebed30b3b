// A game in progress on disk, written after every award so that it survives
// a crash: one small text file per list in the user's data folder.
//
// Format, lines ending in LF, in exactly this order:
//   zorvik3-spielstand 1
//   liste=<absolute path of the list, bytes>
//   bild=<index of the current picture, from 0>
//   raster=<tilesX>x<tilesY>
//   aufgedeckt=<one '0' (covered) or '1' per drawn cell, row by row>
//   gespeichert=<seconds since 1970>
//   beendet=<0 or 1>
//   vergaben=<count>
//   vergabe=<picture> <team> <points> <seconds of the day> <file, bytes>   (count times, each
//   korrektur=<picture> <team> <points> <seconds of the day>               a line of either kind)
//   ende
// Numbers are plain decimal without sign or leading zeros, but a
// correction's points may start with '-'. Anything else makes the whole
// file refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "game/game_score.h"

// Longer paths than any file system takes.
constexpr size_t kMaxSavedPathBytes = 4096;
// 9999-12-31 23:59:59 UTC: every date has a four-digit year.
constexpr int64_t kLatestSaveTime = 253402300799;
// Far more pictures than any list of a quiz night; keeps every picture
// number, also counted from 1, within int.
constexpr int kMaxSavedPicture = 10000000;

struct GameState {
  std::string listPath;  // absolute
  int picture = 0;
  // The run settings' tile counts (2..40). The show draws columns 0..tilesX
  // and rows 0..tilesY, so there are GridFlagCount() of them.
  int tilesX = 0, tilesY = 0;
  // Cell (c, r) at r * (tilesX + 1) + c; 0 covered, anything else uncovered.
  std::vector<uint8_t> uncovered;
  // The reveal style and its state ("zoom 16384 8192 16384 16384"); empty in
  // a save of the first format, which resumes with the style set now.
  std::string style;
  std::vector<Award> awards;
  int64_t savedAt = 0;  // seconds since 1970
  bool finished = false;
};

// (tilesX + 1) * (tilesY + 1); 0 for counts outside the show's range.
size_t GridFlagCount(int tilesX, int tilesY);

// False, leaving `bytes` alone, for a state that would not read back: a path
// that is relative, too long or holds CR, LF or NUL, a grid out of range or
// with the wrong number of flags, a negative picture, a time outside
// 1970..9999, or awards GameScore would refuse with six teams.
bool SaveBytes(const GameState& state, std::string* bytes);
// Fills `state` only when all of `bytes` is a well-formed save whose values
// pass the same checks.
bool ParseSave(const std::string& bytes, GameState* state);

// 16 hex digits, the FNV-1a 64 hash of the list's absolute path: the names
// of the list's files in the data folder.
std::string ListKey(const std::string& absoluteListPath);
// "<dataFolder>/<ListKey>.spiel", so the same list always finds its game.
// Empty when `dataFolder` is.
std::string SavePathFor(const std::string& dataFolder, const std::string& absoluteListPath);

// Replaces the list's save in `dataFolder` (made if missing); never through
// a symbolic link or over a file of another user.
bool WriteGame(const std::string& dataFolder, const GameState& state);

enum class SaveCheck {
  None,       // no save for the list
  Ok,         // read into the state
  Damaged,    // unreadable, or not a well-formed save with values in range
  Newer,      // written in a later format by a newer program
  OtherList,  // a save of another list whose path has the same hash
};
// The save of the list `absoluteListPath`; `state` is filled only for Ok.
SaveCheck CheckSave(const std::string& dataFolder, const std::string& absoluteListPath, GameState* state);
// CheckSave(...) == SaveCheck::Ok.
bool ReadGame(const std::string& dataFolder, const std::string& absoluteListPath, GameState* state);
// Renames the list's save to "<ListKey>-aufbewahrt-JJJJ-MM-TT-HHMMSS.spiel"
// (the local time of its last change, a number added when taken), so that
// the next write of the game cannot replace it; the new name goes to
// `keptPath`.
bool KeepSaveAside(const std::string& dataFolder, const std::string& absoluteListPath, std::string* keptPath);

// "Spielstand vom 16.12.2026, 15:40 fortsetzen?" (in the language in force)
// for the local time of `savedAt`, or for a broken-down time.
std::string ResumeQuestion(int64_t savedAt);
std::string ResumeQuestion(const std::tm& when);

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
//   vergabe=<picture> <team> <points> <seconds of the day> <file, bytes>   (count times)
//   ende
// Numbers are plain decimal without sign or leading zeros. Anything else
// makes the whole file refused.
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

struct GameState {
  std::string listPath;  // absolute
  int picture = 0;
  // The run settings' tile counts (2..40). The show draws columns 0..tilesX
  // and rows 0..tilesY, so there are GridFlagCount() of them.
  int tilesX = 0, tilesY = 0;
  // Cell (c, r) at r * (tilesX + 1) + c; 0 covered, anything else uncovered.
  std::vector<uint8_t> uncovered;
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

// "<dataFolder>/<16 hex digits>.spiel", the digits the FNV-1a 64 hash of the
// list's absolute path, so the same list always finds its game. Empty when
// `dataFolder` is.
std::string SavePathFor(const std::string& dataFolder, const std::string& absoluteListPath);

// Replaces the list's save in `dataFolder` (made if missing).
bool WriteGame(const std::string& dataFolder, const GameState& state);
// The save of the list `absoluteListPath`; false when there is none, it is
// refused, or it belongs to another list.
bool ReadGame(const std::string& dataFolder, const std::string& absoluteListPath, GameState* state);

// "Spielstand vom 16.12.2026, 15:40 fortsetzen?" for the local time of
// `savedAt`, or for a broken-down time.
std::string ResumeQuestion(int64_t savedAt);
std::string ResumeQuestion(const std::tm& when);

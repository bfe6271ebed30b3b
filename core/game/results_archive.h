// The results of an earlier game kept when a new game starts on the same
// list: the file is moved aside under a name with the earlier game's start.
#pragma once

#include <string>

// Whether the results file's bytes hold at least one line after the header
// (or are not a results file of ours at all, and so not ours to replace).
bool HoldsAGame(const std::string& bytes);

// When `resultsPath` is a regular file holding a game, renames it to
// "<name>-JJJJ-MM-TT-HHMM.csv" (its ".csv" taken off first; a number added
// when the name is taken) and gives the new name in `archivedPath`. The
// start is the date of the file's last change with the time of its first
// award (the day before when that time lies after the change). False when
// there was nothing to keep or it could not be renamed (then `archivedPath`
// is left alone).
bool ArchiveEarlierResults(const std::string& resultsPath, std::string* archivedPath);

// The file name part "-JJJJ-MM-TT-HHMM" for a change at `modified` (seconds
// since 1970, local time) of a game whose first award was at
// `firstAwardSecondsOfDay` (-1: unknown, the change's time is taken).
std::string GameStartStamp(long long modified, int firstAwardSecondsOfDay);

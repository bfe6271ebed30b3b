// The results of a game as a spreadsheet file beside its list: one line per
// award, in the order they were given.
#pragma once

#include <string>
#include <vector>

#include "game/game_score.h"
#include "game/game_settings.h"

// ".../quiz.zvl" gives ".../quiz-Ergebnisse.csv": the list's name without its
// last extension, in the list's folder. Empty for an empty path.
std::string ResultsPathFor(const std::string& listPath);

// The whole file: a UTF-8 byte-order mark (so that spreadsheet programs take
// the umlauts as UTF-8), fields separated by ";", lines ending in CR LF, the
// header "Bild;Datei;Team;Punkte;Zeit", then per award the picture number
// from 1, its path, the team's name, the points and the time as HH:MM:SS.
// A field holding ";", a quote, CR or LF goes in quotes, inner quotes doubled;
// a name or path a spreadsheet would take as a formula is written as text
// (csv_field.h). Points are plain numbers.
std::string ResultsBytes(const std::vector<Award>& history, const GameSettings& settings);

// Where the results of `listPath` go when its folder takes no file:
// "<fallbackFolder>/<ListKey>-<list>-Ergebnisse.csv", so that lists of the
// same name in different folders keep apart. Empty when either is empty.
std::string FallbackResultsPath(const std::string& fallbackFolder, const std::string& listPath);

// Replaces the results file beside the list; where that folder takes no file,
// writes FallbackResultsPath, its folder made if missing. Neither is written
// through a symbolic link or over a file of another user. On success
// `writtenPath` (may be null) names the file written. False only when both
// places failed.
bool WriteResults(const std::string& listPath, const std::string& bytes, const std::string& fallbackFolder,
                  std::string* writtenPath);

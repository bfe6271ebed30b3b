// What the host is told about the game's files: writes that failed, results
// written elsewhere or moved aside, a saved game that cannot be taken up, a
// list another window plays. The texts the program shows.
#pragma once

#include <string>

#include "game/game_save.h"

std::string ResultsNotWrittenNotice(const std::string& path);
std::string SaveNotWrittenNotice(const std::string& path);
// Named in place of the save's path when there is no data folder.
std::string NoDataFolderName();
// The results went to the data folder instead of beside the list.
std::string ResultsElsewhereNotice(const std::string& path);
std::string EarlierResultsKeptNotice(const std::string& archivedPath);
// Why the save cannot be resumed (Damaged, Newer, or a picture the list no
// longer has: `pictureNumber` from 1, 0 otherwise) and where it was kept;
// `keptPath` empty when it could not be moved aside.
std::string SaveNotResumedNotice(SaveCheck why, int pictureNumber, const std::string& keptPath);
std::string ListPlayedElsewhereNotice(const std::string& listPath);

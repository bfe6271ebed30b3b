/*
 * Words the messages about a game's files by filling paths and numbers into entries of the text
 * catalogue, so no wording stands in the code.
 */
#include "game/game_notices.h"

#include "texts/text_catalogue.h"

std::string ResultsNotWrittenNotice(const std::string& path) {
  return Tr("game.results_not_written", {path});
}

std::string SaveNotWrittenNotice(const std::string& path) {
  return Tr("game.save_not_written", {path});
}

std::string NoDataFolderName() {
  return Tr("game.no_data_folder");
}

std::string ResultsElsewhereNotice(const std::string& path) {
  return Tr("game.results_elsewhere", {path});
}

std::string EarlierResultsKeptNotice(const std::string& archivedPath) {
  return Tr("game.earlier_results_kept", {archivedPath});
}

std::string SaveNotResumedNotice(SaveCheck why, int pictureNumber, const std::string& keptPath) {
  // Two whole sentences put in: why, then where the save is now.
  std::string reason;
  // The picture number is asked first and outweighs `why`: for a picture the list cannot show,
  // GameRecorder passes SaveCheck::Ok, which would otherwise read as damaged.
  if (pictureNumber > 0)
    reason = Tr("game.save_beyond_list", {std::to_string(pictureNumber)});
  else if (why == SaveCheck::Newer)
    reason = Tr("game.save_newer");
  else
    reason = Tr("game.save_damaged");
  const std::string kept = keptPath.empty() ? Tr("game.save_not_kept") : Tr("game.save_kept", {keptPath});
  return Tr("game.save_not_resumed", {reason, kept});
}

std::string ListPlayedElsewhereNotice(const std::string& listPath) {
  return Tr("game.list_played_elsewhere", {listPath});
}

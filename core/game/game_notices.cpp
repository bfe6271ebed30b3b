#include "game/game_notices.h"

std::string ResultsNotWrittenNotice(const std::string& path) {
  return "Die Ergebnisse konnten nicht gespeichert werden:\n" + path + "\nDas Spiel geht weiter.";
}

std::string SaveNotWrittenNotice(const std::string& path) {
  return "Der Spielstand konnte nicht gespeichert werden:\n" + path + "\nDas Spiel geht weiter.";
}

std::string ResultsElsewhereNotice(const std::string& path) {
  return "Neben der Bilderliste können keine Ergebnisse gespeichert werden. Sie stehen in:\n" + path;
}

std::string EarlierResultsKeptNotice(const std::string& archivedPath) {
  return "Ein neues Spiel beginnt. Die Ergebnisse des früheren Spiels stehen jetzt in:\n" + archivedPath;
}

std::string SaveNotResumedNotice(SaveCheck why, int pictureNumber, const std::string& keptPath) {
  std::string reason;
  if (pictureNumber > 0)
    reason = "Er steht bei Bild " + std::to_string(pictureNumber) + ", die Bilderliste ist kürzer.";
  else if (why == SaveCheck::Newer)
    reason = "Er stammt von einer neueren Programmversion.";
  else
    reason = "Er ist beschädigt.";
  const std::string kept =
      keptPath.empty() ? std::string("Er konnte nicht beiseitegelegt werden.") : "Er bleibt erhalten als:\n" + keptPath;
  return "Der Spielstand kann nicht fortgesetzt werden. " + reason + "\n" + kept;
}

std::string ListPlayedElsewhereNotice(const std::string& listPath) {
  return "Diese Bilderliste wird schon in einem anderen Fenster gespielt:\n" + listPath +
         "\nHier läuft sie ohne Spiel.";
}

/*
 * Moves an earlier game's results file aside under a dated name, so that a new game can write its
 * own. The file's bytes decide whether there is a game to keep. The time field of its first
 * record, joined with the file's change date, gives the stamp that goes into the new name.
 */
#include "game/results_archive.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "base/file_bytes.h"
#include "base/rename_unique.h"

namespace {

constexpr char kHeader[] =
    "\xEF\xBB\xBF"
    "Bild;Datei;Team;Punkte;Zeit\r\n";

// The first record after the header, up to its CR LF outside quotes.
std::string FirstRecord(const std::string& bytes) {
  // Less one for the literal's closing NUL, which the file does not hold.
  const size_t start = sizeof kHeader - 1;
  bool quoted = false;
  for (size_t i = start; i + 1 < bytes.size(); ++i) {
    // A doubled quote inside a field flips this twice and so changes nothing.
    if (bytes[i] == '"') quoted = !quoted;
    if (!quoted && bytes[i] == '\r' && bytes[i + 1] == '\n') return bytes.substr(start, i - start);
  }
  // A record cut off before its CR LF counts as none; its time is then unknown.
  return std::string();
}

// "HH:MM:SS" at the end of the record as seconds of the day, -1 when not.
int RecordTime(const std::string& record) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The time is the last field, so semicolons inside quoted names before it do no harm.
  const size_t semicolon = record.rfind(';');
  if (semicolon == std::string::npos) return -1;
  const std::string time = record.substr(semicolon + 1);
  // "%2d" also takes a sign, as in "-1:02:03", hence the checks below zero.
  if (time.size() != 8 || std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail) != 3) return -1;
  if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0) return -1;
  return h * 3600 + m * 60 + s;
}

}  // namespace

bool HoldsAGame(const std::string& bytes) {
  return !bytes.empty() && bytes != kHeader;
}

std::string GameStartStamp(long long modified, int firstAwardSecondsOfDay) {
  time_t t = static_cast<time_t>(modified);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) local = std::tm{};
  const int changedAt = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  if (firstAwardSecondsOfDay >= 0) {
    // A game over midnight began the day before its last change.
    if (firstAwardSecondsOfDay > changedAt) {
      // Changed at 00:30 (1800) with a first award at 23:15 (83700): the stamp takes the previous
      // date and ends in "-2315".
      t -= 24 * 60 * 60;
      if (localtime_r(&t, &local) == nullptr) local = std::tm{};
    }
    local.tm_hour = firstAwardSecondsOfDay / 3600;
    local.tm_min = firstAwardSecondsOfDay / 60 % 60;
  }
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d-%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  return stamp;
}

bool ArchiveEarlierResults(const std::string& resultsPath, std::string* archivedPath) {
  struct stat st;
  std::string bytes;
  // lstat does not follow a symbolic link, so a link is left where it is.
  if (resultsPath.empty() || lstat(resultsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (ReadWholeFile(resultsPath, &bytes) != FileReadStatus::Ok || !HoldsAGame(bytes)) return false;
  const bool ours = bytes.compare(0, sizeof kHeader - 1, kHeader) == 0;
  const std::string stamp = GameStartStamp(st.st_mtime, ours ? RecordTime(FirstRecord(bytes)) : -1);
  const size_t csv = resultsPath.size() >= 4 && resultsPath.compare(resultsPath.size() - 4, 4, ".csv") == 0
                         ? resultsPath.size() - 4
                         : resultsPath.size();
  return RenameUnique(resultsPath, resultsPath.substr(0, csv) + stamp, ".csv", archivedPath);
}

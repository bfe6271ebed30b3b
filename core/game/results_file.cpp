#include "game/results_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/csv_field.h"
#include "base/make_folder.h"
#include "base/utf8_cut.h"
#include "game/game_save.h"

namespace {

constexpr char kResultsSuffix[] = "-Ergebnisse.csv";
// 255 bytes a name: the key, "-", the suffix and an archive's date stay within.
constexpr size_t kMostFallbackStemBytes = 200;

std::string ClockTime(int secondsOfDay) {
  // A negative time gives 00:00:00, and 3661 gives 01:01:01.
  const int s = std::clamp(secondsOfDay, 0, kSecondsPerDay - 1);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ResultsPathFor(const std::string& listPath) {
  if (listPath.empty()) return std::string();
  const size_t slash = listPath.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = listPath.rfind('.');
  // A dot that starts the name makes a hidden name, not an extension.
  const size_t stemEnd = (dot != std::string::npos && dot > nameStart) ? dot : listPath.size();
  return listPath.substr(0, stemEnd) + kResultsSuffix;
}

std::string ResultsBytes(const std::vector<Award>& history, const GameSettings& settings) {
  std::string bytes =
      "\xEF\xBB\xBF"
      "Bild;Datei;Team;Punkte;Zeit\r\n";
  for (const Award& a : history) {
    const std::string team =
        a.team >= 1 && a.team <= kMaxTeams ? settings.team[a.team - 1].name : std::to_string(a.team);
    // Counted in 64 bits: no picture index turns negative here.
    bytes += std::to_string(static_cast<int64_t>(a.picture) + 1) + ";" +
             CsvTextField(a.correction ? std::string(kCorrectionFile) : a.file) + ";" + CsvTextField(team) + ";" +
             std::to_string(a.points) + ";" + ClockTime(a.secondsOfDay) + "\r\n";
  }
  return bytes;
}

std::string FallbackResultsPath(const std::string& fallbackFolder, const std::string& listPath) {
  if (fallbackFolder.empty() || listPath.empty()) return std::string();
  const std::string name = NameOf(ResultsPathFor(listPath));
  const size_t suffix = sizeof kResultsSuffix - 1;
  // A list name too long for the results beside it still fits here, and
  // with the archive's date: the key keeps such names apart.
  const std::string stem = CutUtf8(name.substr(0, name.size() - suffix), kMostFallbackStemBytes);
  return fallbackFolder + "/" + ListKey(listPath) + "-" + stem + kResultsSuffix;
}

bool WriteResults(const std::string& listPath, const std::string& bytes, const std::string& fallbackFolder,
                  std::string* writtenPath) {
  const std::string beside = ResultsPathFor(listPath);
  std::string written;
  if (ReplaceOwnFile(beside, bytes)) {
    written = beside;
  } else {
    if (beside.empty() || fallbackFolder.empty() || !MakeFolderTree(fallbackFolder, 0700)) return false;
    const std::string fallback = FallbackResultsPath(fallbackFolder, listPath);
    if (!ReplaceOwnFile(fallback, bytes)) return false;
    written = fallback;
  }
  if (writtenPath != nullptr) *writtenPath = written;
  return true;
}

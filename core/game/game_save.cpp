/*
 * Turns a game into a small text file and back, and finds that file by a hash of the list's path.
 * SaveBytes and ParseSave are mirror images: the same lines in the same order, both ending in
 * ValidState, so what is written can be judged by the same rules when read. WriteGame and
 * CheckSave add the disk, and CheckSave sorts failures into kinds that decide what becomes of the
 * file. KeepSaveAside renames a save out of the way under a name with its time.
 */
#include "game/game_save.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "game/data_folder.h"
#include "base/atomic_file.h"
#include "base/file_bytes.h"
#include "base/rename_unique.h"
#include "show/run_settings.h"
#include "texts/text_catalogue.h"

namespace {

// These lines and the keys below are the file format, not texts for the user: changing or
// translating one makes existing saves unreadable.
constexpr char kFirstLine[] = "zorvik3-spielstand 1";
// The second format adds the reveal style after the flags.
constexpr char kStyleFirstLine[] = "zorvik3-spielstand 2";
constexpr size_t kMaxStyleBytes = 64;
constexpr char kFormatName[] = "zorvik3-spielstand ";

// The format is one entry a line, so a path with a line break could pass for further entries. The
// length 3 is given because the string would otherwise end at its NUL.
bool SafePath(const std::string& path) {
  return path.size() <= kMaxSavedPathBytes && path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// A style's name in lower-case letters, then its numbers after blanks.
bool ValidStyle(const std::string& style) {
  if (style.size() > kMaxStyleBytes) return false;
  const size_t blank = style.find(' ');
  const std::string name = style.substr(0, blank);
  if (name.empty()) return false;
  for (char c : name)
    if (c < 'a' || c > 'z') return false;
  for (char c : style.substr(name.size()))
    if (c != ' ' && (c < '0' || c > '9')) return false;
  return true;
}

bool TilesInRange(int tiles) {
  return tiles >= static_cast<int>(kMinTiles) && tiles <= static_cast<int>(kMaxTiles);
}

// Asked before writing and after reading, so neither side accepts a state the other would refuse.
bool ValidState(const GameState& s) {
  if (s.listPath.empty() || s.listPath[0] != '/' || !SafePath(s.listPath)) return false;
  if (s.picture < 0 || s.picture > kMaxSavedPicture || s.savedAt < 0 || s.savedAt > kLatestSaveTime) return false;
  // A count of 0 means that the grid is out of range; it is tested on its own, as an empty flag
  // list would match it.
  if (GridFlagCount(s.tilesX, s.tilesY) == 0 || s.uncovered.size() != GridFlagCount(s.tilesX, s.tilesY)) return false;
  if (!s.style.empty() && !ValidStyle(s.style)) return false;
  // The score checks teams, points, times and doubled pictures, as it would in play.
  GameScore score(kMaxTeams);
  // Replays the awards in their order on a fresh score, since whether one is allowed can depend on
  // those before it.
  for (const Award& a : s.awards) {
    if (!SafePath(a.file) || a.picture >= kMaxSavedPicture) return false;
    if (!(a.correction ? score.Correct(a) : score.AwardPicture(a))) return false;
  }
  return true;
}

// Reads the lines of a save one after the other; every line must end in LF.
class LineReader {
 public:
  explicit LineReader(const std::string& bytes) : m_bytes(bytes) {}

  bool Next(std::string* line) {
    const size_t lf = m_bytes.find('\n', m_pos);
    // A last line without its LF counts as missing, which exposes a file that was cut off.
    if (lf == std::string::npos) return false;
    line->assign(m_bytes, m_pos, lf - m_pos);
    m_pos = lf + 1;
    return true;
  }
  // The value of the next line when it is "<key>=<value>".
  bool Value(const char* key, std::string* value) {
    std::string line;
    const std::string prefix = std::string(key) + "=";
    if (!Next(&line) || line.compare(0, prefix.size(), prefix) != 0) return false;
    *value = line.substr(prefix.size());
    return true;
  }
  bool AtEnd() const { return m_pos == m_bytes.size(); }

 private:
  const std::string& m_bytes;
  size_t m_pos = 0;
};

// Plain decimal, as SaveBytes writes it: digits only, no leading zero.
bool ParseNumber(const std::string& text, int64_t max, int64_t* value) {
  // At most 18 digits stay below 10^18, so the sum cannot overflow an int64_t. "0" is a number,
  // "007" is not: each value has one spelling.
  if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0')) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > max) return false;
  *value = v;
  return true;
}

bool ParseInt(const std::string& text, int* value) {
  int64_t v = 0;
  if (!ParseNumber(text, INT32_MAX, &v)) return false;
  *value = static_cast<int>(v);
  return true;
}

bool IntValue(LineReader& in, const char* key, int* value) {
  std::string text;
  return in.Value(key, &text) && ParseInt(text, value);
}

// "<picture> <team> <points> <seconds> <file>"; the file is the rest of the line.
bool ParseAward(const std::string& text, Award* award) {
  int* numbers[] = {&award->picture, &award->team, &award->points, &award->secondsOfDay};
  size_t pos = 0;
  for (int* number : numbers) {
    const size_t space = text.find(' ', pos);
    if (space == std::string::npos || !ParseInt(text.substr(pos, space - pos), number)) return false;
    pos = space + 1;
  }
  award->file = text.substr(pos);
  return true;
}

// "<picture> <team> <points> <seconds>", the points with an optional '-'.
bool ParseCorrection(const std::string& text, Award* c) {
  // The first three blanks; once one is missing, npos is passed on to `d`. In "3 2 -10 4500" they
  // are at 1, 3 and 7, so the points are the 3 characters from 4 on: "-10".
  const size_t a = text.find(' '), b = a == std::string::npos ? a : text.find(' ', a + 1);
  const size_t d = b == std::string::npos ? b : text.find(' ', b + 1);
  if (d == std::string::npos) return false;
  std::string points = text.substr(b + 1, d - b - 1);
  const bool negative = !points.empty() && points[0] == '-';
  // ParseInt knows no sign, so it is taken off here and put back after the digits are read.
  if (negative) points.erase(0, 1);
  if (!ParseInt(text.substr(0, a), &c->picture) || !ParseInt(text.substr(a + 1, b - a - 1), &c->team) ||
      !ParseInt(points, &c->points) || !ParseInt(text.substr(d + 1), &c->secondsOfDay))
    return false;
  if (negative) c->points = -c->points;
  c->correction = true;
  c->file = kCorrectionFile;
  return true;
}

// "8x6" gives 8 and 6; in "8x6x2" the second part is "6x2", which ParseInt refuses. The range is
// checked later by GridFlagCount.
bool ParseGrid(const std::string& text, int* tilesX, int* tilesY) {
  const size_t x = text.find('x');
  return x != std::string::npos && ParseInt(text.substr(0, x), tilesX) && ParseInt(text.substr(x + 1), tilesY);
}

// A save in a later format than these: "zorvik3-spielstand <n>", n > 2.
bool NewerFormat(const std::string& bytes) {
  const size_t lf = bytes.find('\n');
  // Without any line end at most 64 bytes are looked at, so a large foreign file is not copied.
  const std::string line = bytes.substr(0, lf == std::string::npos ? std::min<size_t>(bytes.size(), 64) : lf);
  const size_t name = sizeof kFormatName - 1;
  if (line.compare(0, name, kFormatName) != 0) return false;
  int64_t version = 0;
  // A broken save that names format 1 or 2 is not newer, and neither is one with an unreadable
  // number; CheckSave calls those damaged.
  return ParseNumber(line.substr(name), INT64_MAX / 10, &version) && version > 2;
}

// The result names the save file, so any change here would lose sight of every existing save.
// Bytes are read as unsigned, so letters beyond ASCII hash alike whether or not char is signed;
// the product wraps around in 64 bits.
uint64_t Fnv1a64(const std::string& bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace

size_t GridFlagCount(int tilesX, int tilesY) {
  // Checked before the sum and the casts, so negative or huge sizes from a file never reach them.
  // 0 tells the caller that the grid is not valid.
  if (!TilesInRange(tilesX) || !TilesInRange(tilesY)) return 0;
  // One more than the tiles in each direction: 8x6 tiles, if in range, have 9 * 7 = 63 flags.
  return static_cast<size_t>(tilesX + 1) * static_cast<size_t>(tilesY + 1);
}

// `bytes` is not touched when the state is invalid. The order of the lines is fixed, as ParseSave
// does not search for keys.
bool SaveBytes(const GameState& s, std::string* bytes) {
  if (!ValidState(s)) return false;
  // Without a style the first format is written, which has no line for it; the first line must
  // match what follows.
  std::string text = std::string(s.style.empty() ? kFirstLine : kStyleFirstLine) + "\n";
  text += "liste=" + s.listPath + "\n";
  text += "bild=" + std::to_string(s.picture) + "\n";
  text += "raster=" + std::to_string(s.tilesX) + "x" + std::to_string(s.tilesY) + "\n";
  text += "aufgedeckt=";
  for (uint8_t flag : s.uncovered) text += flag != 0 ? '1' : '0';
  // The flags' line is still open here, so this entry and the next begin with the line end instead
  // of closing with one.
  if (!s.style.empty()) text += "\naufdeckart=" + s.style;
  text += "\ngespeichert=" + std::to_string(s.savedAt) + "\n";
  text += std::string("beendet=") + (s.finished ? "1" : "0") + "\n";
  text += "vergaben=" + std::to_string(s.awards.size()) + "\n";
  // The order of the list is kept, as ValidState replays it. A correction has no file name to
  // write; ParseCorrection puts the fixed one back.
  for (const Award& a : s.awards)
    if (a.correction)
      text += "korrektur=" + std::to_string(a.picture) + " " + std::to_string(a.team) + " " + std::to_string(a.points) +
              " " + std::to_string(a.secondsOfDay) + "\n";
    else
      text += "vergabe=" + std::to_string(a.picture) + " " + std::to_string(a.team) + " " + std::to_string(a.points) +
              " " + std::to_string(a.secondsOfDay) + " " + a.file + "\n";
  text += "ende\n";
  *bytes = std::move(text);
  return true;
}

// Strict on purpose of the format: any missing, extra or reordered line fails. The state is built
// in a local and moved out at the end, so a failure leaves the caller's unchanged.
bool ParseSave(const std::string& bytes, GameState* state) {
  // No valid save holds these; a file that does was damaged or forged.
  if (bytes.find_first_of(std::string("\r\0", 2)) != std::string::npos) return false;
  LineReader in(bytes);
  GameState s;
  std::string line, flags, text;
  int finished = 0, count = 0;
  int64_t savedAt = 0;
  if (!in.Next(&line) || (line != kFirstLine && line != kStyleFirstLine)) return false;
  const bool withStyle = line == kStyleFirstLine;
  if (!in.Value("liste", &s.listPath) || !IntValue(in, "bild", &s.picture)) return false;
  if (!in.Value("raster", &text) || !ParseGrid(text, &s.tilesX, &s.tilesY)) return false;
  // The flag count is checked before anything is allocated for it.
  if (!in.Value("aufgedeckt", &flags) || flags.size() != GridFlagCount(s.tilesX, s.tilesY)) return false;
  for (char c : flags) {
    if (c != '0' && c != '1') return false;
    s.uncovered.push_back(c == '1' ? 1 : 0);
  }
  if (withStyle && (!in.Value("aufdeckart", &s.style) || !ValidStyle(s.style))) return false;
  if (!in.Value("gespeichert", &text) || !ParseNumber(text, kLatestSaveTime, &savedAt)) return false;
  s.savedAt = savedAt;
  if (!IntValue(in, "beendet", &finished) || finished > 1) return false;
  s.finished = finished == 1;
  // The count is bounded before the loop, so a file cannot ask for an endless list.
  if (!IntValue(in, "vergaben", &count) || count > kMaxAwards) return false;
  for (int i = 0; i < count; ++i) {
    Award award;
    if (!in.Next(&line)) return false;
    // 8 and 10 are the lengths of the two prefixes, "vergabe=" and "korrektur=".
    if (line.compare(0, 8, "vergabe=") == 0) {
      if (!ParseAward(line.substr(8), &award)) return false;
    } else if (line.compare(0, 10, "korrektur=") != 0 || !ParseCorrection(line.substr(10), &award)) {
      return false;
    }
    s.awards.push_back(std::move(award));
  }
  // The closing line shows that nothing was cut off, AtEnd that nothing was appended.
  if (!in.Next(&line) || line != "ende" || !in.AtEnd() || !ValidState(s)) return false;
  *state = std::move(s);
  return true;
}

std::string ListKey(const std::string& absoluteListPath) {
  char key[24];
  // Always 16 hex digits with leading zeros, so all save names are equally long.
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(Fnv1a64(absoluteListPath)));
  return key;
}

std::string SavePathFor(const std::string& dataFolder, const std::string& absoluteListPath) {
  // No data folder gives an empty path; without this test the save would land in the root folder.
  if (dataFolder.empty()) return std::string();
  return dataFolder + "/" + ListKey(absoluteListPath) + ".spiel";
}

bool WriteGame(const std::string& dataFolder, const GameState& state) {
  std::string bytes;
  // The state is checked first, so an invalid one creates no folder and replaces no earlier save.
  if (!SaveBytes(state, &bytes) || !MakeDataFolder(dataFolder)) return false;
  return ReplaceOwnFile(SavePathFor(dataFolder, state.listPath), bytes);
}

SaveCheck CheckSave(const std::string& dataFolder, const std::string& absoluteListPath, GameState* state) {
  const std::string path = SavePathFor(dataFolder, absoluteListPath);
  std::string bytes;
  GameState read;
  if (path.empty()) return SaveCheck::None;
  const FileReadStatus status = ReadWholeFile(path, &bytes);
  if (status == FileReadStatus::Missing) return SaveCheck::None;
  // A file that exists but cannot be read counts as damaged, not as missing, so the user hears of
  // it.
  if (status != FileReadStatus::Ok) return SaveCheck::Damaged;
  // The newer format is looked for only after parsing failed, as a save that can be read needs no
  // such test.
  if (!ParseSave(bytes, &read)) return NewerFormat(bytes) ? SaveCheck::Newer : SaveCheck::Damaged;
  // Two lists whose paths share a hash must not take each other's game.
  if (read.listPath != absoluteListPath) return SaveCheck::OtherList;
  *state = std::move(read);
  return SaveCheck::Ok;
}

bool ReadGame(const std::string& dataFolder, const std::string& absoluteListPath, GameState* state) {
  return CheckSave(dataFolder, absoluteListPath, state) == SaveCheck::Ok;
}

bool KeepSaveAside(const std::string& dataFolder, const std::string& absoluteListPath, std::string* keptPath) {
  const std::string path = SavePathFor(dataFolder, absoluteListPath);
  struct stat st;
  // lstat looks at the entry itself, so a link that leads nowhere is found and moved too.
  if (path.empty() || lstat(path.c_str(), &st) != 0) return false;
  const time_t t = st.st_mtime;
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) local = std::tm{};
  char stamp[48];
  // The time is the save's last change, not the present. tm counts years from 1900 and months from
  // 0, so a month of 2 prints as 03; a tm left at zero gives -1900-01-00-000000.
  std::snprintf(stamp, sizeof stamp, "-%04d-%02d-%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  const std::string stem = dataFolder + "/" + ListKey(absoluteListPath) + "-aufbewahrt" + stamp;
  return RenameUnique(path, stem, ".spiel", keptPath);
}

std::string ResumeQuestion(const std::tm& when) {
  const auto two = [](int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return std::string(text);
  };
  char year[16];
  std::snprintf(year, sizeof year, "%04d", when.tm_year + 1900);
  // Day, month, year, hour, minute: each language orders them its way.
  return Tr("game.resume_question",
            {two(when.tm_mday), two(when.tm_mon + 1), year, two(when.tm_hour), two(when.tm_min)});
}

std::string ResumeQuestion(int64_t savedAt) {
  // Keeps a time outside the allowed range from reaching localtime_r: -5 is shown as second 0.
  const time_t t = static_cast<time_t>(std::clamp<int64_t>(savedAt, 0, kLatestSaveTime));
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) local = std::tm{};
  return ResumeQuestion(local);
}

/*
 * Runs one input through the program's own readers and checks what must hold afterwards. An input
 * that a reader refuses is no failure, though a refused picture or list must leave its result
 * empty. One that is taken must keep its ranges, read back the same after writing, or give a reply
 * of a known kind. The picture and settings checks go through a file in the caller's folder, since
 * those readers take a path; the others work in memory.
 */
#include "fuzz/fuzz_entries.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "game/game_save.h"
#include "game/results_file.h"
#include "imaging/pixel_buffer.h"
#include "imaging/rgb_image.h"
#include "lists/list_file.h"
#include "remote/http_request.h"
#include "remote/remote_service.h"
#include "settings/ini_file.h"
#include "settings/process_support.h"
#include "show/run_settings.h"

namespace {

bool WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // An empty input skips fwrite, as its data pointer may be null.
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // because buffered bytes may fail to reach the file only then.
  return std::fclose(file) == 0 && written;
}

// ASan checks that the first and the last byte belong to the buffer, so a
// buffer shorter than the size it claims is caught.
bool PixelsAreWhole(CRgbImage& image) {
  int w = 0, h = 0;
  const uint8_t* pixels = image.GetPixels(&w, &h);
  const size_t bytes = PixelBytes(w, h);
  // Without the test for 0, `bytes - 1` below would wrap to a huge index.
  if (!pixels || bytes == 0) return false;
  // volatile keeps the compiler from dropping the two reads, whose result nobody uses.
  volatile uint8_t ends = pixels[0] ^ pixels[bytes - 1];
  (void)ends;
  return true;
}

// Both passes of ParseManagerInfo get this one size, so that their records can be compared.
constexpr int kPreviewWidth = 400, kPreviewHeight = 300;

bool ViewRegionKeepsItsRule(const std::string& infoLine) {
  RegionRecord r;
  // A refused line must leave the record at its defaults.
  if (!ParseViewRegion(infoLine, &r)) return r == RegionRecord{};
  return r.selLeft >= 0 && r.fitWidth > 0 && r.fitHeight > 0;
}

// What the manager would save reads back as the same entries.
bool ManagerTextReadsBack(const std::vector<ManagerListEntry>& held) {
  std::vector<ListEntry> again;
  if (ParsePictureList(ManagerListText(held), &again) != ListReadStatus::Ok) return false;
  if (again.size() != held.size()) return false;
  for (size_t i = 0; i < held.size(); ++i) {
    RegionRecord record;
    std::string comment;
    ParseManagerInfo(again[i].infoLine, kPreviewWidth, kPreviewHeight, &record, &comment);
    if (!(record == held[i].record) || comment != held[i].comment || again[i].path != held[i].path) return false;
  }
  return true;
}

bool QuickImportTextReadsBack(const std::vector<std::string>& paths) {
  std::vector<ListEntry> again;
  if (ParsePictureList(QuickImportListText(paths), &again) != ListReadStatus::Ok) return false;
  if (again.size() != paths.size()) return false;
  for (size_t i = 0; i < paths.size(); ++i) {
    RegionRecord r;
    // A quick import names paths without a region, so a view region found in one of its info lines
    // is a failure, just like a changed path.
    if (again[i].path != paths[i] || ParseViewRegion(again[i].infoLine, &r)) return false;
  }
  return true;
}

bool SettingsInRange(const RunSettings& s) {
  return s.m_tilesX >= kMinTiles && s.m_tilesX <= kMaxTiles && s.m_tilesY >= kMinTiles && s.m_tilesY <= kMaxTiles &&
         s.m_delay <= kMaxDelay;
}

struct Key {
  const char* section;
  const char* key;
};

// Names are found whatever their letter case.
bool CaseDoesNotMatter(const std::string& file) {
  const Key pairs[][2] = {{{"PUZZLE", "file"}, {"puzzle", "FILE"}},
                          {{"TEILE", "x"}, {"Teile", "X"}},
                          {{"AUTO", "delay"}, {"auto", "DeLaY"}}};
  for (const auto& pair : pairs) {
    if (IniReadValue(file, pair[0].section, pair[0].key) != IniReadValue(file, pair[1].section, pair[1].key))
      return false;
  }
  return true;
}

// A write changes the one value and no other.
bool WriteChangesOnlyItsValue(const std::string& file) {
  const Key others[] = {{"PUZZLE", "file"}, {"PUZZLE", "transparenz"}, {"FENSTER", "showfile"}, {"AUTO", "delay"}};
  std::vector<std::optional<std::string>> before;
  // Read before the write, because IniWriteValue changes the same file these values are compared
  // with afterwards.
  for (const Key& k : others) before.push_back(IniReadValue(file, k.section, k.key));
  if (!IniWriteValue(file, "TEILE", "x", "12")) return true;  // refused: nothing to compare
  if (IniReadValue(file, "TEILE", "x") != std::optional<std::string>("12")) return false;
  for (size_t i = 0; i < before.size(); ++i) {
    if (IniReadValue(file, others[i].section, others[i].key) != before[i]) return false;
  }
  return true;
}

}  // namespace

bool FuzzPicture(const std::string& dir, const char* extension, const uint8_t* data, size_t size) {
  const std::string path = dir + "/x" + extension;
  if (!WriteInput(path, data, size)) return true;  // nothing to load; not the decoders' fault
  CRgbImage image;
  // A small budget instead of a capped allocator: a decode that would hold
  // more is refused by the readers' own checks, which are what is tested.
  DecodeOptions options;
  options.budget = kFuzzDecodeBudget;
  const int result = image.Load(path, options);
  // A failed load must report this one code and leave no half-read picture behind.
  if (result != kImageOk) return result == kImageNotLoaded && image.IsEmpty();
  return PixelsAreWhole(image);
}

bool FuzzList(const uint8_t* data, size_t size) {
  std::vector<ListEntry> entries;
  // Built with the length, so zero bytes in the input reach the parser instead of ending the text.
  if (ParsePictureList(std::string(reinterpret_cast<const char*>(data), size), &entries) != ListReadStatus::Ok)
    return entries.empty();
  std::vector<ManagerListEntry> held;
  std::vector<std::string> paths;
  for (const ListEntry& e : entries) {
    if (!ViewRegionKeepsItsRule(e.infoLine)) return false;
    ManagerListEntry m;
    ParseManagerInfo(e.infoLine, kPreviewWidth, kPreviewHeight, &m.record, &m.comment);
    m.path = e.path;
    held.push_back(m);
    paths.push_back(e.path);
  }
  return ManagerTextReadsBack(held) && QuickImportTextReadsBack(paths);
}

bool FuzzIni(const std::string& dir, const uint8_t* data, size_t size) {
  const std::string file = dir + "/Zorvik.cfg";
  if (!WriteInput(file, data, size)) return true;
  // An absolute name goes through the store's path rule unchanged.
  CProcessSupport store(nullptr, file.c_str());
  RunSettings settings;
  ReadRunSettings(store, &settings);
  if (!SettingsInRange(settings)) return false;
  // The write comes last, as it alters the file that the other checks read.
  return CaseDoesNotMatter(file) && WriteChangesOnlyItsValue(file);
}

bool FuzzSave(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  GameState state;
  if (!ParseSave(bytes, &state)) return true;
  std::string written;
  if (!SaveBytes(state, &written) || written != bytes) return false;
  GameSettings settings;
  settings.teams = kMaxTeams;
  const std::string results = ResultsBytes(state.awards, settings);
  // After the header every line starts with its picture number, 1 or more.
  size_t lines = 0;
  // Counts line ends and looks at the character after each; the last one has nothing after it. Two
  // awards must give three line ends, one for the header and two for the awards.
  for (size_t end = results.find("\r\n"); end != std::string::npos; end = results.find("\r\n", end + 2)) {
    if (end + 2 < results.size() && (results[end + 2] < '1' || results[end + 2] > '9')) return false;
    ++lines;
  }
  return lines == state.awards.size() + 1;
}

namespace {

constexpr char kSecretComment[] = "GEHEIMER KOMMENTAR";

// A game with just enough state to answer: the first team to buzz holds the turn until RunLater
// clears it, whatever command is named. Team 2 is locked out, so that refusal can be reached too.
struct FuzzGame : IRemoteGame {
  int holder = 0;
  std::vector<RemoteTeam> Teams() const override { return {{"Rot", 0xff, 1}, {"Blau", 0xff0000, 2}}; }
  int Holder() const override { return holder; }
  bool LockedOut(int team) const override { return team == 2; }
  void Buzz(int team) override {
    if (!holder) holder = team;
  }
  std::vector<RemoteCommand> HostCommands() const override { return {{"teil", "Teil"}}; }
  bool RunLater(const std::string&) override {
    holder = 0;
    return true;
  }
  std::string Comment() const override { return kSecretComment; }
  int PointsNow() const override { return 3; }
};

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, as it would match without end.
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

}  // namespace

bool FuzzRemote(const uint8_t* data, size_t size) {
  FuzzGame game;
  RemoteService service(&game, {{"phone.html", {"text/html", "<p>"}}, {"host.html", {"text/html", "<h>"}}});
  if (!service.NewGame()) return true;
  const std::string authority = "127.0.0.1:8765";
  service.SetAuthority(authority);
  const std::string phone = service.Phones().Join(1, "127.0.0.1");
  const std::string prefix = "http://" + authority;
  std::string text(reinterpret_cast<const char*>(data), size);
  // Cuts the token out of the address: the prefix has 21 characters and "/p/" or "/h/" three more,
  // so the 32 characters from position 24 are taken.
  ReplaceAll(&text, "{J}", service.JoinUrl().substr(prefix.size() + 3, 32));
  ReplaceAll(&text, "{H}", service.HostUrl().substr(prefix.size() + 3, 32));
  ReplaceAll(&text, "{P}", phone);
  ReplaceAll(&text, "{A}", authority);
  HttpRequest request;
  size_t used = 0;
  if (ParseHttpRequest(text, &request, &used) != ParseResult::Done) return true;
  // The parser may not claim more bytes than it was given, nor more than its own limits for head
  // and body together.
  if (used > text.size() || used > kMaxRequestHead + kMaxRequestBody || request.body.size() > kMaxRequestBody)
    return false;
  const RemoteReply reply = service.Handle(request, "127.0.0.1", 0);
  switch (reply.status) {
    case 200: case 400: case 403: case 404: case 405: case 429: case 503: break;
    default: return false;
  }
  // Only paths of players are held to this; the host's replies may carry the comment.
  const bool player = request.path.compare(0, 3, "/p/") == 0;
  if (player && reply.body.find(kSecretComment) != std::string::npos) return false;
  return !ReplyBytes(reply).empty();
}

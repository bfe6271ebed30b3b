/*
 * Moves the game settings between the struct and a key-value store, one section for all keys.
 * Reading takes the values already in the struct as defaults, so the struct must be filled
 * beforehand, and brings what it finds into range. Writing puts the same keys back, with colours
 * as hex text and names quoted where the store would otherwise change them. Nothing is kept
 * between calls.
 */
#include "game/game_settings.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8_cut.h"
#include "settings/process_support.h"
#include "texts/text_catalogue.h"

namespace {

constexpr char kSection[] = "SPIEL";

struct SlotDefault {
  // A text id rather than the text, because the table is constant while the wording depends on the
  // language when DefaultTeamSetup looks it up.
  const char* nameId;  // worded when a setup is made
  ColorRef colour;
};

// Colours far enough apart to tell the teams at a glance on a projector.
constexpr SlotDefault kSlotDefaults[kMaxTeams] = {
    {"game.team_red", MakeColorRef(0xD3, 0x2F, 0x2F)},    {"game.team_blue", MakeColorRef(0x19, 0x76, 0xD2)},
    {"game.team_green", MakeColorRef(0x38, 0x8E, 0x3C)},  {"game.team_yellow", MakeColorRef(0xF9, 0xA8, 0x25)},
    {"game.team_purple", MakeColorRef(0x7B, 0x1F, 0xA2)}, {"game.team_orange", MakeColorRef(0xEF, 0x6C, 0x00)},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Slots count from 0 but keys from 1: stem "name" and slot 0 give "name1".
std::string Key(const char* stem, int slot) {
  return stem + std::to_string(slot + 1);
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  // The first search found a character that is not blank, so the second finds one too and the
  // length is at least 1.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The store trims values and takes off one pair of quotes, so a name that
// would lose either is written inside quotes.
std::string AsStoredText(const std::string& text) {
  // A name typed as "Rot" with its quotes gets a second pair; the store takes that one off and the
  // typed quotes survive. A single quote character alone is no pair, hence the size check.
  const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
  return (quoted || Trimmed(text) != text) ? "\"" + text + "\"" : text;
}

int ReadClamped(CProcessSupport& store, const char* key, int current, int lo, int hi) {
  // Starts at the current value, so the clamp below has a defined number to work on whatever the
  // read does.
  int value = current;
  store.ReadInt(kSection, key, &value, current);
  return std::clamp(value, lo, hi);
}

// Missing: the current text. Read failure leaves `current` too. Longer
// texts are cut at a character.
std::string ReadText(CProcessSupport& store, const std::string& key, const std::string& current) {
  // Room for the character the cut falls into.
  char text[kMaxTeamNameBytes + 8];
  if (store.ReadString(kSection, key.c_str(), text, sizeof text, current.c_str()) != PS_OK) return current;
  return CutUtf8(text, kMaxTeamNameBytes);
}

}  // namespace

TeamSetup DefaultTeamSetup(int slot) {
  if (slot < 0 || slot >= kMaxTeams) return TeamSetup();
  return TeamSetup{Tr(kSlotDefaults[slot].nameId), kSlotDefaults[slot].colour, std::string()};
}

// Each pair of digits makes one channel: "D3" is 13 * 16 + 3 = 211. The target is written only
// after all six digits have passed, so a failure leaves it as it was.
bool ParseHexColour(const std::string& text, ColorRef* colour) {
  if (text.size() != 7 || text[0] != '#') return false;
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    channel[i] = high * 16 + low;
  }
  *colour = MakeColorRef(static_cast<uint8_t>(channel[0]), static_cast<uint8_t>(channel[1]),
                         static_cast<uint8_t>(channel[2]));
  return true;
}

std::string HexColour(ColorRef colour) {
  // Exactly "#", six digits and the closing NUL.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour));
  return text;
}

void ReadGameSettings(CProcessSupport& store, GameSettings* s) {
  s->teams = ReadClamped(store, "teams", s->teams, 0, kMaxTeams);
  s->rule = ReadClamped(store, "regel", s->rule, 0, 1);
  s->points = ReadClamped(store, "punkte", s->points, kMinFixedPoints, kMaxFixedPoints);
  s->wrongCost = ReadClamped(store, "falsch", s->wrongCost, 0, kMaxWrongCost);
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    TeamSetup& team = s->team[slot];
    const TeamSetup fallback = DefaultTeamSetup(slot);
    team.name = ReadText(store, Key("name", slot), team.name);
    if (team.name.empty()) team.name = fallback.name;
    // The current colour goes in as text, so a missing key parses back to the same colour; only
    // text that is present but malformed brings the slot's default.
    if (!ParseHexColour(ReadText(store, Key("farbe", slot), HexColour(team.colour)), &team.colour))
      team.colour = fallback.colour;
    // Unlike the name, an empty buzzer gets no default, since empty means that the team has no
    // key.
    team.buzzer = Trimmed(ReadText(store, Key("buzzer", slot), team.buzzer));
  }
}

bool WriteGameSettings(CProcessSupport& store, const GameSettings& s) {
  // Every write is tried, so one that fails loses no more than itself.
  bool ok = store.WriteInt(kSection, "teams", s.teams) == PS_OK;
  // The write stands before "&& ok" so that it runs even after an earlier one failed; the other
  // way round, the short circuit would skip it.
  ok = store.WriteInt(kSection, "regel", s.rule) == PS_OK && ok;
  ok = store.WriteInt(kSection, "punkte", s.points) == PS_OK && ok;
  ok = store.WriteInt(kSection, "falsch", s.wrongCost) == PS_OK && ok;
  for (int slot = 0; slot < kMaxTeams; ++slot) {
    const TeamSetup& team = s.team[slot];
    ok = store.WriteString(kSection, Key("name", slot).c_str(), AsStoredText(team.name).c_str()) == PS_OK && ok;
    ok = store.WriteString(kSection, Key("farbe", slot).c_str(), HexColour(team.colour).c_str()) == PS_OK && ok;
    ok = store.WriteString(kSection, Key("buzzer", slot).c_str(), Trimmed(team.buzzer).c_str()) == PS_OK && ok;
  }
  return ok;
}

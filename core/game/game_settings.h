// The quiz game's settings: how many teams play, their names, colours and
// buzzer keys, and how an award is scored. They live in the section [SPIEL]
// of Zorvik.cfg.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "base/colorref.h"

class CProcessSupport;

constexpr int kMaxTeams = 6;
constexpr int kMinFixedPoints = 1, kMaxFixedPoints = 1000;
constexpr int kMaxWrongCost = 1000;
// A team's name in Zorvik.cfg; a longer one is cut at a UTF-8 character.
constexpr size_t kMaxTeamNameBytes = 511;

struct TeamSetup {
  std::string name;  // UTF-8
  ColorRef colour = 0;
  std::string buzzer;  // a key as a Qt key sequence writes it ("A", "F1"); empty: none
};

// Team slot `slot` (0..5) as it is before anyone changes it, named in the
// language in force; a slot outside gets an empty setup.
TeamSetup DefaultTeamSetup(int slot);

struct GameSettings {
  int teams = 0;  // 0: no game, the show runs as before
  std::array<TeamSetup, kMaxTeams> team = {DefaultTeamSetup(0), DefaultTeamSetup(1), DefaultTeamSetup(2),
                                           DefaultTeamSetup(3), DefaultTeamSetup(4), DefaultTeamSetup(5)};
  int rule = 0;  // see points_rule.h
  int points = 10;
  // What a wrong answer ("F") costs the team that gave it; 0: nothing.
  int wrongCost = 0;
};

// "#RRGGBB", hex digits in either case, nothing around it.
bool ParseHexColour(const std::string& text, ColorRef* colour);
// "#RRGGBB" in upper case.
std::string HexColour(ColorRef colour);

// Reads every key, each with the current value as default when it is
// missing. Numbers are clamped to their ranges; a name longer than
// kMaxTeamNameBytes is cut at a character; an empty name, or a colour
// that is not "#RRGGBB", gives the slot's default; a buzzer key is trimmed.
void ReadGameSettings(CProcessSupport& store, GameSettings* settings);
// Writes every key; false when any of them did not reach the file.
bool WriteGameSettings(CProcessSupport& store, const GameSettings& settings);

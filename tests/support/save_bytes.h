// Saved games as text, field by field, for the tests' fixtures and the fuzz
// seeds: each field is written as given, so a test can make a save that is
// damaged, out of range or of another version.
#pragma once

#include <string>
#include <vector>

struct SaveSeed {
  std::string version = "1";
  std::string list = "/quiz/abend.zvl";
  std::string picture = "0";
  std::string grid = "2x2";
  std::string flags = "000000000";
  std::string savedAt = "1797432000";
  std::string finished = "0";
  // "<picture> <team> <points> <seconds> <file>" each.
  std::vector<std::string> awards;
};

inline std::string SaveText(const SaveSeed& s) {
  std::string text = "zorvik3-spielstand " + s.version + "\nliste=" + s.list + "\nbild=" + s.picture +
                     "\nraster=" + s.grid + "\naufgedeckt=" + s.flags + "\ngespeichert=" + s.savedAt +
                     "\nbeendet=" + s.finished + "\nvergaben=" + std::to_string(s.awards.size()) + "\n";
  for (const std::string& award : s.awards) text += "vergabe=" + award + "\n";
  return text + "ende\n";
}

/*
 * Brings key texts to one spelling, so that the rest of the program can compare keys as plain
 * strings. NormalizeKey splits the modifiers from the last part and has KeyName recognise that
 * part. SplitKeyList only cuts a list apart; its pieces still need NormalizeKey when they come
 * from a user. MenuKeyLabel and WithoutShift expect a key already in that spelling.
 */
#include "commands/key_names.h"

#include <cctype>

#include "base/ascii.h"
#include "texts/text_catalogue.h"

namespace {

// The names Qt gives keys that type no character, in its spelling.
const char* const kNamedKeys[] = {
    "Esc",    "Tab",     "Backtab",  "Backspace", "Return", "Enter",    "Ins",        "Del",  "Pause",
    "Print",  "SysReq",  "Home",     "End",       "Left",   "Up",       "Right",      "Down", "PgUp",
    "PgDown", "CapsLock", "NumLock", "ScrollLock", "Menu",  "Help",     "Space",
};

// Other spellings people write, and the one Qt uses.
struct Alias {
  const char* given;
  const char* key;
};
const Alias kAliases[] = {
    {"Escape", "Esc"}, {"PageUp", "PgUp"}, {"PageDown", "PgDown"}, {"Delete", "Del"}, {"Insert", "Ins"},
};

// The order here is the order in the finished spelling, and the index is also that of `used` in
// NormalizeKey, whose size and loops are fixed at four.
const char* const kModifiers[] = {"Ctrl", "Alt", "Shift", "Meta"};

bool Same(const std::string& a, const char* b) {
  return EqualsIgnoringAsciiCase(a, b);
}

// One UTF-8 character (a non-ASCII letter such as "Ä" is a key of its own).
bool OneCharacter(const std::string& s) {
  if (s.empty()) return false;
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  // Printable ASCII without the blank, which is written "Space".
  if (lead < 0x80) return s.size() == 1 && lead > 0x20 && lead < 0x7F;
  // The lead byte tells the length: "Ä" is 0xC3 0x84, so 2. A stray continuation byte gives 0,
  // which matches no text that gets this far.
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != s.size()) return false;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return false;
  return true;
}

bool KeyName(const std::string& given, std::string* key) {
  for (const char* name : kNamedKeys)
    if (Same(given, name)) return *key = name, true;
  for (const Alias& alias : kAliases)
    if (Same(given, alias.given)) return *key = alias.key, true;
  // "F" alone is a letter and falls through to the single-character case. Two or three bytes
  // starting with F can only be a function key here, so anything but digits after it fails at
  // once.
  if (given.size() >= 2 && given.size() <= 3 && (given[0] == 'F' || given[0] == 'f')) {
    int number = 0;
    for (size_t i = 1; i < given.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(given[i]))) return false;
      number = number * 10 + (given[i] - '0');
    }
    // "f12" gives 12 and becomes "F12"; "F05" and "F36" are refused.
    if (given[1] == '0' || number < 1 || number > 35) return false;
    *key = "F" + std::to_string(number);
    return true;
  }
  // Only a one-byte key is upper-cased below; a longer character is kept as given.
  if (!OneCharacter(given)) return false;
  *key = given.size() == 1 ? std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(given[0]))))
                           : given;
  return true;
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

}  // namespace

// `key` is written only on success.
bool NormalizeKey(const std::string& text, std::string* key) {
  const std::string given = Trimmed(text);
  if (given.empty()) return false;
  // The last part is the key; a "+" at the end after another is the plus key.
  std::string modifiers, last;
  if (given == "+") {
    last = given;
  } else if (given.size() >= 2 && given.compare(given.size() - 2, 2, "++") == 0) {
    // "Ctrl++" leaves "Ctrl+" as the modifiers; only the final plus is cut off.
    last = "+";
    modifiers = given.substr(0, given.size() - 1);
  } else {
    const size_t plus = given.rfind('+');
    last = plus == std::string::npos ? given : given.substr(plus + 1);
    if (plus != std::string::npos) modifiers = given.substr(0, plus + 1);
  }
  bool used[4] = {false, false, false, false};
  // Modifiers, when there are any, end in "+", so find always succeeds and `start` moves past it.
  // A part that is unknown, empty or already used ("Ctrl+Ctrl+S") fails.
  for (size_t start = 0; start < modifiers.size();) {
    const size_t plus = modifiers.find('+', start);
    const std::string part = Trimmed(modifiers.substr(start, plus - start));
    bool known = false;
    for (int m = 0; m < 4; ++m)
      if (!used[m] && Same(part, kModifiers[m])) known = used[m] = true;
    if (!known) return false;
    start = plus + 1;
  }
  std::string name;
  if (!KeyName(Trimmed(last), &name)) return false;
  std::string out;
  // Written in table order whatever order was given: "shift+ctrl+s" becomes "Ctrl+Shift+S".
  for (int m = 0; m < 4; ++m)
    if (used[m]) out += std::string(kModifiers[m]) + "+";
  *key = out + name;
  return true;
}

std::vector<std::string> SplitKeyList(const std::string& text) {
  std::vector<std::string> keys;
  std::string current;
  for (char c : text) {
    const std::string sofar = Trimmed(current);
    // A comma separates only when a key stands before it that does not end in "+"; otherwise it
    // belongs to the key. "A,,,B" gives "A", "," and "B".
    if (c == ',' && !sofar.empty() && sofar.back() != '+') {
      keys.push_back(sofar);
      current.clear();
      continue;
    }
    current += c;
  }
  // The last key has no comma after it. Blank text adds nothing, so a trailing comma after a key
  // is harmless.
  if (!Trimmed(current).empty()) keys.push_back(Trimmed(current));
  return keys;
}

std::string MenuKeyLabel(const std::string& key) {
  if (key == "Esc") return "ESC";
  if (key == "Space") return "SPACE";
  if (key == "Backspace") return Tr("cmd.key.backspace");
  return key;
}

std::string WithoutShift(const std::string& key) {
  const std::string shift = "Shift+";
  // Relies on the normalized order: in "Ctrl+Shift+K" the Shift does not come first, so the result
  // is empty.
  if (key.compare(0, shift.size(), shift) != 0) return std::string();
  return key.substr(shift.size());
}

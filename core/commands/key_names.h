// Keys as text, the way a Qt key sequence writes them ("Space", "PgDown",
// "Ctrl+S", "F5", "B"), without Qt: one spelling per key, so that a key
// from Zorvik.cfg, from the table and from a key press compare equal.
#pragma once

#include <string>
#include <vector>

// The one spelling of `text`: modifiers first in the order Ctrl, Alt, Shift,
// Meta, names in Qt's case ("esc" -> "Esc", "ctrl+s" -> "Ctrl+S"), a letter
// upper-case. False for text that names no key.
bool NormalizeKey(const std::string& text, std::string* key);
// "A,B , Ctrl+," -> "A", "B", "Ctrl+,": blanks around a key dropped, a ","
// right after "+" (or alone) is the comma key.
std::vector<std::string> SplitKeyList(const std::string& text);
// A key as the menus label it after a tab ("Esc" -> "ESC", "Space" -> "SPACE",
// "Backspace" -> "Rücktaste" in the language in force).
std::string MenuKeyLabel(const std::string& key);
// The key without Shift when Shift is its only modifier, else empty.
std::string WithoutShift(const std::string& key);

// Letter case of ASCII only, as file names, extensions, settings keys and
// list headers compare here: bytes beyond ASCII are never folded, whatever
// the locale.
#pragma once

#include <cstring>
#include <string>

inline char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLower(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}

inline bool EqualsIgnoringAsciiCase(const char* a, size_t aLength, const char* b, size_t bLength) {
  if (aLength != bLength) return false;
  for (size_t i = 0; i < aLength; ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

inline bool EqualsIgnoringAsciiCase(const std::string& a, const char* b) {
  return EqualsIgnoringAsciiCase(a.data(), a.size(), b, std::strlen(b));
}

inline bool EndsWithIgnoringCase(const std::string& text, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return text.size() >= n && EqualsIgnoringAsciiCase(text.data() + text.size() - n, n, suffix, n);
}

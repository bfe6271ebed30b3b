// A text named by its id and worded each time it is used, in the language in
// force then. Unlike a looked-up string it may stand in a constant at
// namespace scope: the language is chosen only once main() runs.
#pragma once

#include <string>

#include "texts/text_catalogue.h"

struct TextRef {
  const char* id;
  const std::string& Text() const { return Tr(id); }
  // So it goes wherever a std::string is taken.
  operator const std::string&() const { return Tr(id); }
};

inline std::string operator+(const std::string& a, const TextRef& b) {
  return a + b.Text();
}
inline std::string operator+(const TextRef& a, const std::string& b) {
  return a.Text() + b;
}
inline bool operator==(const std::string& a, const TextRef& b) {
  return a == b.Text();
}
inline bool operator==(const TextRef& a, const std::string& b) {
  return a.Text() == b;
}
inline bool operator!=(const std::string& a, const TextRef& b) {
  return a != b.Text();
}
inline bool operator!=(const TextRef& a, const std::string& b) {
  return a.Text() != b;
}

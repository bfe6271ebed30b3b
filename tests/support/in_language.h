// Puts a language in force for one test and German back afterwards, also
// when the test leaves early.
#pragma once

#include <string>

#include "texts/text_catalogue.h"

class InLanguage {
 public:
  explicit InLanguage(const std::string& code) { UseLanguage(code); }
  ~InLanguage() { UseLanguage("de"); }
  InLanguage(const InLanguage&) = delete;
  InLanguage& operator=(const InLanguage&) = delete;
};

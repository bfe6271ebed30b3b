// The one way the core asks the person at the program a question: yes or
// no, and the answer comes back as a value.
#pragma once

#include <string>

class IAsk {
 public:
  virtual ~IAsk() = default;
  // True for yes.
  virtual bool AskYesNo(const std::string& question) = 0;
};

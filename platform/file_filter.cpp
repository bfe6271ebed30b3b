#include "platform/file_filter.h"

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::vector<std::string> TranslateFileFilter(const std::string& filter) {
  std::vector<std::string> fields = Split(filter, '|');
  std::vector<std::string> result;
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    const std::string& description = fields[i];
    if (description.empty()) break;  // the closing "||"
    std::string patterns;
    for (const std::string& p : Split(fields[i + 1], ';')) {
      // On Windows "*.*" is every file, one without an extension too; Qt's
      // wildcard wants a dot there, so it becomes "*".
      patterns += (patterns.empty() ? "" : " ") + (p == "*.*" ? std::string("*") : p);
    }
    // Qt reads the patterns from the last parentheses of the name.
    result.push_back(description + " (" + patterns + ")");
  }
  return result;
}

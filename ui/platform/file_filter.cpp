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

// The patterns a description already names in its closing parentheses, as
// "(*.jpg;*.jpeg)" or "(*.jpg *.jpeg)"; `open` gets where they start.
bool NamesPatterns(const std::string& description, const std::vector<std::string>& patterns, size_t* open) {
  if (description.empty() || description.back() != ')') return false;
  *open = description.rfind('(');
  if (*open == std::string::npos) return false;
  std::vector<std::string> named;
  std::string part;
  for (size_t i = *open + 1; i < description.size(); ++i) {
    const char c = description[i];
    if (c != ';' && c != ' ' && c != ')') {
      part += c;
    } else if (!part.empty()) {
      named.push_back(part);
      part.clear();
    }
  }
  return named == patterns;
}

}  // namespace

std::vector<std::string> TranslateFileFilter(const std::string& filter) {
  std::vector<std::string> fields = Split(filter, '|');
  std::vector<std::string> result;
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    const std::string& description = fields[i];
    if (description.empty()) break;  // the closing "||"
    std::vector<std::string> patterns;
    std::string joined;
    for (const std::string& p : Split(fields[i + 1], ';')) {
      // On Windows "*.*" is every file, one without an extension too; Qt's
      // wildcard wants a dot there, so it becomes "*".
      patterns.push_back(p == "*.*" ? std::string("*") : p);
      joined += (joined.empty() ? "" : " ") + patterns.back();
    }
    // Qt reads the patterns from the last parentheses of the name: a name
    // that shows the same ones there gets them in Qt's form, blank-separated,
    // instead of a second pair.
    size_t open = 0;
    if (NamesPatterns(description, patterns, &open))
      result.push_back(description.substr(0, open) + "(" + joined + ")");
    else
      result.push_back(description + " (" + joined + ")");
  }
  return result;
}

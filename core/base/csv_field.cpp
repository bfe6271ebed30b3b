/*
 * Turns text into one field for a semicolon-separated file, quoting only where needed.
 */
#include "base/csv_field.h"

namespace {

bool StartsAsFormula(const std::string& text) {
  return !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string CsvTextField(const std::string& text) {
  // Tested first, since the apostrophe must go inside the quotes: =A1 becomes "'=A1".
  if (StartsAsFormula(text)) return Quoted("'" + text);
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  return Quoted(text);
}

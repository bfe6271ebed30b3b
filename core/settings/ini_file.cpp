#include "settings/ini_file.h"

#include "base/ascii.h"

#include "base/atomic_file.h"
#include "base/file_bytes.h"

namespace {

// Editors on Windows may put a UTF-8 byte-order mark first; the lines start
// after it.
size_t TextStart(const std::string& text) {
  return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool EqualsNoCase(const std::string& text, size_t begin, size_t end, const std::string& name) {
  return EqualsIgnoringAsciiCase(text.data() + begin, end - begin, name.data(), name.size());
}

// One line of the file: [begin, end) is its text, [end, next) its line end.
struct Line {
  size_t begin = 0, end = 0, next = 0;
};

Line LineAt(const std::string& text, size_t pos) {
  Line line;
  line.begin = pos;
  const size_t lf = text.find('\n', pos);
  if (lf == std::string::npos) {
    line.end = line.next = text.size();
  } else {
    line.end = (lf > pos && text[lf - 1] == '\r') ? lf - 1 : lf;
    line.next = lf + 1;
  }
  return line;
}

bool IsBlankLine(const std::string& text, const Line& line) {
  for (size_t i = line.begin; i < line.end; ++i) {
    if (!IsBlank(text[i])) return false;
  }
  return true;
}

enum class LineKind { Other, Section, Key };

// What a line says: a section header "[name]" (up to its last "]") or a key
// "name=value"; names and values without surrounding blanks.
struct ParsedLine {
  LineKind kind = LineKind::Other;
  size_t nameBegin = 0, nameEnd = 0, valueBegin = 0, valueEnd = 0;
};

ParsedLine ParseLine(const std::string& text, const Line& line) {
  ParsedLine parsed;
  size_t b = line.begin, e = line.end;
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  if (b < e && text[b] == '[') {
    for (size_t close = e; close > b + 1; --close) {
      if (text[close - 1] != ']') continue;
      parsed = {LineKind::Section, b + 1, close - 1, 0, 0};
      return parsed;
    }
  }
  for (size_t eq = b; eq < e; ++eq) {
    if (text[eq] != '=') continue;
    size_t nameEnd = eq, valueBegin = eq + 1;
    while (nameEnd > b && IsBlank(text[nameEnd - 1])) --nameEnd;
    while (valueBegin < e && IsBlank(text[valueBegin])) ++valueBegin;
    parsed = {LineKind::Key, b, nameEnd, valueBegin, e};
    return parsed;
  }
  return parsed;
}

// Where a key is, or where it would go: only the first section of the name
// is searched, as the Windows routines do.
struct IniLocation {
  bool sectionFound = false;
  Line lastSectionLine;  // last non-blank line of the section, its header at least
  bool keyFound = false;
  Line keyLine;
  ParsedLine key;
};

IniLocation Locate(const std::string& text, const std::string& section, const std::string& key) {
  IniLocation where;
  for (size_t pos = TextStart(text); pos < text.size();) {
    const Line line = LineAt(text, pos);
    pos = line.next;
    const ParsedLine parsed = ParseLine(text, line);
    if (parsed.kind == LineKind::Section) {
      if (where.sectionFound) break;
      if (!EqualsNoCase(text, parsed.nameBegin, parsed.nameEnd, section)) continue;
      where.sectionFound = true;
      where.lastSectionLine = line;
      continue;
    }
    if (!where.sectionFound) continue;
    if (!IsBlankLine(text, line)) where.lastSectionLine = line;
    if (parsed.kind == LineKind::Key && EqualsNoCase(text, parsed.nameBegin, parsed.nameEnd, key)) {
      where.keyFound = true;
      where.keyLine = line;
      where.key = parsed;
      break;
    }
  }
  return where;
}

// New lines follow the file's own line ends; a file without any gets CR LF.
std::string LineEndOf(const std::string& text) {
  const size_t lf = text.find('\n');
  if (lf == std::string::npos) return "\r\n";
  return (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

bool HasLineEnd(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos;
}

std::string WithValue(std::string text, const std::string& section, const std::string& key, const std::string& value) {
  const std::string eol = LineEndOf(text);
  const IniLocation where = Locate(text, section, key);
  if (where.keyFound) {
    return text.replace(where.key.valueBegin, where.keyLine.end - where.key.valueBegin, value);
  }
  const std::string keyLine = key + "=" + value + eol;
  if (where.sectionFound) {
    const Line& last = where.lastSectionLine;
    const bool lastHasEnd = last.next > last.end;
    return text.insert(last.next, lastHasEnd ? keyLine : eol + keyLine);
  }
  if (text.size() > TextStart(text) && text.back() != '\n') text += eol;
  return text + "[" + section + "]" + eol + keyLine;
}

// One pair of matching quotes around a value is dropped, as Windows does.
std::string Unquoted(const std::string& text, size_t begin, size_t end) {
  const bool quoted = end - begin >= 2 && (text[begin] == '"' || text[begin] == '\'') && text[end - 1] == text[begin];
  return quoted ? text.substr(begin + 1, end - begin - 2) : text.substr(begin, end - begin);
}

}  // namespace

std::optional<std::string> IniReadValue(const std::string& file, const std::string& section, const std::string& key) {
  std::string text;
  if (ReadWholeFile(file, &text) != FileReadStatus::Ok) return std::nullopt;
  const IniLocation where = Locate(text, section, key);
  if (!where.keyFound) return std::nullopt;
  return Unquoted(text, where.key.valueBegin, where.key.valueEnd);
}

std::vector<std::pair<std::string, std::string>> IniReadSection(const std::string& file, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string text;
  if (ReadWholeFile(file, &text) != FileReadStatus::Ok) return pairs;
  bool inSection = false;
  for (size_t pos = TextStart(text); pos < text.size();) {
    const Line line = LineAt(text, pos);
    pos = line.next;
    const ParsedLine parsed = ParseLine(text, line);
    if (parsed.kind == LineKind::Section) {
      // Only the first section of the name counts, as for a single value.
      if (inSection) break;
      inSection = EqualsNoCase(text, parsed.nameBegin, parsed.nameEnd, section);
    } else if (inSection && parsed.kind == LineKind::Key) {
      pairs.emplace_back(text.substr(parsed.nameBegin, parsed.nameEnd - parsed.nameBegin),
                         Unquoted(text, parsed.valueBegin, parsed.valueEnd));
    }
  }
  return pairs;
}

bool IniWriteValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
  if (file.empty() || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value)) return false;
  std::string text;
  const FileReadStatus status = ReadWholeFile(file, &text);
  if (status == FileReadStatus::Unreadable) return false;
  return ReplaceFileAtomically(file, WithValue(std::move(text), section, key, value));
}

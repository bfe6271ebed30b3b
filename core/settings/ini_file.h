// Settings files in the Windows profile (INI) format: "[section]" lines and
// "key=value" lines. Names are compared without regard to ASCII case, values
// are trimmed of surrounding blanks, bytes are kept as they are. A UTF-8
// byte-order mark at the start of the file is skipped and kept. A write
// changes only the one value (or adds the key or section) and replaces the
// file (see atomic_file.h); on failure the old file stays byte for byte.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The value of `key` in the first section named `section`, or nullopt when the
// file, the section or the key is missing (or the file cannot be read). A key
// present with an empty value gives the empty string. One pair of matching
// quotes (' or ") around the trimmed value is removed.
std::optional<std::string> IniReadValue(const std::string& file, const std::string& section, const std::string& key);

// Every "key=value" line of the first section named `section`, in file
// order, values as IniReadValue gives them; empty when the file or the
// section is missing.
std::vector<std::pair<std::string, std::string>> IniReadSection(const std::string& file, const std::string& section);

// Sets `key` in `section` to `value`. A missing file is created (CR LF line
// ends), a missing section is appended at the end of the file and a missing
// key at the end of its section; an existing value, quotes included, is
// replaced in place and every other byte keeps its place, line ends included.
// A line end inside a name or the value is refused, as it would break the
// file's lines.
bool IniWriteValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);

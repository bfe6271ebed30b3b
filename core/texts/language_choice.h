// Which language the program speaks: the setting [SPRACHE] sprache (auto,
// de, en or another catalogue's code) and, for auto, the environment.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// `setting` names a language of `available`: that one. Otherwise (auto, empty
// or unknown) the first language named by LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES or LANG, the first of them set and not empty: German
// when it is German, C or POSIX, or when none is set; the language itself
// when it is in `available`; English otherwise.
std::string ChooseLanguage(const std::string& setting, const EnvironmentLookup& env,
                           const std::vector<std::string>& available);

// The codes of the built-in catalogues.
std::vector<std::string> AvailableLanguages();

/*
 * Picks the code of the language to speak, from the setting first and the environment second. A
 * code other than "de" or "en" is returned only if it is in the given list; those two can be
 * returned unchecked.
 */
#include "texts/language_choice.h"

#include <algorithm>

#include "texts/text_catalogue.h"

namespace {

bool Has(const std::vector<std::string>& available, const std::string& code) {
  return std::find(available.begin(), available.end(), code) != available.end();
}

// "de_AT.UTF-8@euro" → "de"; "C.UTF-8" → "c".
std::string LanguageOf(std::string value) {
  value = value.substr(0, value.find(':'));
  value = value.substr(0, value.find_first_of("_.@"));
  for (char& c : value)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return value;
}

}  // namespace

std::string ChooseLanguage(const std::string& setting, const EnvironmentLookup& env,
                           const std::vector<std::string>& available) {
  if (setting != "auto" && Has(available, setting)) return setting;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (!value || !*value) continue;
    const std::string language = LanguageOf(value);
    // A value starting with a colon is cut to nothing and gives German.
    if (language == "de" || language == "c" || language == "posix" || language.empty()) return "de";
    // The first variable set decides: LANGUAGE=fr without French gives "en", whatever LANG says.
    return Has(available, language) ? language : "en";
  }
  return "de";
}

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> codes;
  for (const TextCatalogue& c : BuiltInCatalogues()) codes.push_back(c.code);
  return codes;
}

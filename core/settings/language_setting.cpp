/*
 * Passes the stored language value, the environment and the available catalogues to one choice,
 * then puts the resulting code in force.
 */
#include "settings/language_setting.h"

#include <cstdlib>

#include "settings/process_support.h"
#include "texts/language_choice.h"
#include "texts/text_catalogue.h"

std::string ReadLanguageSetting(CProcessSupport* store) {
  // Room for 31 characters and the closing zero; a longer value arrives cut.
  char value[32] = "";
  store->ReadString("SPRACHE", "sprache", value, sizeof value, "auto");
  return value;
}

bool WriteLanguageSetting(CProcessSupport* store, const std::string& value) {
  return store->WriteString("SPRACHE", "sprache", value.c_str()) == PS_OK;
}

std::string ApplyLanguageSetting(CProcessSupport* store) {
  const std::string code =
      ChooseLanguage(ReadLanguageSetting(store), [](const char* name) { return std::getenv(name); }, AvailableLanguages());
  UseLanguage(code);
  return code;
}

// The warning when settings could not be written to Zorvik.cfg: they still
// hold for this run, but will be gone at the next start.
#pragma once

#include <string>

#include "texts/text_catalogue.h"

// `iniFile` is the settings file's path (UTF-8 text of the box).
inline std::string SettingsNotSavedMessage(const std::string& iniFile) {
  return Tr("settings.not_saved", {iniFile});
}

// [SPRACHE] sprache in Zorvik.cfg: auto (the default), de, en or the code of
// another built-in catalogue.
#pragma once

#include <string>

class CProcessSupport;

std::string ReadLanguageSetting(CProcessSupport* store);
// False when the file could not be written.
bool WriteLanguageSetting(CProcessSupport* store, const std::string& value);
// Chooses the language by the setting and the environment and puts it in
// force; returns its code.
std::string ApplyLanguageSetting(CProcessSupport* store);

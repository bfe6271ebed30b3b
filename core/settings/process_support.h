// The settings store: reads and writes the run settings in the INI file
// beside the program. Every call goes to the file itself, so a change made by
// hand counts at the next read. Operations return PS_OK or a negative code.
#pragma once

#include "settings/diagnostic_sink.h"

#include <string>

constexpr int PS_OK = 0;
constexpr int PS_NO_INI_FILE = -3;   // the store was built without a file name
constexpr int PS_WRITE_FAILED = -6;  // the file could not be written

class CProcessSupport {
 public:
  // `fileName` is a name in the settings folder (see program_paths.h). A null
  // name leaves the store without a file. `log` is not owned and may be null.
  CProcessSupport(IDiagnosticSink* log, const char* fileName);
  virtual ~CProcessSupport();

  // Fills `buffer` with the value, or with `defaultText` when the file, the
  // section or the key is missing, cut to bufferSize - 1 characters.
  int ReadString(const char* section, const char* key, char* buffer, int bufferSize, const char* defaultText);
  // Reads the key as text (default formatted with "%d") and converts it by
  // atoi's rules, saturating beyond the int range. On error *value is kept.
  int ReadInt(const char* section, const char* key, int* value, int defaultValue);
  // Creates the file, section and key as needed; replaces the value in place.
  int WriteString(const char* section, const char* key, const char* text);
  int WriteInt(const char* section, const char* key, int value);

  IDiagnosticSink* m_pLog;
  std::string m_szIniFile;

 private:
  int NoIniFile();
};

// The program's one store, for "Zorvik.cfg" in the settings folder.
extern CProcessSupport theProcessSupport;

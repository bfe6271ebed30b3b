/*
 * Moves single settings between the caller's C strings or ints and the INI file. The integer calls
 * go through decimal text and the string calls, so the path check and the file access sit in
 * ReadString and WriteString alone. The path is settled once, in the constructor; the sink hears
 * only of a store that has no path.
 */
#include "settings/process_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "base/decimal_int.h"
#include "settings/ini_file.h"
#include "base/make_folder.h"
#include "settings/program_paths.h"

namespace {

constexpr int kNumberTextSize = 200;

}  // namespace

CProcessSupport theProcessSupport(nullptr, "Zorvik.cfg");

CProcessSupport::CProcessSupport(IDiagnosticSink* log, const char* fileName) : m_pLog(log) {
  // The path also stays empty when no settings folder can be resolved; reads and writes then
  // return PS_NO_INI_FILE.
  if (fileName != nullptr) m_szIniFile = MakeConfigPath(fileName);
}

CProcessSupport::~CProcessSupport() = default;

int CProcessSupport::NoIniFile() {
  if (m_pLog != nullptr) m_pLog->Report(DiagnosticLevel::Error, "CProcessSupport: PS_NO_INI_FILE");
  return PS_NO_INI_FILE;
}

int CProcessSupport::ReadString(const char* section, const char* key, char* buffer, int bufferSize,
                                const char* defaultText) {
  if (m_szIniFile.empty()) return NoIniFile();
  std::string text = defaultText != nullptr ? defaultText : "";
  if (section != nullptr && key != nullptr) {
    // A key stored with an empty value replaces the default too. A missing key still ends in
    // PS_OK, so only the default text can tell a caller that nothing was stored.
    if (std::optional<std::string> value = IniReadValue(m_szIniFile, section, key)) text = std::move(*value);
  }
  if (buffer == nullptr || bufferSize <= 0) return PS_OK;
  // One byte is kept for the terminator: "12345" with bufferSize 4 gives "123".
  const size_t length = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return PS_OK;
}

int CProcessSupport::ReadInt(const char* section, const char* key, int* value, int defaultValue) {
  char defaultText[kNumberTextSize];
  char text[kNumberTextSize];
  // The default travels as text, so it takes the same conversion as a stored number.
  std::snprintf(defaultText, sizeof defaultText, "%d", defaultValue);
  const int result = ReadString(section, key, text, sizeof text, defaultText);
  if (result != PS_OK) return result;
  if (value != nullptr) *value = DecimalIntOrZero(text);
  return PS_OK;
}

int CProcessSupport::WriteString(const char* section, const char* key, const char* text) {
  if (m_szIniFile.empty()) return NoIniFile();
  if (section == nullptr || key == nullptr || text == nullptr) return PS_WRITE_FAILED;
  // The settings folder of an installed program is made at the first write.
  const size_t slash = m_szIniFile.rfind('/');
  // The outcome is not looked at here; the write below decides what is returned. A file directly
  // under "/" needs no folder.
  if (slash != std::string::npos && slash > 0) MakeFolderTree(m_szIniFile.substr(0, slash));
  return IniWriteValue(m_szIniFile, section, key, text) ? PS_OK : PS_WRITE_FAILED;
}

int CProcessSupport::WriteInt(const char* section, const char* key, int value) {
  char text[kNumberTextSize];
  std::snprintf(text, sizeof text, "%d", value);
  return WriteString(section, key, text);
}

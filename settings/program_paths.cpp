#include "settings/program_paths.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Function-local so that it is ready for the settings store's static constructor.
std::string& ProgramDirOverride() {
  static std::string dir;
  return dir;
}

std::string ExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(n));
    if (buffer.size() >= (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

constexpr size_t kFormatBufferSize = 500;

}  // namespace

std::string GetProgramDir() {
  if (!ProgramDirOverride().empty()) return ProgramDirOverride();
  const std::string exe = ExecutablePath();
  const size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  return exe.substr(0, slash);
}

std::string JoinProgramPath(const std::string& dir, const std::string& name) {
  // Only the name is converted: on Linux a "\" in the directory is a real character.
  std::string converted = name;
  for (char& c : converted) {
    if (c == '\\') c = '/';
  }
  if (!name.empty() && name[0] == '/') return converted;
  if (dir.empty()) return converted;
  return dir + "/" + converted;
}

std::string MakeProgramPath(const char* format, ...) {
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // A cut name would point at some other file; refuse it instead.
  if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return std::string();
  return JoinProgramPath(GetProgramDir(), std::string(buffer, static_cast<size_t>(n)));
}

void SetProgramDirForTesting(const std::string& dir) {
  ProgramDirOverride() = dir;
}

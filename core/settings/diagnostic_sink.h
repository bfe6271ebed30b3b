// Optional receiver of diagnostic reports. The program attaches none; the
// interface lets tests and tools watch what the settings store reports.
#pragma once

#include <string>

enum class DiagnosticLevel { Info, Warning, Error };

class IDiagnosticSink {
 public:
  virtual ~IDiagnosticSink() = default;
  virtual void Report(DiagnosticLevel level, const std::string& text) = 0;
};

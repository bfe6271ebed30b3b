// A fresh directory under /tmp for one test, removed with everything in it
// when the test ends (made writable first, as some tests make it read-only).
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

class TestDir {
 public:
  TestDir() {
    char pattern[] = "/tmp/zorvik-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_path = made ? made : "";
  }
  ~TestDir() {
    if (m_path.empty()) return;
    chmod(m_path.c_str(), 0700);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  bool ok() const { return !m_path.empty(); }
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

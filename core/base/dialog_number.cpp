#include "base/dialog_number.h"


namespace {

constexpr size_t kFieldChars = 31;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// White space of the C locale, as strtoul skips it.
bool IsSpace(char c) {
  return IsBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// strtoul with a 32-bit unsigned long: returns the value and the position
// after the number, or 0 and `start` when no digit follows space and sign.
uint32_t ScanUnsignedLong(const std::string& s, size_t start, size_t* end) {
  size_t i = start;
  while (i < s.size() && IsSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i >= s.size() || !IsDigit(s[i])) {
    *end = start;
    return 0;
  }
  uint64_t v = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    if (v <= UINT32_MAX) v = v * 10 + static_cast<uint64_t>(s[i] - '0');
  }
  *end = i;
  if (v > UINT32_MAX) return UINT32_MAX;
  // strtoul negates an unsigned value: "-5" after white space wraps around.
  return negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(v)) : static_cast<uint32_t>(v);
}

}  // namespace

bool ReadDialogUnsigned(const std::string& text, uint32_t* value) {
  const std::string s = text.substr(0, kFieldChars);
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  const char first = i < s.size() ? s[i] : '\0';
  if (first == '-') return false;
  size_t end = i;
  const uint32_t v = ScanUnsignedLong(s, i, &end);
  if (v == 0 && first != '0') return false;
  while (end < s.size() && IsBlank(s[end])) ++end;
  if (end != s.size()) return false;
  *value = v;
  return true;
}

DialogNumberStatus CheckDialogUnsigned(const std::string& text, uint32_t lo, uint32_t hi, uint32_t* value) {
  uint32_t v = 0;
  if (!ReadDialogUnsigned(text, &v)) return DialogNumberStatus::NotANumber;
  if (v < lo || v > hi) return DialogNumberStatus::OutOfRange;
  *value = v;
  return DialogNumberStatus::Ok;
}

/*
 * Scans with a local index and a 64-bit magnitude, and stores position and value only once a
 * number has been read. DecimalIntOrZero runs the same scan from the start of the text.
 */
#include "base/decimal_int.h"

#include <climits>

namespace {

// The white space of the C locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool ScanDecimalInt(const std::string& text, size_t* pos, int* value) {
  size_t i = *pos;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !IsDigit(text[i])) return false;
  // Accumulate the magnitude, stopping growth just past the int range.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    // Digits past the limit are still consumed, so *pos ends behind the whole number.
    // "99999999999" stops growing at 9999999999 and is then cut to 2147483647.
    if (magnitude <= limit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (magnitude > limit) magnitude = limit;
  *value = static_cast<int>(negative ? -magnitude : magnitude);
  *pos = i;
  return true;
}

int DecimalIntOrZero(const std::string& text) {
  size_t pos = 0;
  int value = 0;
  return ScanDecimalInt(text, &pos, &value) ? value : 0;
}

/*
 * Draws the secrets as hex text and compares them.
 */
#include "remote/remote_token.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

std::string NewToken() {
  uint8_t bytes[kTokenLength / 2];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    // A signal broke the call off before it gave bytes; it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (uint8_t b : bytes) {
    // High half first: byte 0xA7 becomes "a7".
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

bool SameToken(const std::string& given, const std::string& expected) {
  // An empty expected token matches nothing, not even an empty given one.
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned diff = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    diff |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(expected[i]);
  return diff == 0;
}

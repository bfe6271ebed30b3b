// The secrets in the phones' addresses: 128 bits from the system's random
// source, written as 32 hex digits, compared in constant time.
#pragma once

#include <string>

constexpr size_t kTokenLength = 32;

// Empty when the system gave no random bytes (then nothing may be served).
std::string NewToken();
// Time depends only on the lengths, never on where the two differ.
bool SameToken(const std::string& given, const std::string& expected);

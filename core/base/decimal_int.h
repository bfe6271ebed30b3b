// Decimal integers read the way atoi and sscanf's "%d" read them: optional
// white space, an optional sign, then digits. Values beyond 32 bits saturate
// at INT_MIN or INT_MAX instead of wrapping.
#pragma once

#include <cstddef>
#include <string>

// Reads one integer starting at *pos. On success stores it in *value, moves
// *pos behind the last digit and returns true; returns false, touching
// nothing, when no digit follows the white space and sign.
bool ScanDecimalInt(const std::string& text, size_t* pos, int* value);

// atoi's rules: text without leading digits gives 0.
int DecimalIntOrZero(const std::string& text);

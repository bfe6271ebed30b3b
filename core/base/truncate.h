// A double truncated toward zero into an int, the two ways the program needs:
// saturating (sizes worked out from picture proportions) and checked (a
// stored region mapped onto another fit, where a value that does not fit
// makes the region unusable).
#pragma once

#include <climits>

// Saturates at the int range instead of overflowing; NaN (0 / 0 from an
// image without pixels) gives 0.
inline int TruncSaturated(double v) {
  if (v != v) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// False, leaving *out alone, when the value (or NaN) does not fit an int.
inline bool TruncChecked(double v, int* out) {
  if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return false;
  *out = static_cast<int>(v);
  return true;
}

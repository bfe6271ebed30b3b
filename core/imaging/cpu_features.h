// What the processor offers beyond the baseline the program is built for, so
// that the pixel loops can pick a wider path at run time.
#pragma once

inline bool Avx2Available() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
#else
  return false;
#endif
}

// Token buckets by key (an address, a phone): `burst` at once, then `perSecond`.
// The number of keys kept is bounded; the stalest goes first.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class RateLimiter {
 public:
  RateLimiter(int burst, int perSecond, size_t maxKeys = 1024);
  // True when `key` may act at `nowMs`; takes one token then.
  bool Allow(const std::string& key, int64_t nowMs);
  void Clear() { m_buckets.clear(); }

 private:
  struct Bucket {
    double tokens;
    int64_t lastMs;
  };
  int m_burst;
  int m_perSecond;
  size_t m_maxKeys;
  std::map<std::string, Bucket> m_buckets;
};

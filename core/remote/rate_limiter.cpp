/*
 * Keeps one bucket per key and refills it from the time passed since its last call, so no timer is
 * needed.
 */
#include "remote/rate_limiter.h"

#include <algorithm>

RateLimiter::RateLimiter(int burst, int perSecond, size_t maxKeys)
    : m_burst(burst), m_perSecond(perSecond), m_maxKeys(maxKeys) {}

bool RateLimiter::Allow(const std::string& key, int64_t nowMs) {
  auto it = m_buckets.find(key);
  if (it == m_buckets.end()) {
    if (m_buckets.size() >= m_maxKeys) {
      // A key dropped here comes back with a full burst.
      auto stalest = std::min_element(m_buckets.begin(), m_buckets.end(),
                                      [](const auto& a, const auto& b) { return a.second.lastMs < b.second.lastMs; });
      m_buckets.erase(stalest);
    }
    it = m_buckets.emplace(key, Bucket{static_cast<double>(m_burst), nowMs}).first;
  }
  Bucket& b = it->second;
  const int64_t passed = std::max<int64_t>(0, nowMs - b.lastMs);
  // With burst 3 and 2 per second, an empty bucket has 0.5 after 250 ms: refused, but kept towards
  // the next token.
  b.tokens = std::min<double>(m_burst, b.tokens + passed * m_perSecond / 1000.0);
  b.lastMs = nowMs;
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

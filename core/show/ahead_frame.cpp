/*
 * Runs one maker at a time on its own thread and holds the result in a future until Take collects
 * it by key or Drop discards it.
 */
#include "show/ahead_frame.h"

#include <utility>

void AheadFrame::Start(long long key, std::vector<uint8_t> buffer, Maker make) {
  Drop();
  m_key = key;
  m_job = std::async(std::launch::async, [buffer = std::move(buffer), make = std::move(make)]() mutable {
    Result r;
    r.frame = std::move(buffer);
    r.made = make(&r.frame);
    return r;
  });
}

bool AheadFrame::Take(long long key, std::vector<uint8_t>* frame) {
  if (!m_job.valid()) return false;
  if (m_key != key) {
    Drop();
    return false;
  }
  Result r = m_job.get();
  m_key = -1;
  if (!r.made) return false;
  frame->swap(r.frame);
  return true;
}

void AheadFrame::Drop() {
  // get() leaves the future invalid, so a second Drop does nothing.
  if (m_job.valid()) m_job.get();
  m_key = -1;
}

void AheadFrame::Wait() const {
  if (m_job.valid()) m_job.wait();
}

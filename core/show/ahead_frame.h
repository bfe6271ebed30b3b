// One frame made on a worker thread while the presenter looks at the current
// one, so that a step only copies a finished frame. At most one frame is
// being made; the maker owns everything it reads.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <vector>

class AheadFrame {
 public:
  // Fills the frame (sized by the maker); false when it could not.
  using Maker = std::function<bool(std::vector<uint8_t>* frame)>;

  AheadFrame() = default;
  ~AheadFrame() { Drop(); }
  AheadFrame(const AheadFrame&) = delete;
  AheadFrame& operator=(const AheadFrame&) = delete;

  // Starts making the frame known by `key` into `buffer` (reused when large
  // enough), after the frame being made is finished and dropped.
  void Start(long long key, std::vector<uint8_t> buffer, Maker make);
  // Swaps the frame of `key` into `frame`, waiting while it is made. False,
  // with nothing started any more, when none was started for `key` or it
  // could not be made.
  bool Take(long long key, std::vector<uint8_t>* frame);
  // Waits for the frame being made and forgets it.
  void Drop();
  // Waits until the frame being made is finished.
  void Wait() const;

 private:
  struct Result {
    bool made = false;
    std::vector<uint8_t> frame;
  };
  std::future<Result> m_job;
  long long m_key = -1;
};

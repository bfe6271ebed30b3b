/*
 * Lets a show run without a window: a repaint request draws at once, inside the call that made it.
 */
#include "bench/bench_host.h"

#include <chrono>

#include "show/show_core.h"

MsgResult BenchHost::MessageBox(const std::string&, MsgIcon, MsgButtons buttons) {
  ++m_boxes;
  return buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

void BenchHost::Repaint() {
  if (m_show) m_show->OnDraw();
}

// The steady clock never runs backwards, so differences between ticks cannot be negative.
uint64_t BenchHost::TickCount() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

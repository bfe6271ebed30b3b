// A show as the benchmarks drive it: the bench host, a client area of the
// given size, the given grid and the bench's cover template, and a fixed seed
// so every run uncovers the same tiles in the same order.
#pragma once

#include <string>

#include "bench/bench_host.h"
#include "show/show_core.h"
#include "show/tile_grid.h"

namespace bench {

class BenchShow {
 public:
  BenchShow(int width, int height, int tilesX, int tilesY);
  BenchShow(const BenchShow&) = delete;
  BenchShow& operator=(const BenchShow&) = delete;

  // Loads a one-picture list and leaves the picture prepared and fully
  // covered, as a fresh picture is before its first uncover. False when
  // anything went wrong (a message box came).
  bool StartWithPicture(const std::string& picture);
  // The grid back to how preparation left it, the whole composite built
  // anew and drawn.
  void CoverAgain();
  // Covered tiles in the drawn area.
  int CoveredTiles() const;

  ShowCore& Show() { return m_show; }
  int MessageBoxes() const { return m_host.MessageBoxes(); }

 private:
  BenchHost m_host;
  ShowCore m_show{&m_host, nullptr};
  TileGrid m_prepared;
};

}  // namespace bench

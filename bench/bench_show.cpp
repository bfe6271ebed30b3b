#include "bench/bench_show.h"

#include "bench/bench_files.h"
#include "show/random_generator.h"

namespace bench {

BenchShow::BenchShow(int width, int height, int tilesX, int tilesY) {
  ShowCore::ResetProcessStateForTesting();
  // No intro: the benchmarks never send a timer tick.
  ShowCore::s_introPending = false;
  SeedShowRandom(1);
  TemplateFile();
  m_show.m_settings.m_templateFile = kTemplateName;
  m_show.m_settings.m_tilesX = static_cast<uint32_t>(tilesX);
  m_show.m_settings.m_tilesY = static_cast<uint32_t>(tilesY);
  m_show.ResizeClient(width, height);
}

bool BenchShow::StartWithPicture(const std::string& picture) {
  if (!m_show.LoadPictureList(WriteList("one.zvl", {picture}))) return false;
  // The load already uncovered one tile; prepare again from a covered grid
  // to learn which tiles preparation uncovers.
  m_show.m_grid.CoverAll();
  m_show.m_prepared = false;
  m_show.OnDraw();
  m_prepared = m_show.m_grid;
  return m_show.m_prepared && MessageBoxes() == 0;
}

void BenchShow::CoverAgain() {
  m_show.m_grid = m_prepared;
  m_show.ComposeAll();
}

int BenchShow::CoveredTiles() const {
  int covered = 0;
  const int X = static_cast<int>(m_show.m_settings.m_tilesX), Y = static_cast<int>(m_show.m_settings.m_tilesY);
  for (int c = 0; c <= X; ++c)
    for (int r = 0; r <= Y; ++r) covered += m_show.m_grid.Covered(c, r) ? 1 : 0;
  return covered;
}

}  // namespace bench

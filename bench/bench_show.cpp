#include "bench/bench_show.h"

#include "bench/bench_files.h"
#include "show/random_generator.h"

namespace bench {

BenchShow::BenchShow(int width, int height, int tilesX, int tilesY) {
  // No intro: the benchmarks never send a timer tick.
  m_show.SkipIntro();
  SeedShowRandom(1);
  TemplateFile();
  RunSettings settings = m_show.Settings();
  settings.m_templateFile = kTemplateName;
  settings.m_tilesX = static_cast<uint32_t>(tilesX);
  settings.m_tilesY = static_cast<uint32_t>(tilesY);
  m_show.SetSettings(settings);
  m_show.ResizeClient(width, height);
}

bool BenchShow::StartWithPicture(const std::string& picture) {
  if (!m_show.LoadPictureList(WriteList("one.zvl", {picture}))) return false;
  // The load already uncovered one tile; prepare again from a covered grid
  // to learn which tiles preparation uncovers.
  m_show.SetGrid(TileGrid());
  m_show.SettingsChanged();
  m_show.OnDraw();
  m_prepared = m_show.Grid();
  return m_show.Prepared() && MessageBoxes() == 0;
}

void BenchShow::CoverAgain() {
  m_show.SetGrid(m_prepared);
  m_show.ComposeAll();
}

int BenchShow::CoveredTiles() const {
  int covered = 0;
  const int X = static_cast<int>(m_show.Settings().m_tilesX), Y = static_cast<int>(m_show.Settings().m_tilesY);
  for (int c = 0; c <= X; ++c)
    for (int r = 0; r <= Y; ++r) covered += m_show.Grid().Covered(c, r) ? 1 : 0;
  return covered;
}

}  // namespace bench

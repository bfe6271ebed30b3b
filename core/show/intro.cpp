// The intro: "intro.jpg" uncovered tile by tile on the first timer tick.
#include "settings/program_paths.h"
#include "show/show_core.h"

namespace {
// The whole intro takes about this long, whatever the grid.
constexpr uint64_t kIntroMs = 2500;
}  // namespace

void ShowCore::RunIntro() {
  m_pictures.StartIntro(LanguageProgramPath("intro", "jpg"), "[-1,-1,-1,-1, -1,-1,-1,-1]");
  ++m_pictureSerial;
  const std::string& intro = m_pictures.CurrentFile();
  if (m_composer.PictureToLoad()->Load(intro, PictureOptions(m_settings)) != 0) return;
  Report(MakeReport(ShowReportKind::Title, kTitleBanner + intro));
  // The intro is always uncovered tile by tile.
  m_style = &m_puzzle;
  m_style->CoverAll();
  PlayIntroTiles();
}

void ShowCore::PlayIntroTiles() {
  // Spread the tiles over kIntroMs so a person sees them go; a step that
  // finishes early waits for its moment, one that is late does not wait.
  const uint64_t tiles = (m_settings.m_tilesX + 1ull) * (m_settings.m_tilesY + 1ull);
  const uint64_t start = m_host->TickCount();
  for (uint64_t step = 1;; ++step) {
    const bool uncovered = UncoverRandomTile();
    // An animation: each step is shown before the pause that follows it.
    Deliver();
    if (m_host->EscapePressed()) {
      while (m_host->EscapePressed()) m_host->IntroPause(10);
      return;
    }
    if (!uncovered) return;
    const uint64_t due = start + step * kIntroMs / tiles, now = m_host->TickCount();
    if (due > now) m_host->IntroPause(static_cast<uint32_t>(due - now));
  }
}

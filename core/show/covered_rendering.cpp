// Drawing the current picture with every covered tile painted over by the
// cover template: prepared or fitted first when needed, then the composite
// (see CoverComposer) drawn whole, or only in the areas of the tiles that
// changed since the surface was last drawn.
#include <vector>

#include "show/show_core.h"

bool ShowCore::DrawCovered() {
  if (!m_prepared) {
    if (!PrepareOrSkip()) return false;
    m_prepared = true;
    m_standing = m_pictures.Index();
    m_reveal.SurfaceLost();
    PrefetchNext();
    Report(MakeReport(ShowReportKind::PictureShown));
  } else if (m_refit) {
    if (!RefitPicture()) return false;
    m_reveal.SurfaceLost();
  }
  // A picture fitted to nothing (a client area of no size) has nothing to draw.
  if (!m_composer.HasPicture()) return true;
  const uint32_t X = m_settings.m_tilesX, Y = m_settings.m_tilesY;
  std::vector<PictureArea> areas;
  // A resized surface lost what it showed: the whole picture is drawn again.
  if (!m_reveal.SurfaceKnown() || !m_composer.ChangedAreas(m_reveal.Grid(), m_reveal.Shown(), X, Y, &areas)) {
    ComposeAll();
    return true;
  }
  for (const PictureArea& a : areas) m_composer.ComposeArea(a, m_reveal.Grid(), X, Y);
  m_reveal.SurfaceComposed();
  return true;
}

bool ShowCore::PrepareOrSkip() {
  // A picture that does not load is skipped in the same paint: the next one
  // is prepared and shown covered, or the end of the list is reported.
  while (!PreparePicture()) {
    if (!m_pictureFailed || !NextPicture()) return false;
  }
  return true;
}

void ShowCore::ComposeAll() {
  if (m_composer.ComposeAll(m_reveal.Grid(), m_settings.m_tilesX, m_settings.m_tilesY)) m_reveal.SurfaceComposed();
}

// Drawing the current picture as its reveal style shows it: prepared or
// fitted first when needed, then drawn by the style, whole or only where it
// changed since the surface was last drawn.
#include "show/show_core.h"

bool ShowCore::DrawCovered() {
  if (!m_prepared) {
    if (!PrepareOrSkip()) return false;
    m_prepared = true;
    m_standing = m_pictures.Index();
    m_style->SurfaceLost();
    PrefetchNext();
    Report(MakeReport(ShowReportKind::PictureShown));
  } else if (m_refit) {
    if (!RefitPicture()) return false;
    m_style->SurfaceLost();
  }
  return m_style->Draw();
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
  m_style->SurfaceLost();
  m_style->Draw();
}

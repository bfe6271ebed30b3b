// Preparing the current picture: load, cut to its region, fit and centre in
// the client area, scale the cover template, fix the opacity and uncover the
// tiles beyond the picture. Runs once per picture or settings change; a new
// client size only fits the picture again (see RefitPicture).
#include <sys/stat.h>

#include <cerrno>

#include "settings/program_paths.h"
#include "show/show_core.h"

namespace {

bool FileIsMissing(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// A template is stretched over one tile and 50 of its pixels beyond on each
// side; a tiny one would come out many times the view's size, which no tile
// needs. Beyond this many views across or down it is refused.
constexpr double kMostTemplateViews = 4.0;

}  // namespace

bool ShowCore::PreparePicture() {
  m_pictureFailed = false;
  const int W = m_surface.Width(), H = m_surface.Height();
  m_surface.FillSolidRect(0, 0, W, H, m_background);
  if (m_currentFile.empty()) return false;

  // The picture half may already have been made by the worker.
  const PrefetchKey key = PrefetchKeyFor(m_index);
  PictureLayout layout;
  bool loaded = false;
  if (!m_prefetch.Take(key, &m_picture, &layout, &loaded))
    loaded = LoadAndLayOutPicture(m_currentFile, key.hasInfo ? &key.infoLine : nullptr, W, H, &m_picture, &layout,
                                  PictureOptions(m_settings));
  if (!loaded) {
    const char* why = FileIsMissing(m_currentFile) ? "Datei nicht gefunden!" : "Vielleicht falsches Format?!";
    m_host->MessageBox("<" + m_currentFile + ">\nBild kann nicht geladen werden!\n" + why, MsgIcon::Error,
                       MsgButtons::Ok);
    m_currentFile.clear();
    m_pictureFailed = true;
    return false;
  }
  m_offsetX = layout.offsetX;
  m_offsetY = layout.offsetY;
  m_pictureBits = m_picture.GetPixels(&m_pictureWidth, &m_pictureHeight);

  if (!LoadTemplate()) {
    ReportTemplate("Vielleicht falsches Format?!");
    return false;
  }
  if (!ScaleTemplate()) {
    ReportTemplate(kMsgTemplateNotScaled);
    return false;
  }

  float opacity = static_cast<float>(100u - m_settings.m_transparency) * 0.01f;
  if (opacity > 1.0f) opacity = 1.0f;
  m_opacity = opacity;

  m_beyond.CoverAll();
  MarkTilesBeyondPicture();
  return true;
}

bool ShowCore::LoadTemplate() {
  const std::string path = TemplatePath(m_settings.m_templateFile);
  // Decoded once while its name stays; a settings change reads it anew.
  if (path == m_templateSourcePath && !m_templateSource.IsEmpty()) return true;
  m_templateSourcePath.clear();
  if (m_templateSource.Load(path) != kImageOk) return false;
  m_templateSourcePath = path;
  return true;
}

void ShowCore::ReportTemplate(const std::string& why) {
  // Said once per picture or settings change, not at every paint.
  if (m_templateFailReported) return;
  m_templateFailReported = true;
  m_host->MessageBox("<" + m_settings.m_templateFile + ">\nPuzzlevorlage kann nicht geladen werden!\n" + why,
                     MsgIcon::Error, MsgButtons::Ok);
}

bool ShowCore::ScaleTemplate() {
  int tw = 0, th = 0;
  m_templateSource.GetPixels(&tw, &th);
  const double tileW = static_cast<double>(m_surface.Width()) / (m_settings.m_tilesX - 1);
  const double tileH = static_cast<double>(m_surface.Height()) / (m_settings.m_tilesY - 1);
  const double scaledW = tileW + tileW * (50.0 / tw), scaledH = tileH + tileH * (50.0 / th);
  const int newW = static_cast<int>(scaledW), newH = static_cast<int>(scaledH);
  // A view of no size has no tiles; the template goes empty with it.
  const bool sized = newW > 0 && newH > 0;
  if (sized && (scaledW > kMostTemplateViews * m_surface.Width() || scaledH > kMostTemplateViews * m_surface.Height()))
    return false;
  m_template.CopyFrom(m_templateSource);
  if (m_template.Resize(newW, newH) != kImageOk && sized) return false;
  m_templateBits = m_template.GetPixels(&m_templateWidth, &m_templateHeight);
  m_marginX = static_cast<int>(static_cast<double>(m_templateWidth) / tw * 50);
  m_marginY = static_cast<int>(static_cast<double>(m_templateHeight) / th * 50);
  return true;
}

bool ShowCore::RefitPicture() {
  m_refit = false;
  const int W = m_surface.Width(), H = m_surface.Height();
  m_surface.FillSolidRect(0, 0, W, H, m_background);
  if (m_sourceSerial != m_pictureSerial) {
    // The first new size of this picture reads it once more; the steps of a
    // window being dragged larger then reuse the cut picture.
    const PrefetchKey key = PrefetchKeyFor(m_index);
    CRgbImage source;
    if (source.Load(m_currentFile, PictureOptions(m_settings)) != kImageOk) return PrepareAgain();
    if (key.hasInfo) CropToRegion(key.infoLine, &source);
    m_source.Swap(source);
    m_sourceSerial = m_pictureSerial;
  }
  PictureLayout layout;
  m_picture.CopyFrom(m_source);
  FitToClient(W, H, &m_picture, &layout);
  m_offsetX = layout.offsetX;
  m_offsetY = layout.offsetY;
  m_pictureBits = m_picture.GetPixels(&m_pictureWidth, &m_pictureHeight);
  if (!ScaleTemplate()) {
    ReportTemplate(kMsgTemplateNotScaled);
    // Nothing is shown uncovered; the next paint prepares anew.
    m_prepared = false;
    return false;
  }
  RemarkTilesBeyondPicture();
  return true;
}

bool ShowCore::PrepareAgain() {
  m_prepared = false;
  if (!PreparePicture()) return false;
  m_prepared = true;
  return true;
}

PrefetchKey ShowCore::PrefetchKeyFor(int index) const {
  PrefetchKey key;
  key.path = index >= 0 && index < static_cast<int>(m_picturePaths.size()) ? m_picturePaths[index] : std::string();
  if (index == m_index) key.path = m_currentFile;
  key.hasInfo = index >= 0 && index < static_cast<int>(m_infoLines.size());
  if (key.hasInfo) key.infoLine = m_infoLines[index];
  key.width = m_surface.Width();
  key.height = m_surface.Height();
  key.cameraOrientation = PictureOptions(m_settings).cameraOrientation;
  return key;
}

void ShowCore::PrefetchNext() {
  if (m_index + 1 < static_cast<int>(m_picturePaths.size())) m_prefetch.Request(PrefetchKeyFor(m_index + 1));
}

void ShowCore::MarkTilesBeyondPicture() {
  const int X = static_cast<int>(m_settings.m_tilesX), Y = static_cast<int>(m_settings.m_tilesY);
  const long long stepX = m_templateWidth - m_marginX, stepY = m_templateHeight - m_marginY;
  for (int r = 0; r <= Y + 3; ++r) {
    for (int c = 0; c <= X + 1; ++c) {
      const long long x = stepX * c - m_marginX, y = stepY * r - m_marginY;
      if (x > m_pictureWidth || y > m_pictureHeight) m_grid.At(c, r) = m_beyond.At(c, r) = 1;
    }
  }
}

void ShowCore::RemarkTilesBeyondPicture() {
  // A picture the audience saw whole stays whole.
  bool anyCovered = false;
  for (int c = 0; c <= static_cast<int>(m_settings.m_tilesX) && !anyCovered; ++c)
    for (int r = 0; r <= static_cast<int>(m_settings.m_tilesY) && !anyCovered; ++r) anyCovered = m_grid.Covered(c, r);
  // Tiles that only lay beyond the old picture cover the new one again;
  // the ones the presenter uncovered stay uncovered.
  for (int c = 0; c < kGridSide; ++c)
    for (int r = 0; r < kGridSide; ++r)
      if (!m_beyond.Covered(c, r)) m_grid.At(c, r) = 0;
  m_beyond.CoverAll();
  MarkTilesBeyondPicture();
  if (!anyCovered) m_grid.UncoverAll();
}

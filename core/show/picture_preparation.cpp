// Preparing the current picture: load, cut to its region, fit and centre in
// the client area, scale the cover template, fix the opacity and uncover the
// tiles beyond the picture. Runs once per picture or settings change; a new
// client size only fits the picture again (see RefitPicture).
#include <sys/stat.h>

#include <cerrno>

#include "settings/program_paths.h"
#include "show/show_core.h"
#include "texts/text_catalogue.h"

namespace {

bool FileIsMissing(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

bool ShowCore::PreparePicture() {
  m_pictureFailed = false;
  const int W = m_surface.Width(), H = m_surface.Height();
  m_surface.FillSolidRect(0, 0, W, H, m_background);
  const std::string& file = m_pictures.CurrentFile();
  if (file.empty()) return false;

  // The picture half may already have been made by the worker.
  const PrefetchKey key = PrefetchKeyFor(m_pictures.Index());
  PictureLayout layout;
  bool loaded = false;
  if (!m_prefetch.Take(key, m_composer.PictureToLoad(), &layout, &loaded))
    loaded = LoadAndLayOutPicture(file, key.hasInfo ? &key.infoLine : nullptr, W, H, m_composer.PictureToLoad(),
                                  &layout, PictureOptions(m_settings));
  if (!loaded) {
    // A picture that exists did not load: perhaps its format is wrong.
    const char* id = FileIsMissing(file) ? "show.picture_missing" : "show.picture_wrong_format";
    Report(MakeReport(ShowReportKind::Message, Tr(id, {file}), MsgIcon::Error));
    m_pictures.ForgetCurrentFile();
    m_pictureFailed = true;
    return false;
  }
  m_composer.PlacePicture(layout);

  return StylePicturePlaced(false);
}

bool ShowCore::StylePicturePlaced(bool refit) {
  StyleInputs in;
  in.settings = &m_settings;
  in.overPicture = TilesOverPicture();
  // A refit scales the template already read.
  if (refit || m_sources.LoadTemplate(TemplatePath(m_settings.m_templateFile))) in.coverTemplate = &m_sources.Template();
  switch (m_style->PicturePlaced(in, refit)) {
    case StyleFailure::None:
      return true;
    case StyleFailure::TemplateUnreadable:
      ReportTemplate("show.template_wrong_format");
      return false;
    case StyleFailure::TemplateNotScaled:
      ReportTemplate("show.template_not_scaled");
      return false;
  }
  return false;
}

void ShowCore::ReportTemplate(const char* messageId) {
  // Said once per picture or settings change, not at every paint.
  if (m_templateFailReported) return;
  m_templateFailReported = true;
  Report(MakeReport(ShowReportKind::Message, Tr(messageId, {m_settings.m_templateFile}), MsgIcon::Error));
}

bool ShowCore::RefitPicture() {
  m_refit = false;
  m_surface.FillSolidRect(0, 0, m_surface.Width(), m_surface.Height(), m_background);
  if (!m_sources.HasPicture(m_pictureSerial)) {
    // The first new size of this picture reads it once more; the steps of a
    // window being dragged larger then reuse the cut picture.
    const PrefetchKey key = PrefetchKeyFor(m_pictures.Index());
    CRgbImage source;
    if (source.Load(m_pictures.CurrentFile(), PictureOptions(m_settings)) != kImageOk) return PrepareAgain();
    if (key.hasInfo) CropToRegion(key.infoLine, &source);
    m_sources.KeepPicture(&source, m_pictureSerial);
  }
  m_composer.FitPicture(m_sources.Picture());
  if (!StylePicturePlaced(true)) {
    // Nothing is shown uncovered; the next paint prepares anew.
    m_prepared = false;
    return false;
  }
  return true;
}

bool ShowCore::PrepareAgain() {
  m_prepared = false;
  if (!PreparePicture()) return false;
  m_prepared = true;
  return true;
}

PrefetchKey ShowCore::PrefetchKeyFor(int index) const {
  const std::vector<std::string>& paths = m_pictures.Paths();
  const std::vector<std::string>& infoLines = m_pictures.InfoLines();
  PrefetchKey key;
  key.path = index >= 0 && index < static_cast<int>(paths.size()) ? paths[index] : std::string();
  if (index == m_pictures.Index()) key.path = m_pictures.CurrentFile();
  key.hasInfo = index >= 0 && index < static_cast<int>(infoLines.size());
  if (key.hasInfo) key.infoLine = infoLines[index];
  key.width = m_surface.Width();
  key.height = m_surface.Height();
  key.cameraOrientation = PictureOptions(m_settings).cameraOrientation;
  return key;
}

void ShowCore::PrefetchNext() {
  if (m_pictures.HasNext()) m_prefetch.Request(PrefetchKeyFor(m_pictures.Index() + 1));
}

#include "show/show_core.h"

#include <utility>

#include "lists/list_file.h"
#include "lists/list_messages.h"
#include "lists/list_paths.h"
#include "settings/program_paths.h"
#include "show/random_generator.h"

const TextRef kTitleBanner{"show.title_banner"};
const TextRef kMsgEndOfList{"show.end_of_list"};
const TextRef kMsgAskStopAutoRun{"show.ask_stop_auto_run"};
const TextRef kStatusAutoRun{"show.status_auto_run"};
const TextRef kStatusPaused{"show.status_paused"};
const TextRef kStatusManual{"show.status_manual"};

namespace {
// The quick import's list is never offered again in the recent-file list.
bool IsTemporaryList(const std::string& given, const std::string& absolute) {
  return given == kTempListName || (!absolute.empty() && absolute == TempListPath());
}
}  // namespace

ShowCore::ShowCore(IShowHost* host, CProcessSupport* store) : m_host(host), m_store(store) {}

void ShowCore::Report(ShowReport report) {
  m_reports.push_back(std::move(report));
  if (m_depth == 0) Deliver();
}

void ShowCore::Deliver() {
  // Taken out first: a report that runs the show again (a resumed game)
  // is an operation of its own with its own reports.
  std::vector<ShowReport> reports;
  reports.swap(m_reports);
  for (const ShowReport& r : reports) {
    switch (r.kind) {
      case ShowReportKind::Title:
        m_host->SetDocumentTitle(r.text);
        break;
      case ShowReportKind::RecentFile:
        m_host->AddToRecentFileList(r.text);
        break;
      case ShowReportKind::Message:
        m_host->MessageBox(r.text, r.icon, MsgButtons::Ok);
        break;
      case ShowReportKind::Pointer:
        m_host->MovePointerInView(r.x, r.y);
        break;
      case ShowReportKind::Present:
        m_host->Present(r.dirty);
        break;
      default:
        if (onReport) onReport(r);
        break;
    }
  }
}

void ShowCore::DrawAndPresent() {
  Operation op(this);
  OnDraw();
  ShowReport shown = MakeReport(ShowReportKind::Present);
  shown.dirty = m_surface.TakeDirty();
  Report(shown);
}

bool ShowCore::LoadPictureList(const std::string& path) {
  Operation op(this);
  m_pictures.Rewind();
  // One spelling per file, whatever the working directory is later.
  const std::string full = AbsolutePath(path);
  std::vector<ListEntry> entries;
  const ListReadStatus status = ReadPictureList(full, &entries);
  if (status == ListReadStatus::CannotOpen) {
    Report(MakeReport(ShowReportKind::Message, FileMessage(full, kMsgCannotOpen), MsgIcon::Error));
    return false;
  }
  // Entered before the header test: a file that proves to be no list stays
  // in the recent-file list all the same.
  if (!IsTemporaryList(path, full)) Report(MakeReport(ShowReportKind::RecentFile, full));
  if (status == ListReadStatus::NotAList) {
    Report(MakeReport(ShowReportKind::Message, FileMessage(full, kMsgNotAList), MsgIcon::Error));
    return false;
  }
  m_pictures.StartList(full, std::move(entries));
  // The presenter's list wins over an intro that has not run yet.
  m_introPending = false;
  m_standing = -1;
  m_endTold = false;
  NextPicture();
  // In a game nobody gets a tile for free.
  if (m_gameRules)
    DrawAndPresent();
  else
    OnNextTile();
  Report(MakeReport(ShowReportKind::ListStarted));
  return true;
}

void ShowCore::SetEntries(const std::vector<ListEntry>& entries) {
  m_pictures.SetEntries(entries);
}

bool ShowCore::NextPicture() {
  Operation op(this);
  if (!m_pictures.HasNext()) {
    if (m_gameRules && !m_endTold && m_pictures.ListLoaded()) {
      // The room sees the final standings first; the message comes with the
      // next forward key, not over them.
      m_endTold = true;
      Report(MakeReport(ShowReportKind::ListEnded));
      DrawAndPresent();
      return false;
    }
    m_pictures.Ended();
    m_autoRun = false;
    ++m_endReports;
    // The game records its end before the message shows.
    if (!m_endTold) Report(MakeReport(ShowReportKind::ListEnded));
    m_endTold = false;
    Report(MakeReport(ShowReportKind::Message, kMsgEndOfList, MsgIcon::None));
    DrawAndPresent();
    return false;
  }
  m_pictures.Advance();
  ++m_pictureSerial;
  if (m_settings.m_randomTemplate) PickRandomTemplate();
  PickStyle();
  Report(MakeReport(ShowReportKind::Title,
          kTitleBanner + (m_settings.m_showFileNames ? m_pictures.CurrentFile() : m_pictures.ListPath())));
  m_style->CoverAll();
  m_prepared = false;
  m_refit = false;
  m_templateFailReported = false;
  Report(MakeReport(ShowReportKind::NewPicture));
  return true;
}

void ShowCore::PickRandomTemplate() {
  const std::vector<std::string> names = ListTemplateNames();
  // With no template beside the program there is nothing to pick: the
  // setting stays.
  if (names.empty()) return;
  // TileGrid draws from the same generator, so this seed also decides which tiles are uncovered
  // next.
  SeedShowRandom(static_cast<uint32_t>(m_host->TickCount()));
  // With three names a random 7 gives index 1. The pick replaces the setting itself, so
  // WriteRunSettings would store it.
  m_settings.m_templateFile = names[static_cast<size_t>(ShowRandom()) % names.size()];
}

std::array<IRevealStyle*, 4> ShowCore::Styles() {
  return {&m_puzzle, &m_mosaic, &m_blur, &m_zoom};
}

IRevealStyle* ShowCore::StyleNamed(const std::string& name) {
  for (IRevealStyle* style : Styles())
    if (name == style->Name()) return style;
  return nullptr;
}

void ShowCore::UseStyle(IRevealStyle* style) {
  m_style = style;
  for (IRevealStyle* other : Styles())
    if (other != m_style) other->Release();
}

void ShowCore::PickStyle() {
  IRevealStyle* named = StyleNamed(m_settings.m_revealStyle);
  if (m_settings.m_revealStyle == "zufall") named = Styles()[static_cast<size_t>(ShowRandom()) % 4];
  UseStyle(named ? named : &m_puzzle);
}

bool ShowCore::UncoverRandomTile() {
  Operation op(this);
  const bool stepped = m_style->Step();
  DrawAndPresent();
  // Told only for a picture that stands (a draw may have skipped one).
  if (stepped && m_prepared) Report(MakeReport(ShowReportKind::TileUncovered));
  return stepped;
}

bool ShowCore::UncoverAll() {
  Operation op(this);
  m_style->ShowWhole();
  UncoverRandomTile();
  return true;
}

void ShowCore::SettingsChanged() {
  m_prepared = false;
  // The orientation setting may turn the picture another way: a refit reads it anew.
  m_sources.Forget();
  m_templateFailReported = false;
  SetShowTimer();
}

void ShowCore::ResizeClient(int width, int height) {
  if (width == m_surface.Width() && height == m_surface.Height()) return;
  m_surface.Resize(width, height, m_background);
  m_style->SurfaceLost();
  if (m_prepared) m_refit = true;
}

void ShowCore::SetBackground(ColorRef colour) {
  if (colour == m_background) return;
  m_background = colour;
  Refit();
}

void ShowCore::Refit() {
  // Fitting paints the background over the whole surface first.
  if (m_prepared) m_refit = true;
  m_style->SurfaceLost();
  if (m_pictures.CurrentFile().empty())
    m_surface.FillSolidRect(0, 0, m_surface.Width(), m_surface.Height(), m_background);
}

int ShowCore::CoveredTiles() const {
  if (!m_prepared) return 0;
  return m_style->StepsTotal() - m_style->StepsDone();
}

bool ShowCore::ContinueAt(int index, const RevealSave& save) {
  if (index < 0 || index >= m_pictures.Count()) return false;
  Operation op(this);
  m_pictures.Rewind();
  m_endTold = false;
  for (int i = 0; i < index; ++i) m_pictures.Advance();
  if (!NextPicture()) return false;
  // A resumed picture goes on in the style it was saved in, whatever a
  // random choice gave now.
  IRevealStyle* saved = StyleNamed(save.style.substr(0, save.style.find(' ')));
  if (saved && saved != m_style) {
    UseStyle(saved);
    m_style->CoverAll();
  }
  m_style->Restore(save);
  DrawAndPresent();
  return true;
}

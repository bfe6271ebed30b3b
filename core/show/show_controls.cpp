// The commands, mouse buttons and timer ticks that drive the show.
#include "settings/process_support.h"
#include "show/show_core.h"

void ShowCore::OnInitialUpdate() {
  if (m_store) ReadRunSettings(*m_store, &m_settings);
  m_timerId = m_host->SetTimer(1, m_settings.m_delay * 1000);
}

void ShowCore::SetShowTimer() {
  if (m_timerId != 0) m_host->KillTimer(m_timerId);
  m_timerId = m_host->SetTimer(1, m_settings.m_delay * 1000);
}

void ShowCore::OnStartList() {
  Operation op(this);
  std::string path;
  if (m_host->ChooseListFile(&path)) LoadPictureList(path);
  DrawAndPresent();
}

void ShowCore::OnAutoRun() {
  Operation op(this);
  if (!m_pictures.ListLoaded()) {
    OnStartList();
    if (!m_pictures.ListLoaded()) return;
  }
  m_autoRun = true;
  // An ESC pressed before the run started is no request to stop it, nor is
  // a PAUSE pressed while no run went a pause of this one.
  m_host->EscapePressed();
  m_host->ForgetPause();
  SetShowTimer();
}

void ShowCore::OnRevealAll() {
  Operation op(this);
  const int ends = m_endReports;
  const bool wasWhole = ShownWhole();
  UncoverAll();
  // A paint that skipped past the last picture has ended the list already.
  if (m_endReports != ends) return;
  // The last picture stands whole for the room: the end of the list comes
  // with the next forward key.
  if (m_pictures.ListLoaded() && !m_pictures.HasNext() && !wasWhole) return;
  // No repaint: the whole picture stays until the next uncover shows the new
  // one.
  NextPicture();
}

void ShowCore::OnNextTile() {
  Operation op(this);
  // Moves the pointer off the picture onto the view's last pixel: still inside
  // the view, so the next click of a mouse used as clicker counts.
  if (m_host->ViewHasFocus() && m_surface.Width() > 0 && m_surface.Height() > 0) {
    ShowReport park = MakeReport(ShowReportKind::Pointer);
    park.x = m_surface.Width() - 1;
    park.y = m_surface.Height() - 1;
    Report(park);
  }
  // In a game the key that brings a picture shows it fully covered.
  if (m_gameRules && m_pictures.ListLoaded() && m_pictures.Index() >= 0 && m_standing != m_pictures.Index()) {
    DrawAndPresent();
    return;
  }
  if (UncoverRandomTile()) return;
  NextPicture();
  DrawAndPresent();
}

void ShowCore::RevealWhole() {
  {
    Operation op(this);
    if (m_pictures.ListLoaded())
      OnRevealAll();
    else
      UncoverAll();
  }
  // The ESC key asks about the automatic run at once, with the whole picture
  // shown, not at the next tick; the ticks wait meanwhile. A click or a
  // reveal inside another operation (a game's award) does not ask.
  if (m_depth == 0 && m_autoRun && !m_inTimer && m_host->EscapePressed()) {
    m_inTimer = true;
    AskStopAutoRun();
    m_inTimer = false;
  }
}

void ShowCore::OnLButtonDown() {
  RevealWhole();
}

void ShowCore::OnRButtonDown() {
  OnNextTile();
}

void ShowCore::OnTimer(uint32_t) {
  if (m_inTimer) return;
  m_inTimer = true;
  {
    // Its reports (an end message) are delivered while the tick still
    // counts as running, so no other tick joins it meanwhile.
    Operation op(this);
    TimerTick();
  }
  m_inTimer = false;
}

void ShowCore::TimerTick() {
  if (m_introPending) {
    RunIntro();
    m_introPending = false;
  }
  if (!m_autoRun) {
    SetStatusText(kStatusManual);
    return;
  }
  SetStatusText(kStatusAutoRun);
  // The picture that ESC uncovered stays for the audience.
  if (m_host->EscapePressed() && AskStopAutoRun()) return;
  if (m_host->PauseActive())
    SetStatusText(kStatusPaused);
  else if (!m_runHeld)
    OnNextTile();
}

bool ShowCore::AskStopAutoRun() {
  const bool stop = m_host->AskYesNo(kMsgAskStopAutoRun);
  // The ESC that answered the box is no new request to stop.
  m_host->EscapePressed();
  if (stop) m_autoRun = false;
  return stop;
}

void ShowCore::SetStatusText(const std::string& text) {
  if (text == m_lastStatusText) return;
  m_lastStatusText = text;
  m_host->SetStatusBarText(text);
}

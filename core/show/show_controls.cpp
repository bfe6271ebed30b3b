// The keys, mouse buttons, menu commands and timer ticks that drive the show.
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
  std::string path;
  if (m_host->ChooseListFile(&path)) LoadPictureList(path);
  DrawAndPresent();
}

void ShowCore::OnAutoRun() {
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
  const int ends = m_endReports;
  UncoverAll();
  // No repaint: the whole picture stays until the next uncover shows the new
  // one. A paint that skipped past the last picture has ended the list already.
  if (m_endReports == ends) NextPicture();
}

void ShowCore::OnNextTile() {
  // Moves the pointer off the picture onto the view's last pixel: still inside
  // the view, so the next click of a mouse used as clicker counts.
  if (m_host->ViewHasFocus() && m_surface.Width() > 0 && m_surface.Height() > 0)
    m_host->MovePointerInView(m_surface.Width() - 1, m_surface.Height() - 1);
  if (UncoverRandomTile()) return;
  NextPicture();
  DrawAndPresent();
}

void ShowCore::OnChar(int character) {
  if (character == 27) {
    if (m_pictures.ListLoaded())
      OnRevealAll();
    else
      UncoverAll();
    // The ESC key asks about the automatic run at once, not at the next tick;
    // the ticks wait meanwhile. (A left click reveals without asking.)
    if (m_autoRun && !m_inTimer && m_host->EscapePressed()) {
      m_inTimer = true;
      AskStopAutoRun();
      m_inTimer = false;
    }
  } else if (character == 32) {
    OnNextTile();
  }
}

void ShowCore::OnLButtonDown() {
  OnChar(27);
}

void ShowCore::OnRButtonDown() {
  OnNextTile();
}

void ShowCore::OnTimer(uint32_t) {
  if (m_inTimer) return;
  m_inTimer = true;
  if (m_introPending) {
    RunIntro();
    m_introPending = false;
  }
  if (m_autoRun) {
    SetStatusText(kStatusAutoRun);
    if (m_host->EscapePressed() && AskStopAutoRun()) {
      // The picture that ESC uncovered stays for the audience.
      m_inTimer = false;
      return;
    }
    if (m_host->PauseActive())
      SetStatusText(kStatusPaused);
    else if (!m_runHeld)
      OnNextTile();
  } else {
    SetStatusText(kStatusManual);
  }
  m_inTimer = false;
}

bool ShowCore::AskStopAutoRun() {
  const bool stop = m_host->MessageBox(kMsgAskStopAutoRun, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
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

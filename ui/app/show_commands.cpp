/*
 * Each command lifts the blank before it reaches the show, except that a typed reveal or next tile
 * goes on to the show only when BringBack returns false.
 */
#include "app/show_commands.h"

#include "show/show_core.h"
#include "view/show_presentation.h"

ShowCommands::ShowCommands(ShowCore* show, ShowPresentation* presentation)
    : m_show(*show), m_presentation(*presentation) {}

void ShowCommands::OnStartList() {
  m_presentation.SetBlank(false);
  m_show.OnStartList();
}

void ShowCommands::OnAutoRun() {
  m_presentation.SetBlank(false);
  m_show.OnAutoRun();
  // Comes after OnAutoRun so that the mark can follow the state that call left.
  m_presentation.RefreshRunMark();
}

void ShowCommands::OnRevealAll(bool typed) {
  if (typed) {
    if (!m_presentation.BringBack(true)) m_show.RevealWhole();
    return;
  }
  m_presentation.SetBlank(false);
  m_show.OnRevealAll();
}

void ShowCommands::OnNextTile(bool typed) {
  if (typed && m_presentation.BringBack(false)) return;
  m_presentation.SetBlank(false);
  m_show.OnNextTile();
}

// The whole show without a window: it keeps the run settings and orchestrates
// its parts, the pictures of the list (PictureSequence), what is uncovered
// (RevealState), the prepared picture and its cover (CoverComposer) and the
// decoded originals (SourceCache), with the operations that the keys, mouse
// buttons, menu commands and timer ticks run. The window (or a test, or the
// command-line tool) owns one, forwards input to it and shows its surface;
// everything the show needs from outside goes through IShowHost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/draw_surface.h"
#include "lists/list_file.h"
#include "show/cover_composer.h"
#include "show/picture_prefetch.h"
#include "show/picture_sequence.h"
#include "show/frame_style.h"
#include "show/puzzle_style.h"
#include "show/reveal_style.h"
#include "show/run_settings.h"
#include "show/show_host.h"
#include "show/show_report.h"
#include "show/source_cache.h"
#include "show/tile_grid.h"
#include "texts/text_ref.h"

class CProcessSupport;

// The fixed start of every document title.
extern const TextRef kTitleBanner;

// Status texts and messages of the show.
extern const TextRef kMsgEndOfList;
extern const TextRef kMsgAskStopAutoRun;
extern const TextRef kStatusAutoRun;
extern const TextRef kStatusPaused;
extern const TextRef kStatusManual;

class ShowCore {
 public:
  ShowCore(IShowHost* host, CProcessSupport* store);

  // Start and list handling.
  void OnInitialUpdate();
  bool LoadPictureList(const std::string& path);  // true when the list was read
  bool NextPicture();
  // Entries that come from no file (tests and benchmarks show pictures this
  // way): they replace the running ones, and none is current until
  // NextPicture.
  void SetEntries(const std::vector<ListEntry>& entries);
  const PictureSequence& Sequence() const { return m_pictures; }

  // Commands, keys, mouse and timer.
  void OnStartList();
  void OnAutoRun();
  // The menu's "whole picture": shown whole, the next one current (at the
  // end of the list it says so again).
  void OnRevealAll();
  // SPACE: one tile, or the next picture when none is left.
  void OnNextTile();
  // ESC: the picture whole and the next one current while a list is
  // loaded, otherwise only every tile uncovered.
  void RevealWhole();
  void OnLButtonDown();
  void OnRButtonDown();
  void OnTimer(uint32_t timer);
  // The intro waits for the first timer tick; this drops it.
  void SkipIntro() { m_introPending = false; }
  bool IntroPending() const { return m_introPending; }
  void SetStatusText(const std::string& text);
  bool AutoRunning() const { return m_autoRun; }
  // A held run keeps ticking and keeps its status text, but uncovers
  // nothing, as PAUSE does (a team buzzed and answers).
  void HoldRun(bool hold) { m_runHeld = hold; }
  bool RunHeld() const { return m_runHeld; }
  // A game runs: every picture of a list comes fully covered, the first
  // included, and the end of the list is told (ListEnded, the final
  // standings) one forward key before its message.
  void SetGameRules(bool game) { m_gameRules = game; }
  // The grid lies over the picture itself: the run setting, or a game.
  bool TilesOverPicture() const { return m_gameRules || m_settings.m_tilesOverPicture != 0; }
  // The entry whose picture the surface shows, covered or whole; -1 before
  // the first. It stays while the show has moved on to the next entry but
  // not drawn it yet (after ESC or an award).
  int StandingIndex() const { return m_standing; }
  // The id the host gave the show's timer, 0 while none is set.
  uint32_t TimerId() const { return m_timerId; }

  // The reveal: one step of the style, or the whole picture.
  bool UncoverRandomTile();
  bool UncoverAll();
  // The style that reveals the current picture.
  const IRevealStyle& Style() const { return *m_style; }
  // The tile style's grid (tests and benchmarks); the next draw composes
  // the tiles that differ from what the surface shows.
  const TileGrid& Grid() const { return m_puzzle.Grid(); }
  void SetGrid(const TileGrid& grid) { m_puzzle.SetGrid(grid); }
  // The steps of the prepared picture still to go (with tiles: the drawn
  // tiles over the picture still covered); 0 while no picture is prepared.
  int CoveredTiles() const;
  // The prepared picture on show has no step left.
  bool ShownWhole() const { return m_prepared && CoveredTiles() == 0; }
  // Goes on at entry `index` of the running list in the style's saved state
  // (a resumed game); false for an index outside the list.
  bool ContinueAt(int index, const RevealSave& save);

  // The show's operations finish first and report afterwards: while one
  // runs, what it did is queued; when the outermost one returns, the queue
  // goes to the host (box, title, recent list, pointer, present) and to
  // `onReport` (list started, new picture, picture shown, list ended), in
  // order. A caller that runs several steps as one (a game's award) holds
  // an Operation around them. A report may run the show again: that is a
  // new operation.
  class Operation {
   public:
    explicit Operation(ShowCore* show) : m_show(*show) { ++m_show.m_depth; }
    ~Operation() {
      if (--m_show.m_depth == 0) m_show.Deliver();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

   private:
    ShowCore& m_show;
  };
  std::function<void(const ShowReport&)> onReport;

  // Drawing into the surface and what it runs.
  void OnDraw() { DrawCovered(); }
  // Draws, then hands the changed part of the surface to the host to show.
  void DrawAndPresent();
  bool DrawCovered();
  bool PreparePicture();
  // The whole composite built anew from the prepared picture and drawn onto
  // the surface, as the first paint after preparation does.
  void ComposeAll();
  // The current picture is prepared (loaded, fitted, its template scaled).
  bool Prepared() const { return m_prepared; }
  // The prepared picture, its cover template and where they lie.
  const CoverComposer& Composer() const { return m_composer; }

  // The run settings, read where they are used. Setting them changes
  // nothing else; SettingsChanged prepares again.
  const RunSettings& Settings() const { return m_settings; }
  void SetSettings(const RunSettings& settings) { m_settings = settings; }
  // The run settings changed (settings dialog): prepare again at the next
  // paint and set the timer anew.
  void SettingsChanged();
  // The client area changed size: the next paint fits the current picture
  // to it, keeping which tiles are uncovered.
  void ResizeClient(int width, int height);

  // Presentation look: the colour around the picture (the desktop colour in
  // a window, black in fullscreen).
  void SetBackground(ColorRef colour);
  // Fits the current picture anew at the next paint; the grid stays.
  void Refit();
  // The next paint prepares or fits the picture first.
  bool LayoutPending() const { return !m_prepared || m_refit; }
  // The running list's entries as shown: info lines, and the paths found
  // for them. Empty when no list was started.
  std::vector<ListEntry> ListEntries() const { return m_pictures.Entries(); }
  // The comment of the entry on show (the text after "] " of its info line),
  // or empty when there is none.
  std::string CurrentComment() const { return m_pictures.CurrentComment(); }

  DrawSurface& Surface() { return m_surface; }
  const DrawSurface& Surface() const { return m_surface; }
  // Counts the pictures shown since the start: tells one picture from the
  // next even when a list starts again at the same place.
  uint64_t PictureSerial() const { return m_pictureSerial; }
  // How often the end of the list has been reported (the export stops there).
  int EndOfListReports() const { return m_endReports; }

 private:
  // Queued while an operation runs; delivered at once outside one.
  void Report(ShowReport report);
  void Deliver();
  void TimerTick();
  void RunIntro();
  void SetShowTimer();
  // "Automatischen Ablauf unterbrechen?"; Yes ends the run. True when it ended.
  bool AskStopAutoRun();
  bool PrepareOrSkip();
  // Tells the style the picture was placed or fitted anew; false (and said
  // once) when it cannot use it.
  bool StylePicturePlaced(bool refit);
  void ReportTemplate(const char* messageId);  // a catalogue id with the template's name as {1}
  // Fits the prepared picture to a new client size without reading the
  // file again at every step; the grid keeps what was uncovered.
  bool RefitPicture();
  bool PrepareAgain();
  void PickRandomTemplate();
  // The style of the run settings for the picture that comes next.
  std::array<IRevealStyle*, 4> Styles();
  // The style of that name in Zorvik.cfg and saves, or null.
  IRevealStyle* StyleNamed(const std::string& name);
  // Makes `style` the one in use; the others let go of their pictures.
  void UseStyle(IRevealStyle* style);
  void PickStyle();
  PrefetchKey PrefetchKeyFor(int index) const;
  // Has the worker make the next entry ready while this one is shown.
  void PrefetchNext();
  void PlayIntroTiles();

  IShowHost* m_host;
  CProcessSupport* m_store;
  RunSettings m_settings;
  DrawSurface m_surface;
  ColorRef m_background = kDesktopColour;
  PictureSequence m_pictures;
  CoverComposer m_composer{&m_surface};
  PuzzleStyle m_puzzle{&m_composer, &m_settings};
  MosaicStyle m_mosaic{&m_composer, &m_settings};
  BlurStyle m_blur{&m_composer, &m_settings};
  ZoomStyle m_zoom{&m_composer, &m_settings};
  IRevealStyle* m_style = &m_puzzle;
  SourceCache m_sources;
  PicturePrefetcher m_prefetch;

  // Preparation.
  bool m_prepared = false;
  bool m_refit = false;
  // Set when the picture failed to load (as opposed to a missing template).
  bool m_pictureFailed = false;
  bool m_templateFailReported = false;
  uint64_t m_pictureSerial = 0;
  int m_endReports = 0;
  int m_standing = -1;
  bool m_gameRules = false;
  // The end of the list was told, its message is still to come.
  bool m_endTold = false;

  // The run: the automatic steps, the timer and the status bar. A timer tick
  // that comes while one is handled (a message box is open) returns at once.
  bool m_autoRun = false;
  bool m_runHeld = false;
  uint32_t m_timerId = 0;
  bool m_introPending = true;
  bool m_inTimer = false;
  std::string m_lastStatusText;

  int m_depth = 0;
  std::vector<ShowReport> m_reports;
};

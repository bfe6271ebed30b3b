// The whole show without a window: the list, the current picture, the tile
// grid, the prepared layout and the run settings, with the operations that the
// keys, mouse buttons, menu commands and timer ticks run. The window (or a
// test, or the command-line tool) owns one, forwards input to it and shows
// its surface; everything the show needs from outside goes through IShowHost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/rgb_image.h"
#include "lists/list_file.h"
#include "base/draw_surface.h"
#include "show/picture_prefetch.h"
#include "show/run_settings.h"
#include "show/show_host.h"
#include "show/tile_grid.h"

class CProcessSupport;

// The fixed start of every document title.
extern const char* const kTitleBanner;

// Status texts and messages of the show.
extern const char* const kMsgEndOfList;
extern const char* const kMsgAskStopAutoRun;
extern const char* const kStatusAutoRun;
extern const char* const kStatusPaused;
extern const char* const kStatusManual;
extern const char* const kMsgTemplateNotScaled;

class ShowCore {
 public:
  ShowCore(IShowHost* host, CProcessSupport* store);

  // Start and list handling.
  void OnInitialUpdate();
  bool LoadPictureList(const std::string& path);  // true when the list was read
  bool NextPicture();

  // Commands, keys, mouse and timer.
  void OnStartList();
  void OnAutoRun();
  void OnRevealAll();
  void OnNextTile();
  void OnChar(int character);
  void OnLButtonDown();
  void OnRButtonDown();
  void OnTimer(uint32_t timer);
  void RunIntro();
  void SetStatusText(const std::string& text);

  // Grid.
  bool UncoverRandomTile();
  bool UncoverAll();

  // Drawing into the surface and what it runs.
  void OnDraw() { DrawCovered(); }
  // Draws, then hands the changed part of the surface to the host to show.
  void DrawAndPresent();
  bool DrawCovered();
  bool PreparePicture();
  // The whole composite built anew from the prepared picture and drawn onto
  // the surface, as the first paint after preparation does.
  void ComposeAll();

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
  std::vector<ListEntry> ListEntries() const;
  // The comment of the entry on show (the text after "] " of its info line),
  // or empty when there is none.
  std::string CurrentComment() const;

  DrawSurface& Surface() { return m_surface; }
  const DrawSurface& Surface() const { return m_surface; }
  // Counts the pictures shown since the start: tells one picture from the
  // next even when a list starts again at the same place.
  uint64_t PictureSerial() const { return m_pictureSerial; }
  // How often the end of the list has been reported (the export stops there).
  int EndOfListReports() const { return m_endReports; }

  // Process-wide flags of the timer handler.
  static bool s_introPending;
  static bool s_inTimer;
  // Back to the state of a fresh process (tests).
  static void ResetProcessStateForTesting();

  // The view's state, named as the window's members.
  std::string m_listPath;
  bool m_listLoaded = false;
  bool m_autoRun = false;
  uint32_t m_timerId = 0;
  bool m_prepared = false;
  uint8_t* m_pictureBits = nullptr;
  uint8_t* m_templateBits = nullptr;
  float m_opacity = 1.0f;
  int m_pictureWidth = 0, m_pictureHeight = 0;
  int m_templateWidth = 0, m_templateHeight = 0;
  int m_marginX = 0, m_marginY = 0;
  int m_index = -1;
  std::vector<std::string> m_picturePaths;
  std::vector<std::string> m_infoLines;
  std::string m_currentFile;
  CRgbImage m_picture;
  CRgbImage m_template;
  int m_offsetX = 0, m_offsetY = 0;
  TileGrid m_grid;
  RunSettings m_settings;

 private:
  void SetShowTimer();
  bool PrepareOrSkip();
  // The template of the settings, decoded when its name changed.
  bool LoadTemplate();
  // False when the template cannot be brought to the size of the tiles.
  bool ScaleTemplate();
  void ReportTemplate(const std::string& why);
  // Fits the prepared picture to a new client size without reading the
  // file again at every step; the grid keeps what was uncovered.
  bool RefitPicture();
  bool PrepareAgain();
  void RemarkTilesBeyondPicture();
  void PickRandomTemplate();
  PrefetchKey PrefetchKeyFor(int index) const;
  // Has the worker make the next entry ready while this one is shown.
  void PrefetchNext();
  void MarkTilesBeyondPicture();
  struct Area {
    int x0, y0, x1, y1;
  };
  bool CollectChangedAreas(std::vector<Area>* areas) const;
  // Builds the composite of one area and draws it.
  void ComposeArea(const Area& a);
  // Blends every covered template that reaches into the w x h area at
  // (ax, ay) of the picture onto `area`, a packed buffer of that area.
  void BlendCoveredOnto(uint8_t* area, int w, int h, int ax, int ay) const;
  void PlayIntroTiles();

  IShowHost* m_host;
  CProcessSupport* m_store;
  DrawSurface m_surface;
  bool m_templateFailReported = false;
  // The grid that the surface shows, so that a reveal step recomposes only
  // the tiles that changed, and the buffer an area is composed in.
  std::vector<uint8_t> m_scratch;
  TileGrid m_composedGrid;
  bool m_composed = false;
  bool m_surfaceStale = false;
  PicturePrefetcher m_prefetch;
  int m_endReports = 0;
  ColorRef m_background = kDesktopColour;
  uint64_t m_pictureSerial = 0;
  // Set when the picture failed to load (as opposed to a missing template).
  bool m_pictureFailed = false;
  bool m_refit = false;
  // The current picture cut to its region, before fitting, for refits.
  CRgbImage m_source;
  uint64_t m_sourceSerial = 0;
  CRgbImage m_templateSource;
  std::string m_templateSourcePath;
  // Cells uncovered only because they lie beyond the picture.
  TileGrid m_beyond;
};

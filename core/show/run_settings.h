// The run settings the whole show reads in place, with their defaults, and
// how they travel to and from the settings file.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/picture_source.h"

class CProcessSupport;

struct RunSettings {
  uint32_t m_delay = 3;         // seconds per automatic step
  uint32_t m_transparency = 0;  // percent, 0 = opaque
  uint32_t m_tilesX = 8;
  uint32_t m_tilesY = 5;
  std::string m_templateFile = "defmaske.png";
  int m_showFileNames = 0;
  int m_randomTemplate = 0;
  int m_cameraOrientation = 1;  // a JPEG's Exif orientation turns it (any value but 0)
  // The grid lies over the picture's own rectangle, exactly X x Y equal
  // tiles, whatever the window's shape; 0: the grid follows the window.
  int m_tilesOverPicture = 0;
  // The reveal style by its name (kRevealStyleNames); "zufall" picks one
  // per picture.
  std::string m_revealStyle = "puzzle";
};

// How the show, the list manager and the command-line tool load pictures.
DecodeOptions PictureOptions(const RunSettings& settings);

// The names of [AUFDECKEN] art, in the dialog's order; the last one picks
// a style per picture.
extern const char* const kRevealStyleNames[5];

constexpr uint32_t kMinTiles = 2, kMaxTiles = 40;
constexpr uint32_t kMaxDelay = 10000;

// Reads the settings in the start-up order, each with the current value as
// default. Tile counts and delay outside the dialog's ranges are clamped:
// the tile grid has a fixed capacity.
void ReadRunSettings(CProcessSupport& store, RunSettings* settings);
// Writes the settings in the settings dialog's order; false when any of them
// did not reach the file.
bool WriteRunSettings(CProcessSupport& store, const RunSettings& settings);

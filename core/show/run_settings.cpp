/*
 * Moves the run settings between the settings store and RunSettings. Reading mostly offers the
 * value already in the struct as the default, then clamps the tile counts, the over-picture flag
 * and the delay; the other numbers are taken as they come. Writing stores the values without
 * clamping them, so limits are applied on the way in.
 */
#include "show/run_settings.h"

#include <algorithm>

#include <cstring>

#include "settings/process_support.h"

namespace {

uint32_t ReadUnsigned(CProcessSupport& store, const char* section, const char* key, uint32_t current) {
  // Starts as the current value, so that is what comes back if the read leaves it untouched.
  int value = static_cast<int>(current);
  store.ReadInt(section, key, &value, static_cast<int>(current));
  return static_cast<uint32_t>(value);
}

// Judges the raw value as signed: a stored -5 arrives as 4294967291 and becomes `lo`, where an
// unsigned comparison would give `hi`.
uint32_t ClampSigned(uint32_t raw, long lo, long hi) {
  const long v = static_cast<int32_t>(raw);
  return static_cast<uint32_t>(std::clamp(v, lo, hi));
}

}  // namespace

const char* const kRevealStyleNames[5] = {"puzzle", "mosaik", "unschaerfe", "zoom", "zufall"};

void ReadRunSettings(CProcessSupport& store, RunSettings* s) {
  char style[32];
  // A name the program does not know keeps the tiles.
  if (store.ReadString("AUFDECKEN", "art", style, sizeof style, s->m_revealStyle.c_str()) == 0) {
    // The name read is already in `style`, so the string that served as its default can be
    // overwritten.
    s->m_revealStyle = "puzzle";
    for (const char* name : kRevealStyleNames)
      if (std::strcmp(style, name) == 0) s->m_revealStyle = name;
  }
  s->m_transparency = ReadUnsigned(store, "PUZZLE", "transparenz", s->m_transparency);
  char name[256];
  // The default here is a fixed name, not the current template.
  if (store.ReadString("PUZZLE", "file", name, sizeof name, "defmaske.png") == 0) s->m_templateFile = name;
  store.ReadInt("PUZZLE", "zufall", &s->m_randomTemplate, s->m_randomTemplate);
  s->m_tilesX = ClampSigned(ReadUnsigned(store, "TEILE", "x", s->m_tilesX), kMinTiles, kMaxTiles);
  s->m_tilesY = ClampSigned(ReadUnsigned(store, "TEILE", "y", s->m_tilesY), kMinTiles, kMaxTiles);
  s->m_tilesOverPicture = ClampSigned(ReadUnsigned(store, "TEILE", "ambild", s->m_tilesOverPicture), 0, 1);
  store.ReadInt("FENSTER", "showfile", &s->m_showFileNames, s->m_showFileNames);
  s->m_delay = ClampSigned(ReadUnsigned(store, "AUTO", "delay", s->m_delay), 0, kMaxDelay);
  store.ReadInt("BILD", "kameraausrichtung", &s->m_cameraOrientation, s->m_cameraOrientation);
}

bool WriteRunSettings(CProcessSupport& store, const RunSettings& s) {
  // Every write is tried, so one that fails loses no more than itself.
  bool ok = store.WriteInt("TEILE", "x", static_cast<int>(s.m_tilesX)) == PS_OK;
  // `ok` stands last in each line because && stops at a false left side; put first, one failure
  // would skip the remaining writes.
  ok = store.WriteInt("TEILE", "y", static_cast<int>(s.m_tilesY)) == PS_OK && ok;
  ok = store.WriteInt("TEILE", "ambild", s.m_tilesOverPicture) == PS_OK && ok;
  ok = store.WriteInt("FENSTER", "showfile", s.m_showFileNames) == PS_OK && ok;
  ok = store.WriteString("PUZZLE", "file", s.m_templateFile.c_str()) == PS_OK && ok;
  ok = store.WriteInt("PUZZLE", "transparenz", static_cast<int>(s.m_transparency)) == PS_OK && ok;
  ok = store.WriteInt("PUZZLE", "zufall", s.m_randomTemplate) == PS_OK && ok;
  ok = store.WriteInt("AUTO", "delay", static_cast<int>(s.m_delay)) == PS_OK && ok;
  ok = store.WriteInt("BILD", "kameraausrichtung", s.m_cameraOrientation) == PS_OK && ok;
  ok = store.WriteString("AUFDECKEN", "art", s.m_revealStyle.c_str()) == PS_OK && ok;
  return ok;
}

DecodeOptions PictureOptions(const RunSettings& s) {
  DecodeOptions options;
  // The setting is not clamped when read, so any nonzero value, such as 2, counts as on.
  options.cameraOrientation = s.m_cameraOrientation != 0;
  return options;
}

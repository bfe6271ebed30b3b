// What a key does in the show's windows. Presentation clickers send
// PageDown/PageUp, F5, Escape and "."/"B"; the show gives each of them a
// safe meaning: forward keys uncover, backward keys do nothing (a "back"
// press must never skip a picture).
#pragma once

class QKeyEvent;

enum class ShowKey {
  Unknown,     // not the show's: handed on
  NextTile,    // as SPACE
  RevealAll,   // ESC
  Nothing,     // taken, but does nothing
  FullScreen,  // enters fullscreen, as a slide show starts
  Blank,       // black screen and back
  Caption,     // the comment as a caption, and away again
};

ShowKey ClassifyShowKey(const QKeyEvent& event);

// What the presentation needs of the frame around the view.
#pragma once

class IPresentationFrame {
 public:
  virtual ~IPresentationFrame() = default;
  // F5 from a clicker: fullscreen as a slide show starts.
  virtual void EnterFullScreen() = 0;
  // Fullscreen or the audience screen came or went: menus show the state.
  virtual void PresentationChanged() = 0;
};

// The hook through which the export shows a whole picture's comment as the
// show's caption. The core knows where the picture lies and what its comment
// is; the letters are drawn by whoever implements the stage (the window's
// caption painter), so this folder stays free of a toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The picture's rectangle on the frame and its comment as the list holds it.
struct CaptionPlace {
  int x = 0, y = 0, width = 0, height = 0;
  std::string comment;
};

class ICaptionStage {
 public:
  virtual ~ICaptionStage() = default;
  // Draws the caption onto `rgb` (a copy of the frame, `width` x `height`,
  // rows `stride` bytes apart); may leave it as it is.
  virtual void Draw(uint8_t* rgb, size_t stride, int width, int height, const CaptionPlace& place) = 0;
};

// Where the export's frames go: numbered PNG files in a folder, or a video.
// The writer gets each distinct frame once with how many frames of the
// output it stands for; nothing is visible under the target's name until
// Finish succeeded, and a writer dropped before that leaves nothing behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class IFrameWriter {
 public:
  virtual ~IFrameWriter() = default;
  // RGB rows `stride` bytes apart, at the size the writer was opened with.
  // False (Error says why) when it cannot be written.
  virtual bool WriteFrame(const uint8_t* rgb, size_t stride, int repeats) = 0;
  // The last frame stands `repeats` frames more (a long hold comes in parts,
  // so that a cancel is seen between them).
  virtual bool Repeat(int repeats) = 0;
  // Completes the output under its name; false (Error says why) when that
  // fails, and then nothing is left under the name.
  virtual bool Finish() = 0;
  virtual const std::string& Error() const = 0;
};

// Plays a list as the show does when it is started and SPACE is pressed until
// the end-of-list message, and hands every frame to a writer with how long it
// stands. The command line and the menu's export run this same loop; the
// caller builds the show (its host, size and settings) and the writer.
#pragma once

#include <functional>
#include <string>

#include "export/caption_stage.h"
#include "export/frame_plan.h"
#include "export/frame_writer.h"

class ShowCore;

enum class ExportResult { Done, ListUnreadable, WriteFailed, Cancelled };

// Told after each frame and each second of video: frames handed to the
// writer and an estimate of all of them; returning false cancels the export.
using ExportProgress = std::function<bool(int frames, int estimate)>;

// Finishes the writer when every frame is written (the result says whether
// that worked); on any other result the writer is left unfinished, to be
// dropped by the caller. With `captions`, every frame of a whole picture that
// has a comment goes to the writer with the comment drawn on by the stage;
// without, the frames are the surface as it is.
ExportResult PlayReveal(ShowCore* show, const std::string& list, const RevealTiming& timing, IFrameWriter* out,
                        const ExportProgress& progress = nullptr, ICaptionStage* captions = nullptr);

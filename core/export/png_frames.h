// Writes each frame once as OUTDIR/frame-NNNNN.png with fast compression
// (the repeats of a video mean nothing here). Every file is written under a
// temporary name and renamed, so a failure leaves no partial frame.
#pragma once

#include <memory>
#include <string>

#include "export/frame_writer.h"

// Creates the folder when it is missing; null (with `error`) when it cannot.
std::unique_ptr<IFrameWriter> OpenPngFrames(const std::string& outDir, int width, int height, std::string* error);

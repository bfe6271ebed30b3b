// Writes the frames as a video through FFmpeg's libraries: H.264 in MP4 or
// VP9 in WebM, in BT.709 4:2:0 as players expect. Frames are encoded and
// written as they come (memory stays bounded), into a temporary file beside
// the target that is renamed onto it by Finish.
#pragma once

#include <memory>
#include <string>

#include "export/frame_writer.h"

enum class VideoCodec { H264, VP9 };

// The codec a file name asks for: ".mp4" H.264, ".webm" VP9 (any case).
bool VideoCodecForPath(const std::string& path, VideoCodec* codec);

struct VideoFormat {
  std::string path;
  VideoCodec codec = VideoCodec::H264;
  int width = 0, height = 0, fps = 25;
};

// Null with `error` when the size does not suit the codec, the library
// lacks the encoder or the temporary file cannot be made.
std::unique_ptr<IFrameWriter> OpenVideoWriter(const VideoFormat& format, std::string* error);

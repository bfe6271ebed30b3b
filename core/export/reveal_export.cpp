#include "export/reveal_export.h"

#include <algorithm>
#include <vector>

#include "show/show_core.h"

namespace {

// A step for every tile of every picture, its whole picture, and the end.
int EstimateFrames(const ShowCore& show) {
  const long long tiles = static_cast<long long>(show.Settings().m_tilesX) * show.Settings().m_tilesY;
  const long long all = show.Sequence().Count() * (tiles + 1) + 1;
  return static_cast<int>(std::min<long long>(all, 1 << 30));
}

// The picture's place on the surface, as the window puts its caption.
CaptionPlace PlaceOf(const ShowCore& show) {
  const DrawSurface& s = show.Surface();
  CaptionPlace place;
  place.width = s.Width();
  place.height = s.Height();
  const CoverComposer& c = show.Composer();
  if (c.PictureBits()) {
    const int left = std::max(0, c.OffsetX()), top = std::max(0, c.OffsetY());
    place.x = left;
    place.y = top;
    place.width = std::max(0, std::min(s.Width(), c.OffsetX() + c.PictureWidth()) - left);
    place.height = std::max(0, std::min(s.Height(), c.OffsetY() + c.PictureHeight()) - top);
  }
  place.comment = show.CurrentComment();
  return place;
}

bool HasText(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

}  // namespace

ExportResult PlayReveal(ShowCore* show, const std::string& list, const RevealTiming& timing, IFrameWriter* out,
                        const ExportProgress& progress, ICaptionStage* captions) {
  if (!show->LoadPictureList(list)) return ExportResult::ListUnreadable;
  FramePlan plan(timing);
  const int estimate = EstimateFrames(*show);
  int frames = 0;
  // The captioned frame is drawn on a copy: the surface is the show's own.
  std::vector<uint8_t> captioned;
  const auto frameBits = [&]() -> const uint8_t* {
    const DrawSurface& s = show->Surface();
    if (!captions || !show->ShownWhole()) return s.Bits();
    CaptionPlace place = PlaceOf(*show);
    if (!HasText(place.comment) || place.width <= 0 || place.height <= 0) return s.Bits();
    const size_t bytes = static_cast<size_t>(s.Stride()) * s.Height();
    captioned.assign(s.Bits(), s.Bits() + bytes);
    captions->Draw(captioned.data(), static_cast<size_t>(s.Stride()), s.Width(), s.Height(), place);
    return captioned.data();
  };
  const auto write = [&] {
    const DrawSurface& s = show->Surface();
    // The press that finds the list at its end shows nothing new: the last
    // picture has stood its time already.
    int repeats = show->EndOfListReports() > 0 ? 0 : plan.Next(show->ShownWhole());
    // A second of video at a time between the questions whether to go on.
    const int part = std::max(1, timing.fps);
    if (!out->WriteFrame(frameBits(), static_cast<size_t>(s.Stride()), std::min(repeats, part)))
      return ExportResult::WriteFailed;
    ++frames;
    for (repeats -= part;; repeats -= part) {
      if (progress && !progress(frames, std::max(frames, estimate))) return ExportResult::Cancelled;
      if (repeats <= 0) return ExportResult::Done;
      if (!out->Repeat(std::min(repeats, part))) return ExportResult::WriteFailed;
    }
  };
  // A list whose every picture failed has ended already: nothing to write.
  if (show->EndOfListReports() == 0) {
    const ExportResult r = write();
    if (r != ExportResult::Done) return r;
  }
  while (show->EndOfListReports() == 0) {
    show->OnNextTile();
    const ExportResult r = write();
    if (r != ExportResult::Done) return r;
  }
  return out->Finish() ? ExportResult::Done : ExportResult::WriteFailed;
}

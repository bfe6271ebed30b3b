#include "export/reveal_export.h"

#include <algorithm>

#include "show/show_core.h"

namespace {

// A step for every tile of every picture, its whole picture, and the end.
int EstimateFrames(const ShowCore& show) {
  const long long tiles = static_cast<long long>(show.Settings().m_tilesX) * show.Settings().m_tilesY;
  const long long all = show.Sequence().Count() * (tiles + 1) + 1;
  return static_cast<int>(std::min<long long>(all, 1 << 30));
}

}  // namespace

ExportResult PlayReveal(ShowCore* show, const std::string& list, const RevealTiming& timing, IFrameWriter* out,
                        const ExportProgress& progress) {
  if (!show->LoadPictureList(list)) return ExportResult::ListUnreadable;
  FramePlan plan(timing);
  const int estimate = EstimateFrames(*show);
  int frames = 0;
  const auto write = [&] {
    const DrawSurface& s = show->Surface();
    // The press that finds the list at its end shows nothing new: the last
    // picture has stood its time already.
    int repeats = show->EndOfListReports() > 0 ? 0 : plan.Next(show->ShownWhole());
    // A second of video at a time between the questions whether to go on.
    const int part = std::max(1, timing.fps);
    if (!out->WriteFrame(s.Bits(), static_cast<size_t>(s.Stride()), std::min(repeats, part)))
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

/*
 * Reveals a picture as a series of whole frames, from all-zero pixels at step 0 to the placed
 * picture at the last step, with each style's Maker filling those between. Step and ShowWhole just
 * move m_done; Draw then collects or makes that frame, puts it on the surface and starts the
 * following one on a worker. The worker reads a shared copy of the picture and values captured by
 * the maker, so it does not depend on members that change meanwhile.
 */
#include "show/frame_style.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/draw_surface.h"
#include "reveal/blur_style_pixels.h"
#include "reveal/mosaic_style_pixels.h"
#include "reveal/zoom_detail.h"
#include "show/cover_composer.h"
#include "show/random_generator.h"
#include "show/run_settings.h"

void FrameStyle::CoverAll() {
  m_done = 0;
  // Makes the next Draw paint even if m_done was 0 before.
  m_drawn = -1;
}

int FrameStyle::StepsTotal() const {
  return static_cast<int>(m_settings.m_tilesX * m_settings.m_tilesY);
}

StyleFailure FrameStyle::PicturePlaced(const StyleInputs&, bool refit) {
  // A frame's key tells nothing about the picture, so one left from the old picture would be taken
  // for the new one.
  m_ahead.Drop();
  m_drawn = -1;
  m_frameStep = -1;
  auto source = std::make_shared<Source>();
  source->w = m_composer.PictureWidth();
  source->h = m_composer.PictureHeight();
  const uint8_t* bits = m_composer.PictureBits();
  if (bits && source->w > 0 && source->h > 0) source->bits.assign(bits, bits + static_cast<size_t>(source->w) * source->h * 3);
  m_source = source;
  // Has to precede StartAhead: ZoomStyle picks its detail here, and Maker copies the detail when
  // called.
  NewPicture(bits, source->w, source->h, refit);
  // The first step is made while the covered picture shows.
  StartAhead(m_done + 1);
  return StyleFailure::None;
}

void FrameStyle::Release() {
  m_ahead.Drop();
  m_source.reset();
  m_drawn = -1;
  m_frameStep = -1;
  // Swapping with a temporary gives the memory back, which clear() need not do. m_done stays, so a
  // picture placed later goes on at the same step.
  std::vector<uint8_t>().swap(m_frame);
  std::vector<uint8_t>().swap(m_spare);
}

bool FrameStyle::Step() {
  if (m_done >= StepsTotal()) return false;
  ++m_done;
  return true;
}

void FrameStyle::ShowWhole() {
  m_done = StepsTotal();
}

// Runs on the worker as well as in Draw, so it works from its arguments alone. The frame has its
// full size before `make` writes to it.
bool FrameStyle::FrameFor(const Source& src, const FrameMaker& make, int step, int steps,
                          std::vector<uint8_t>* frame) {
  frame->resize(src.bits.size());
  if (step <= 0) {
    std::fill(frame->begin(), frame->end(), 0);
    return true;
  }
  // The last step is the placed picture itself, whatever a style makes.
  if (step >= steps) {
    std::copy(src.bits.begin(), src.bits.end(), frame->begin());
    return true;
  }
  return make(src.bits.data(), src.w, src.h, step, steps, frame->data());
}

// The total sits in the upper 32 bits, so changed tile counts make old frames stale: step 5 of 48
// and step 5 of 60 differ. -1 is left free to mean no frame.
long long FrameStyle::AheadKey(int step) const {
  return static_cast<long long>(StepsTotal()) << 32 | static_cast<unsigned>(step);
}

void FrameStyle::StartAhead(int step) {
  if (!m_source || m_source->bits.empty() || step > StepsTotal()) return;
  // Maker() is evaluated here, on the calling thread; the shared pointer keeps the pixels alive
  // even if m_source is replaced.
  m_ahead.Start(AheadKey(step), std::move(m_spare),
                [source = m_source, make = Maker(), step, steps = StepsTotal()](std::vector<uint8_t>* frame) {
                  return FrameFor(*source, make, step, steps, frame);
                });
  m_spare.clear();
}

bool FrameStyle::Draw() {
  if (!m_composer.HasPicture() || !m_source || m_source->bits.empty()) return true;
  if (m_drawn == m_done) return true;
  // A frame already made for this step is painted again without being rebuilt.
  const bool ready = m_frameStep == AheadKey(m_done) && m_frame.size() == m_source->bits.size();
  if (!ready) {
    std::vector<uint8_t> made;
    // Waits if the worker is still busy with this step. After a jump, say from step 5 to 48, the
    // frame made for step 6 is dropped and step 48 is made below.
    if (m_ahead.Take(AheadKey(m_done), &made)) {
      // The previous frame's memory becomes the spare that StartAhead hands to the worker, so
      // buffers are reused from step to step.
      m_spare.swap(m_frame);
      m_frame.swap(made);
    } else if (!FrameFor(*m_source, Maker(), m_done, StepsTotal(), &m_frame)) {
      // m_frame may be partly overwritten, so it must not pass as ready for any step.
      m_frameStep = -1;
      return false;
    }
    m_frameStep = AheadKey(m_done);
  }
  m_composer.Surface()->PutPixels(m_frame.data(), m_source->w, m_source->h, m_composer.OffsetX(),
                                  m_composer.OffsetY());
  m_drawn = m_done;
  // The next step is being made before it is asked for.
  if (m_done < StepsTotal()) StartAhead(m_done + 1);
  return true;
}

RevealSave FrameStyle::Save() const {
  RevealSave save;
  save.style = Name();
  const std::string state = SaveState();
  if (!state.empty()) save.style += " " + state;
  save.tilesX = static_cast<int>(m_settings.m_tilesX);
  save.tilesY = static_cast<int>(m_settings.m_tilesY);
  save.uncovered.assign(static_cast<size_t>(save.tilesX + 1) * (save.tilesY + 1), 0);
  // The ones are a plain count, not tile positions. With 8 x 6 tiles there are 63 cells and at
  // most 48 steps, so they fit.
  std::fill(save.uncovered.begin(), save.uncovered.begin() + m_done, 1);
  return save;
}

void FrameStyle::Restore(const RevealSave& save) {
  m_ahead.Drop();
  m_drawn = -1;
  m_frameStep = -1;
  m_done = 0;
  const size_t blank = save.style.find(' ');
  // The state is read before the tile counts are compared, so a zoom detail survives changed
  // counts although the steps begin again at 0.
  if (save.style.compare(0, blank, Name()) == 0 && blank != std::string::npos) RestoreState(save.style.substr(blank + 1));
  const bool sameCounts = save.tilesX == static_cast<int>(m_settings.m_tilesX) &&
                          save.tilesY == static_cast<int>(m_settings.m_tilesY);
  if (!sameCounts) return;
  const auto ones = std::count_if(save.uncovered.begin(), save.uncovered.end(), [](uint8_t v) { return v != 0; });
  // Capped because a save may hold more ones than there are steps: 63 set cells for 8 x 6 tiles
  // give 48.
  m_done = std::min(static_cast<int>(ones), StepsTotal());
}

FrameStyle::FrameMaker MosaicStyle::Maker() const {
  return [](const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) {
    return MosaicPixels(src, w, h, MosaicBlockSize(w, h, step, steps), dst);
  };
}

FrameStyle::FrameMaker BlurStyle::Maker() const {
  return [](const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) {
    return BlurPixels(src, w, h, BlurRadius(w, h, step, steps), dst);
  };
}

void ZoomStyle::CoverAll() {
  FrameStyle::CoverAll();
  // Covering anew lets the next picture placed choose a fresh detail.
  m_keepDetail = false;
}

// The detail in parts of 1/65536 of the picture's sides: whole numbers, so
// the save reads the same everywhere.
std::string ZoomStyle::SaveState() const {
  std::string text;
  for (double part : {m_detailX, m_detailY, m_detailW, m_detailH}) {
    if (!text.empty()) text += ' ';
    text += std::to_string(std::lround(part * kDetailUnit));
  }
  return text;
}

void ZoomStyle::RestoreState(const std::string& state) {
  long parts[4];
  size_t pos = 0;
  for (long& part : parts) {
    while (pos < state.size() && state[pos] == ' ') ++pos;
    const size_t end = state.find(' ', pos);
    const std::string number = state.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // Digits alone, at most six, cannot overflow a long in stol. Fewer than four numbers end here
    // too, as the next one reads empty; the current detail then stays unchanged.
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos) return;
    part = std::stol(number);
    pos = end == std::string::npos ? state.size() : end;
  }
  // A detail that does not lie inside the picture is chosen anew.
  if (parts[2] <= 0 || parts[3] <= 0 || parts[0] + parts[2] > kDetailUnit || parts[1] + parts[3] > kDetailUnit) return;
  m_detailX = static_cast<double>(parts[0]) / kDetailUnit;
  m_detailY = static_cast<double>(parts[1]) / kDetailUnit;
  m_detailW = static_cast<double>(parts[2]) / kDetailUnit;
  m_detailH = static_cast<double>(parts[3]) / kDetailUnit;
  m_keepDetail = true;
}

void ZoomStyle::NewPicture(const uint8_t* src, int w, int h, bool refit) {
  // A refit keeps the detail: it is stored as fractions of the sides and so holds at any size.
  if (refit || !src || w <= 0 || h <= 0) return;
  // A resumed picture goes on with the detail the room saw.
  if (m_keepDetail) {
    // Cleared at once, so the restored detail serves for one picture.
    m_keepDetail = false;
    return;
  }
  const ZoomRect d = ChooseZoomDetail(src, w, h, [] { return ShowRandom(); });
  if (d.w <= 0 || d.h <= 0) return;
  m_detailX = static_cast<double>(d.x) / w;
  m_detailY = static_cast<double>(d.y) / h;
  m_detailW = static_cast<double>(d.w) / w;
  m_detailH = static_cast<double>(d.h) / h;
}

FrameStyle::FrameMaker ZoomStyle::Maker() const {
  return [dx = m_detailX, dy = m_detailY, dw = m_detailW, dh = m_detailH](const uint8_t* src, int w, int h, int step,
                                                                           int steps, uint8_t* dst) {
    ZoomRect detail;
    detail.w = std::max(1, std::min(w, static_cast<int>(dw * w + 0.5)));
    detail.h = std::max(1, std::min(h, static_cast<int>(dh * h + 0.5)));
    // The position is limited by the rounded size: for w 10, dw 0.25 and dx 0.75, the width rounds
    // to 3 and x to 8, which is pulled back to 7.
    detail.x = std::max(0, std::min(w - detail.w, static_cast<int>(dx * w + 0.5)));
    detail.y = std::max(0, std::min(h - detail.h, static_cast<int>(dy * h + 0.5)));
    return ZoomPixels(src, w, h, ZoomStepRect(w, h, detail, step, steps), dst, w, h);
  };
}

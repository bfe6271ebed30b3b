#include "show/frame_style.h"

#include <algorithm>
#include <cstring>

#include "base/draw_surface.h"
#include "reveal/blur_style_pixels.h"
#include "reveal/mosaic_style_pixels.h"
#include "reveal/zoom_detail.h"
#include "show/cover_composer.h"
#include "show/random_generator.h"
#include "show/run_settings.h"

void FrameStyle::CoverAll() {
  m_done = 0;
  m_drawn = -1;
  m_aheadStep = -1;
}

int FrameStyle::StepsTotal() const {
  return static_cast<int>(m_settings.m_tilesX * m_settings.m_tilesY);
}

StyleFailure FrameStyle::PicturePlaced(const StyleInputs&, bool refit) {
  m_drawn = -1;
  m_aheadStep = -1;
  NewPicture(m_composer.PictureBits(), m_composer.PictureWidth(), m_composer.PictureHeight(), refit);
  return StyleFailure::None;
}

bool FrameStyle::Step() {
  if (m_done >= StepsTotal()) return false;
  ++m_done;
  return true;
}

void FrameStyle::ShowWhole() {
  m_done = StepsTotal();
}

bool FrameStyle::FrameFor(int step, std::vector<uint8_t>* frame) {
  const int w = m_composer.PictureWidth(), h = m_composer.PictureHeight();
  const uint8_t* src = m_composer.PictureBits();
  frame->resize(static_cast<size_t>(w) * h * 3);
  if (step <= 0) {
    std::fill(frame->begin(), frame->end(), 0);
    return true;
  }
  // The last step is the placed picture itself, whatever a style makes.
  if (step >= StepsTotal()) {
    std::memcpy(frame->data(), src, frame->size());
    return true;
  }
  return MakeFrame(src, w, h, step, StepsTotal(), frame->data());
}

bool FrameStyle::Draw() {
  if (!m_composer.HasPicture()) return true;
  if (m_drawn == m_done) return true;
  const int w = m_composer.PictureWidth(), h = m_composer.PictureHeight();
  if (m_aheadStep == m_done && m_ahead.size() == static_cast<size_t>(w) * h * 3) {
    m_frame.swap(m_ahead);
  } else if (!FrameFor(m_done, &m_frame)) {
    return false;
  }
  m_aheadStep = -1;
  m_composer.Surface()->PutPixels(m_frame.data(), w, h, m_composer.OffsetX(), m_composer.OffsetY());
  m_drawn = m_done;
  // The next step is ready before it is asked for.
  if (m_done < StepsTotal() && FrameFor(m_done + 1, &m_ahead)) m_aheadStep = m_done + 1;
  return true;
}

RevealSave FrameStyle::Save() const {
  RevealSave save;
  save.tilesX = static_cast<int>(m_settings.m_tilesX);
  save.tilesY = static_cast<int>(m_settings.m_tilesY);
  save.uncovered.assign(static_cast<size_t>(save.tilesX + 1) * (save.tilesY + 1), 0);
  std::fill(save.uncovered.begin(), save.uncovered.begin() + m_done, 1);
  return save;
}

void FrameStyle::Restore(const RevealSave& save) {
  m_drawn = -1;
  m_aheadStep = -1;
  m_done = 0;
  const bool sameCounts = save.tilesX == static_cast<int>(m_settings.m_tilesX) &&
                          save.tilesY == static_cast<int>(m_settings.m_tilesY);
  if (!sameCounts) return;
  const auto ones = std::count_if(save.uncovered.begin(), save.uncovered.end(), [](uint8_t v) { return v != 0; });
  m_done = std::min(static_cast<int>(ones), StepsTotal());
}

bool MosaicStyle::MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) {
  return MosaicPixels(src, w, h, MosaicBlockSize(w, h, step, steps), dst);
}

bool BlurStyle::MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) {
  return BlurPixels(src, w, h, BlurRadius(w, h, step, steps), dst);
}

void ZoomStyle::NewPicture(const uint8_t* src, int w, int h, bool refit) {
  if (refit || w <= 0 || h <= 0) return;
  const ZoomRect d = ChooseZoomDetail(src, w, h, [] { return ShowRandom(); });
  if (d.w <= 0 || d.h <= 0) return;
  m_detailX = static_cast<double>(d.x) / w;
  m_detailY = static_cast<double>(d.y) / h;
  m_detailW = static_cast<double>(d.w) / w;
  m_detailH = static_cast<double>(d.h) / h;
}

bool ZoomStyle::MakeFrame(const uint8_t* src, int w, int h, int step, int steps, uint8_t* dst) {
  ZoomRect detail;
  detail.w = std::max(1, std::min(w, static_cast<int>(m_detailW * w + 0.5)));
  detail.h = std::max(1, std::min(h, static_cast<int>(m_detailH * h + 0.5)));
  detail.x = std::max(0, std::min(w - detail.w, static_cast<int>(m_detailX * w + 0.5)));
  detail.y = std::max(0, std::min(h - detail.h, static_cast<int>(m_detailY * h + 0.5)));
  return ZoomPixels(src, w, h, ZoomStepRect(w, h, detail, step, steps), dst, w, h);
}

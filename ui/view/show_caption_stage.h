// The export's caption drawn by the show's own caption painter, so that a
// frame with the comment looks as the window does with K pressed.
#pragma once

#include <memory>

#include "export/caption_stage.h"

class QGuiApplication;

class ShowCaptionStage : public ICaptionStage {
 public:
  // Without an application (the command line) one is made on the offscreen
  // platform for the letters, so that no display is needed.
  ShowCaptionStage();
  ~ShowCaptionStage() override;
  void Draw(uint8_t* rgb, size_t stride, int width, int height, const CaptionPlace& place) override;

 private:
  std::unique_ptr<QGuiApplication> m_ownApp;
};

#include "view/show_caption_stage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "view/show_overlay.h"

namespace {

// QGuiApplication keeps a reference to its argument count.
int g_argc = 3;
char g_name[] = "zorvik3-cli";
char g_platformFlag[] = "-platform";
char g_platform[] = "offscreen";
char* g_argv[] = {g_name, g_platformFlag, g_platform, nullptr};

}  // namespace

ShowCaptionStage::ShowCaptionStage() {
  if (!QCoreApplication::instance()) m_ownApp = std::make_unique<QGuiApplication>(g_argc, g_argv);
}

ShowCaptionStage::~ShowCaptionStage() = default;

void ShowCaptionStage::Draw(uint8_t* rgb, size_t stride, int width, int height, const CaptionPlace& place) {
  const QString text = QString::fromLocal8Bit(place.comment.c_str()).trimmed();
  if (text.isEmpty()) return;
  // Painted as in the window: the surface's pixels in a 32-bit image, the
  // caption over them, the result back in the frame's format.
  QImage frame = QImage(rgb, width, height, static_cast<qsizetype>(stride), QImage::Format_RGB888)
                     .convertToFormat(QImage::Format_RGB32);
  {
    QPainter painter(&frame);
    PaintCaption(painter, QRect(place.x, place.y, place.width, place.height), text);
  }
  const QImage back = frame.convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) std::copy_n(back.constScanLine(y), static_cast<size_t>(width) * 3, rgb + y * stride);
}

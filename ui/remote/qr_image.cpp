/*
 * Encodes the text with libqrencode, which picks the symbol size, and paints its modules as
 * squares.
 */
#include "remote/qr_image.h"

#include <qrencode.h>

#include <QPainter>

namespace {

constexpr int kQuietZone = 4;

}  // namespace

QImage QrImage(const std::string& text, int scale) {
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (!code) return QImage();
  // The quiet zone lies on both sides: 21 modules at scale 4 give (21 + 8) * 4 = 116 pixels.
  const int side = (code->width + 2 * kQuietZone) * scale;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
      for (int x = 0; x < code->width; ++x)
        if (code->data[y * code->width + x] & 1)
          p.fillRect((x + kQuietZone) * scale, (y + kQuietZone) * scale, scale, scale, Qt::black);
  }
  QRcode_free(code);
  return image;
}

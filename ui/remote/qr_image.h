// A QR code of a text (libqrencode), black modules on white with the quiet
// zone, each module `scale` pixels. Null when the text does not fit.
#pragma once

#include <QImage>
#include <string>

QImage QrImage(const std::string& text, int scale);

// WebP files made with libwebp's encoder, for the tests' fixtures and the
// fuzz seeds, and an animation put together chunk by chunk around one.
#pragma once

#include <cstdint>
#include <string>

#include <webp/encode.h>

// Packed RGB (or RGBA with `alpha`), top row first; quality < 0 is lossless.
inline std::string WebpBytes(const uint8_t* samples, int w, int h, bool alpha, float quality) {
  uint8_t* out = nullptr;
  const int stride = w * (alpha ? 4 : 3);
  size_t size = 0;
  if (quality < 0) {
    size = alpha ? WebPEncodeLosslessRGBA(samples, w, h, stride, &out)
                 : WebPEncodeLosslessRGB(samples, w, h, stride, &out);
  } else {
    size = alpha ? WebPEncodeRGBA(samples, w, h, stride, quality, &out)
                 : WebPEncodeRGB(samples, w, h, stride, quality, &out);
  }
  std::string bytes(reinterpret_cast<const char*>(out), size);
  WebPFree(out);
  return bytes;
}

namespace webp_bytes {

inline void Le(std::string* b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string Chunk(const char* tag, const std::string& body) {
  std::string c(tag, 4);
  Le(&c, static_cast<uint32_t>(body.size()), 4);
  c += body;
  if (body.size() % 2 == 1) c.push_back(0);
  return c;
}

}  // namespace webp_bytes

// An animation of one frame, the given simple file's bitstream, on a canvas
// of its size.
inline std::string AnimatedWebpBytes(const std::string& simple, int w, int h) {
  using webp_bytes::Le;
  std::string vp8x;
  Le(&vp8x, 0x02, 4);  // animation flag, then three reserved bytes
  Le(&vp8x, static_cast<uint32_t>(w - 1), 3);
  Le(&vp8x, static_cast<uint32_t>(h - 1), 3);
  std::string anim;
  Le(&anim, 0, 4);  // background colour
  Le(&anim, 0, 2);  // loop for ever
  std::string frame;
  Le(&frame, 0, 3);
  Le(&frame, 0, 3);
  Le(&frame, static_cast<uint32_t>(w - 1), 3);
  Le(&frame, static_cast<uint32_t>(h - 1), 3);
  Le(&frame, 100, 3);  // duration in ms
  frame.push_back(0);
  frame += simple.substr(12);  // the VP8 or VP8L chunk after "RIFF", size, "WEBP"
  const std::string chunks =
      webp_bytes::Chunk("VP8X", vp8x) + webp_bytes::Chunk("ANIM", anim) + webp_bytes::Chunk("ANMF", frame);
  std::string file = "RIFF";
  Le(&file, static_cast<uint32_t>(4 + chunks.size()), 4);
  return file + "WEBP" + chunks;
}

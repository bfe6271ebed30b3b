// HEIC and AVIF files made with libheif's encoders (x265, aom), for the
// tests' fixtures and the fuzz seeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <libheif/heif.h>

// Encodes packed samples into a complete HEIC or AVIF file held in a string. HeifSetup picks the
// format, size, alpha, orientation and quality; HeifBytes fills a libheif image from the samples,
// encodes it into a context and has the context written out through AppendToString.
struct HeifSetup {
  heif_compression_format format = heif_compression_HEVC;
  int width = 0;
  int height = 0;
  bool alpha = false;
  heif_orientation orientation = heif_orientation_normal;
  int quality = 90;
};

namespace heif_bytes {

// The user pointer is the std::string handed to heif_context_write; appending keeps the result
// right however many pieces the data comes in.
inline heif_error AppendToString(heif_context*, const void* data, size_t size, void* user) {
  static_cast<std::string*>(user)->append(static_cast<const char*>(data), size);
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

}  // namespace heif_bytes

// `samples` packed RGB (or RGBA with alpha), top row first; "" when libheif
// refused something.
inline std::string HeifBytes(const HeifSetup& s, const uint8_t* samples) {
  std::string out;
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  heif_image* image = nullptr;
  heif_encoding_options* options = heif_encoding_options_alloc();
  const int channels = s.alpha ? 4 : 3;
  // Each later step runs only while ok holds, so a refusal skips the rest yet still reaches the
  // releases at the end.
  bool ok = heif_context_get_encoder_for_format(context, s.format, &encoder).code == heif_error_Ok;
  ok = ok && heif_encoder_set_logging_level(encoder, 0).code == heif_error_Ok;
  ok = ok && heif_encoder_set_lossy_quality(encoder, s.quality).code == heif_error_Ok;
  ok = ok && heif_image_create(s.width, s.height, heif_colorspace_RGB,
                               s.alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image)
                     .code == heif_error_Ok;
  ok = ok && heif_image_add_plane(image, heif_channel_interleaved, s.width, s.height, 8).code == heif_error_Ok;
  if (ok) {
    int stride = 0;
    uint8_t* rows = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const size_t rowBytes = static_cast<size_t>(s.width) * channels;
    // Copied row by row because libheif may pad its rows: stride can exceed rowBytes, while the
    // input has no gaps.
    for (int y = 0; y < s.height; ++y)
      std::memcpy(rows + static_cast<size_t>(y) * stride, samples + y * rowBytes, rowBytes);
    // Has to be set before the encode call, which reads the options.
    options->image_orientation = s.orientation;
    ok = heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok;
  }
  heif_writer writer{1, heif_bytes::AppendToString};
  ok = ok && heif_context_write(context, &writer, &out).code == heif_error_Ok;
  heif_encoding_options_free(options);
  heif_image_release(image);
  // Still null when no encoder was found for the format.
  if (encoder) heif_encoder_release(encoder);
  heif_context_free(context);
  // Drops whatever was already appended if writing failed midway.
  return ok ? out : "";
}

// JPEG through libjpeg. libjpeg reports errors by calling error_exit, which
// must not return: ours jumps back to the guarded function that started the
// work. Everything the library touches lives in a JpegSession owned by the
// caller of that function, so no object with a destructor is jumped over.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "imaging/decoders.h"
#include "imaging/orientation.h"

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;  // first, so libjpeg's pointer to it is ours too
  jmp_buf escape;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void IgnoreMessage(j_common_ptr) {}

struct JpegSession {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  PixelBlock pixels;
  int orientation = kOrientationAsStored;
  Placement placement;
  // Safe on a zeroed or half-created decompressor too.
  ~JpegSession() { jpeg_destroy_decompress(&info); }
};

void InstallErrors(JpegSession* s) {
  s->info.err = jpeg_std_error(&s->errors.manager);
  s->errors.manager.error_exit = LeaveOnError;
  s->errors.manager.output_message = IgnoreMessage;
}

// Creates the decompressor and reads the header up to the output size; runs
// under the caller's setjmp. The APP1 segments are kept when the Exif
// orientation is wanted.
void OpenJpeg(JpegSession* s, FILE* file, bool keepApp1) {
  jpeg_create_decompress(&s->info);
  jpeg_stdio_src(&s->info, file);
  if (keepApp1) jpeg_save_markers(&s->info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&s->info, TRUE);
  jpeg_calc_output_dimensions(&s->info);
}

// The first APP1 segment that holds Exif data decides.
int CameraOrientation(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1 || m->data_length < 6 || std::memcmp(m->data, "Exif\0", 6) != 0) continue;
    return ExifOrientation(m->data, m->data_length);
  }
  return kOrientationAsStored;
}

bool ReadHeaderGuarded(JpegSession* s, FILE* file) {
  InstallErrors(s);
  if (setjmp(s->errors.escape)) return false;
  OpenJpeg(s, file, false);
  return true;
}

bool IsCmykLike(const jpeg_decompress_struct& info) {
  return info.output_components == 4 && (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK);
}

void ConvertRow(const JSAMPLE* in, uint8_t* out, JDIMENSION width, int components) {
  for (JDIMENSION x = 0; x < width; ++x, out += 3) {
    if (components == 3) {
      out[0] = in[0], out[1] = in[1], out[2] = in[2];
      in += 3;
    } else if (components == 1) {
      out[0] = out[1] = out[2] = *in++;
    } else {
      const unsigned k = in[3];
      out[0] = static_cast<uint8_t>(in[0] * k / 255);
      out[1] = static_cast<uint8_t>(in[1] * k / 255);
      out[2] = static_cast<uint8_t>(in[2] * k / 255);
      in += 4;
    }
  }
}

// A file in several scans (progressive ones among them) is decoded through a
// buffer that holds the whole image as DCT coefficients, 128 bytes per block
// of every component. libjpeg sets no limit on it: a tiny file with a large
// size would have it ask for gigabytes, so it is held to the pixel limit.
uint64_t CoefficientBytes(j_decompress_ptr info) {
  if (!jpeg_has_multiple_scans(info)) return 0;
  uint64_t bytes = 0;
  for (int i = 0; i < info->num_components; ++i) {
    const jpeg_component_info& c = info->comp_info[i];
    const uint64_t across = (uint64_t{c.width_in_blocks} + c.h_samp_factor - 1) / c.h_samp_factor * c.h_samp_factor;
    const uint64_t down = (uint64_t{c.height_in_blocks} + c.v_samp_factor - 1) / c.v_samp_factor * c.v_samp_factor;
    bytes += across * down * sizeof(JBLOCK);
  }
  return bytes;
}

// Rows in any other layout cannot be delivered: the decode ends with the
// buffer as it is.
void ReadRows(JpegSession* s) {
  jpeg_decompress_struct& info = s->info;
  const int components = info.output_components;
  if (components != 1 && components != 3 && !IsCmykLike(info)) return;
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * static_cast<JDIMENSION>(components), 1);
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  const bool turned = s->orientation != kOrientationAsStored;
  // A turned picture's rows go through one stored row first.
  JSAMPARRAY stored = turned ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                         static_cast<JDIMENSION>(stride), 1)
                             : nullptr;
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    uint8_t* out = turned ? stored[0] : s->pixels.get() + y * stride;
    if (jpeg_read_scanlines(&info, row, 1) != 1) return;
    ConvertRow(row[0], out, info.output_width, components);
    if (turned) PlaceRows(s->placement, out, y, 1, static_cast<int>(info.output_width), s->pixels.get());
  }
}

// Once the buffer exists a library error only ends the decode: the rows read
// so far stay, the rest stays black.
void DecodeGuarded(JpegSession* s, FILE* file, const DecodeOptions& options) {
  InstallErrors(s);
  if (setjmp(s->errors.escape)) return;
  OpenJpeg(s, file, options.cameraOrientation);
  if (options.cameraOrientation) s->orientation = CameraOrientation(s->info);
  s->placement =
      PlacementFor(s->orientation, static_cast<int>(s->info.output_width), static_cast<int>(s->info.output_height));
  const size_t bytes = PixelBytes(s->info.output_width, s->info.output_height);
  if (bytes == 0 || CoefficientBytes(&s->info) > kMaxPixelBytes) return;
  s->pixels = AllocPixels(bytes);
  if (!s->pixels) return;
  jpeg_start_decompress(&s->info);
  ReadRows(s);
}

}  // namespace

bool ReadJpegHeader(PictureSource* source, int* width, int* height, int* bitsPerPixel) {
  if (!source || !source->file) return false;
  JpegSession session;
  if (!ReadHeaderGuarded(&session, source->file)) return false;
  *width = static_cast<int>(session.info.output_width);
  *height = static_cast<int>(session.info.output_height);
  *bitsPerPixel = 8 * session.info.output_components;
  return true;
}

PixelBlock DecodeJpeg(PictureSource* source, int* width, int* height) {
  if (!source || !source->file) return nullptr;
  JpegSession session;
  DecodeGuarded(&session, source->file, source->options);
  if (!session.pixels) return nullptr;
  *width = session.placement.width;
  *height = session.placement.height;
  return std::move(session.pixels);
}

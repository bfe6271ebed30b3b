// JPEG through libjpeg. libjpeg reports errors by calling error_exit, which
// must not return: ours jumps back to the guarded function that started the
// work. Everything the library touches lives in a JpegSession owned by the
// caller of that function, so no object with a destructor is jumped over.
#include <algorithm>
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

// The conversions into 24-bit rows, one loop per layout.
using RowConversion = void (*)(const JSAMPLE* in, uint8_t* out, JDIMENSION width);

void CopyRgb(const JSAMPLE* in, uint8_t* out, JDIMENSION width) {
  std::memcpy(out, in, static_cast<size_t>(width) * 3);
}

void GrayToRgb(const JSAMPLE* in, uint8_t* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
}

// Each ink scaled by K, as the library delivers Adobe's inverted CMYK.
void CmykToRgb(const JSAMPLE* in, uint8_t* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
    const unsigned k = in[3];
    out[0] = static_cast<uint8_t>(in[0] * k / 255);
    out[1] = static_cast<uint8_t>(in[1] * k / 255);
    out[2] = static_cast<uint8_t>(in[2] * k / 255);
  }
}

// None for a layout whose rows cannot be delivered.
RowConversion ConversionFor(const jpeg_decompress_struct& info) {
  if (info.output_components == 3) return CopyRgb;
  if (info.output_components == 1) return GrayToRgb;
  if (IsCmykLike(info)) return CmykToRgb;
  return nullptr;
}

// A file in several scans (progressive ones among them) is decoded through a
// buffer that holds the whole image as DCT coefficients, 128 bytes per block
// of every component. libjpeg sets no limit on it, so it counts against the
// decode's budget together with the picture.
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

// Rows asked for at a time: the library hands out up to a whole row group
// per call, and a band of a wide picture still stays in the cache.
constexpr JDIMENSION kBandRows = 16;

j_common_ptr Common(jpeg_decompress_struct* info) {
  return reinterpret_cast<j_common_ptr>(info);
}

// An honest Huffman-coded file spends at least one bit on every 8 x 8 block
// of the component in its first scan, and the coarsest sampling leaves that
// component one block per 32 x 32 pixels: 8192 pixels per byte at most (a
// camera's flattest photo comes to a few hundred). Arithmetic coding can pack
// a flat area tighter; no photograph is that flat. A file cut short is filled
// in by the library, so without this a tiny file claiming a huge size would
// decode into gigabytes of grey.
constexpr uint64_t kMostPixelsPerFileByte = 8192;

bool FileCanHold(const jpeg_decompress_struct& info, int64_t fileBytes) {
  if (fileBytes < 0) return true;  // unknown: the budget alone decides
  return uint64_t{info.output_width} * info.output_height <= static_cast<uint64_t>(fileBytes) * kMostPixelsPerFileByte;
}

// RGB as stored: the library writes straight into the picture's rows.
void ReadStraight(JpegSession* s) {
  jpeg_decompress_struct& info = s->info;
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  JSAMPROW rows[kBandRows];
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    const JDIMENSION n = std::min(kBandRows, info.output_height - y);
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = s->pixels.get() + (y + i) * stride;
    if (jpeg_read_scanlines(&info, rows, n) == 0) return;
  }
}

// Gray, CMYK or a turned picture: a band of rows is read, converted into
// the picture's rows or, when turned, into a band of 24-bit rows first.
void ReadThroughBand(JpegSession* s, RowConversion convert) {
  jpeg_decompress_struct& info = s->info;
  const JDIMENSION width = info.output_width;
  const size_t stride = static_cast<size_t>(width) * 3;
  const bool turned = s->orientation != kOrientationAsStored;
  JSAMPARRAY band = (*info.mem->alloc_sarray)(Common(&info), JPOOL_IMAGE,
                                              width * static_cast<JDIMENSION>(info.output_components), kBandRows);
  uint8_t* rgbBand =
      turned ? static_cast<uint8_t*>((*info.mem->alloc_large)(Common(&info), JPOOL_IMAGE, stride * kBandRows))
             : nullptr;
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    const JDIMENSION got = jpeg_read_scanlines(&info, band, kBandRows);
    if (got == 0) return;
    for (JDIMENSION i = 0; i < got; ++i)
      convert(band[i], turned ? rgbBand + i * stride : s->pixels.get() + (y + i) * stride, width);
    if (turned)
      PlaceRows(s->placement, rgbBand, static_cast<int>(y), static_cast<int>(got), static_cast<int>(width),
                s->pixels.get());
  }
}

bool ReadsStraight(const JpegSession& s) {
  return ConversionFor(s.info) == CopyRgb && s.orientation == kOrientationAsStored;
}

// The band of ReadThroughBand.
uint64_t BandBytes(const JpegSession& s) {
  if (ReadsStraight(s)) return 0;
  const uint64_t samples = uint64_t{s.info.output_width} * s.info.output_components;
  const uint64_t turned = s.orientation != kOrientationAsStored ? uint64_t{s.info.output_width} * 3 : 0;
  return (samples + turned) * kBandRows;
}

// Rows in any other layout cannot be delivered: the decode ends with the
// buffer as it is.
void ReadRows(JpegSession* s) {
  const RowConversion convert = ConversionFor(s->info);
  if (!convert) return;
  if (ReadsStraight(*s)) {
    ReadStraight(s);
    return;
  }
  ReadThroughBand(s, convert);
}

// Once the buffer exists a library error only ends the decode: the rows read
// so far stay, the rest stays black.
void DecodeGuarded(JpegSession* s, FILE* file, int64_t fileBytes, const DecodeOptions& options) {
  InstallErrors(s);
  if (setjmp(s->errors.escape)) return;
  OpenJpeg(s, file, options.cameraOrientation);
  if (options.cameraOrientation) s->orientation = CameraOrientation(s->info);
  s->placement =
      PlacementFor(s->orientation, static_cast<int>(s->info.output_width), static_cast<int>(s->info.output_height));
  const size_t bytes = PixelBytes(s->info.output_width, s->info.output_height);
  if (bytes == 0 || !FileCanHold(s->info, fileBytes)) return;
  if (!FitsBudget(options.budget, {bytes, CoefficientBytes(&s->info), BandBytes(*s)})) return;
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
  DecodeGuarded(&session, source->file, PictureSourceBytes(source), source->options);
  if (!session.pixels) return nullptr;
  *width = session.placement.width;
  *height = session.placement.height;
  return std::move(session.pixels);
}

/*
 * Turns RGB pictures into an encoded stream and puts the finished file under its name in one step.
 * Open checks the format, creates the temporary file, then sets up the encoder and after it the
 * muxer, which copies the encoder's parameters. WriteFrame converts a picture into m_frame, Repeat
 * sends that frame with rising timestamps through Encode, and the muxer's bytes reach the file
 * through WritePacket and SeekFile. Finish drains the encoder, writes the trailer, syncs and
 * renames; the destructor removes the temporary file still named in m_tmpPath.
 */
#include "export/video_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "base/ascii.h"
#include "base/test_seams.h"

namespace {

constexpr int kMaxSide = 16384;
constexpr int kIoBufferBytes = 1 << 16;

struct CodecChoice {
  const char* encoder;
  const char* muxer;
  const char* label;
};

// Encoder and container are chosen together, as the file name's ending promises both. Any value
// other than H264 takes the VP9 branch.
CodecChoice ChoiceFor(VideoCodec codec) {
  return codec == VideoCodec::H264 ? CodecChoice{"libx264", "mp4", "H.264"} : CodecChoice{"libvpx-vp9", "webm", "VP9"};
}

// The file the muxer writes through our own callbacks, so that a write that
// fails (a full disk, or the test seam standing for one) is seen.
struct OutputFile {
  int fd = -1;
  long long written = 0;
  // Stays set once a write has failed. The muxer's output is buffered, so the call that caused the
  // error may still return success; callers therefore test this flag beside the return code.
  bool failed = false;
  int error = 0;  // errno of the failed write
};

// FFmpeg 5 passes the buffer as non-const.
int WritePacket(void* opaque, uint8_t* buf, int size) {
  auto* out = static_cast<OutputFile*>(opaque);
  const long long limit = CurrentTestSeams().writeFaults.failStreamAfterBytes;
  int done = 0;
  while (done < size) {
    int chunk = size - done;
    // A negative limit means none. With a limit of 100 and 90 bytes written, a packet of 30 is cut
    // to 10; the next round has a chunk of 0 and fails as a full disk would.
    if (limit >= 0) chunk = static_cast<int>(std::min<long long>(chunk, limit - out->written));
    const ssize_t n = chunk > 0 ? write(out->fd, buf + done, static_cast<size_t>(chunk)) : -1;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out->failed = true;
      // errno counts only when write() really ran and returned -1. A chunk of 0 or a write of 0
      // bytes sets none, so ENOSPC stands in.
      out->error = n < 0 && chunk > 0 ? errno : ENOSPC;
      return AVERROR(out->error);
    }
    // write() may take fewer bytes than asked; the loop goes on with the rest, because the muxer
    // expects the whole buffer to be taken.
    done += static_cast<int>(n);
    out->written += n;
  }
  return size;
}

// Lets the muxer go back and fill in sizes and indexes that are known only at the end. A question
// for the file's size is answered with -1, not known, and the AVSEEK_FORCE bit is removed because
// lseek does not know it.
int64_t SeekFile(void* opaque, int64_t offset, int whence) {
  auto* out = static_cast<OutputFile*>(opaque);
  if (whence == AVSEEK_SIZE) return -1;
  const off_t at = lseek(out->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : at;
}

// The temporary file lies in the target's own folder, so the later rename stays within one file
// system and replaces the target in one step. Process id and counter keep the names of several
// writers apart.
int CreateTemporaryBeside(const std::string& path, std::string* tmpPath) {
  if (CurrentTestSeams().writeFaults.refuseNewFiles) return -1;
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    *tmpPath = path + "." + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    // O_EXCL refuses a name that exists, so no other file is ever overwritten. Only that case is
    // worth another attempt; any other error ends the loop at once.
    const int fd = open(tmpPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::string AvText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

class VideoWriter : public IFrameWriter {
 public:
  // Also runs after a half-done Open or a cancelled export. Finish empties m_tmpPath after its
  // rename, so a completed video is not touched here.
  ~VideoWriter() override {
    Release();
    if (!m_tmpPath.empty()) unlink(m_tmpPath.c_str());
  }

  bool Open(const VideoFormat& f, std::string* error);
  bool WriteFrame(const uint8_t* rgb, size_t stride, int repeats) override;
  bool Repeat(int repeats) override;
  bool Finish() override;
  const std::string& Error() const override { return m_error; }

 private:
  bool Fail(const std::string& why) {
    m_error = m_path + ": " + why;
    return false;
  }
  // EIO is named when the failure came from the library and no write of ours left an errno.
  bool WriteFailed() { return Fail(std::string("cannot write: ") + std::strerror(m_file.error ? m_file.error : EIO)); }
  bool OpenEncoder(const VideoFormat& f, const AVCodec* codec);
  bool OpenMuxer(const char* muxer);
  // Hands `frame` (null: the end) to the encoder and writes what comes out.
  bool Encode(const AVFrame* frame);
  void Release();

  std::string m_path, m_tmpPath, m_error;
  OutputFile m_file;
  AVCodecContext* m_enc = nullptr;
  AVFormatContext* m_mux = nullptr;
  AVStream* m_stream = nullptr;
  SwsContext* m_sws = nullptr;
  AVFrame* m_frame = nullptr;
  AVPacket* m_packet = nullptr;
  int64_t m_pts = 0;
  bool m_converted = false;
};

bool VideoWriter::Open(const VideoFormat& f, std::string* error) {
  m_path = f.path;
  const CodecChoice choice = ChoiceFor(f.codec);
  const auto refuse = [&](const std::string& why) {
    *error = f.path + ": " + why;
    return false;
  };
  if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide)
    return refuse("the size must be 1x1 to 16384x16384");
  // 4:2:0 halves both sides; x264 takes only whole chroma samples.
  if (f.codec == VideoCodec::H264 && (f.width % 2 || f.height % 2))
    return refuse("H.264 needs an even width and height (" + std::to_string(f.width) + "x" + std::to_string(f.height) +
                  ")");
  const AVCodec* codec = avcodec_find_encoder_by_name(choice.encoder);
  if (!codec) return refuse(std::string("this FFmpeg has no ") + choice.label + " encoder (" + choice.encoder + ")");
  // Created only after the size and the encoder are accepted, so those refusals leave no trace on
  // the disk.
  m_file.fd = CreateTemporaryBeside(f.path, &m_tmpPath);
  if (m_file.fd < 0) {
    // No file is ours, yet m_tmpPath still holds the last name tried, which may belong to somebody
    // else. Clearing it keeps the destructor from deleting that file.
    m_tmpPath.clear();
    return refuse("cannot create the file here");
  }
  // The muxer copies the opened encoder's parameters, so the encoder has to come first. On failure
  // the temporary file stays until the writer is destroyed.
  if (!OpenEncoder(f, codec) || !OpenMuxer(choice.muxer)) {
    *error = m_error;
    return false;
  }
  return true;
}

bool VideoWriter::OpenEncoder(const VideoFormat& f, const AVCodec* codec) {
  m_enc = avcodec_alloc_context3(codec);
  m_frame = av_frame_alloc();
  m_packet = av_packet_alloc();
  if (!m_enc || !m_frame || !m_packet) return Fail("out of memory");
  m_enc->width = f.width;
  m_enc->height = f.height;
  // One tick of the clock is one output frame, which lets Repeat use a plain counter as timestamp.
  m_enc->time_base = AVRational{1, f.fps};
  m_enc->framerate = AVRational{f.fps, 1};
  m_enc->pix_fmt = AV_PIX_FMT_YUV420P;
  // At most two seconds between key frames, 50 frames at 25 fps, so that a player can seek without
  // decoding far back.
  m_enc->gop_size = f.fps * 2;
  m_enc->color_range = AVCOL_RANGE_MPEG;
  m_enc->colorspace = AVCOL_SPC_BT709;
  m_enc->color_primaries = AVCOL_PRI_BT709;
  m_enc->color_trc = AVCOL_TRC_BT709;
  // More threads than this only fight over the cores: x264 at 1080p is
  // fastest with about six, on a busy machine too.
  m_enc->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
  // Puts the codec's headers into the context instead of the stream. MP4 keeps them in the file's
  // header, so this must be set before avcodec_open2.
  m_enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (f.codec == VideoCodec::H264) {
    av_opt_set(m_enc->priv_data, "preset", "ultrafast", 0);
    av_opt_set(m_enc->priv_data, "crf", "18", 0);
  } else {
    av_opt_set(m_enc->priv_data, "deadline", "realtime", 0);
    av_opt_set(m_enc->priv_data, "cpu-used", "8", 0);
    av_opt_set(m_enc->priv_data, "row-mt", "1", 0);
    av_opt_set(m_enc->priv_data, "crf", "24", 0);
    // With libvpx a bit rate of 0 makes crf a constant quality; any other value would act as a cap
    // on the rate.
    m_enc->bit_rate = 0;
  }
  int rc = avcodec_open2(m_enc, codec, nullptr);
  if (rc < 0) return Fail("cannot open the encoder: " + AvText(rc));
  m_frame->format = m_enc->pix_fmt;
  m_frame->width = f.width;
  m_frame->height = f.height;
  // Allocates the picture planes from the format and size set just above, so those three must be
  // set first.
  rc = av_frame_get_buffer(m_frame, 0);
  if (rc < 0) return Fail("out of memory");
  m_sws = sws_getContext(f.width, f.height, AV_PIX_FMT_RGB24, f.width, f.height, AV_PIX_FMT_YUV420P,
                         SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
  if (!m_sws) return Fail("cannot convert the colours");
  // RGB in full range to BT.709 video range, as the stream says.
  sws_setColorspaceDetails(m_sws, sws_getCoefficients(SWS_CS_ITU709), 1, sws_getCoefficients(SWS_CS_ITU709), 0, 0,
                           1 << 16, 1 << 16);
  return true;
}

bool VideoWriter::OpenMuxer(const char* muxer) {
  int rc = avformat_alloc_output_context2(&m_mux, nullptr, muxer, nullptr);
  if (rc < 0 || !m_mux) return Fail("cannot set up the container");
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return Fail("out of memory");
  // The context keeps a pointer to m_file, so the writer must not move in memory while the muxer
  // lives. The 1 opens it for writing.
  m_mux->pb = avio_alloc_context(buffer, kIoBufferBytes, 1, &m_file, nullptr, WritePacket, SeekFile);
  if (!m_mux->pb) {
    // The context owns the buffer only once it exists; until then it must be freed here.
    av_free(buffer);
    return Fail("out of memory");
  }
  m_stream = avformat_new_stream(m_mux, nullptr);
  if (!m_stream) return Fail("out of memory");
  rc = avcodec_parameters_from_context(m_stream->codecpar, m_enc);
  if (rc < 0) return Fail("cannot set up the container");
  // Only a wish: avformat_write_header may choose another time base for the stream, which is why
  // Encode converts each packet's times.
  m_stream->time_base = m_enc->time_base;
  m_stream->avg_frame_rate = m_enc->framerate;
  rc = avformat_write_header(m_mux, nullptr);
  if (rc < 0 || m_file.failed) return m_file.failed ? WriteFailed() : Fail("cannot write: " + AvText(rc));
  return true;
}

// Takes out all packets that are ready before returning, so the encoder has room for the next
// frame. One frame may yield no packet or several, as encoders hold pictures back.
bool VideoWriter::Encode(const AVFrame* frame) {
  int rc = avcodec_send_frame(m_enc, frame);
  if (rc < 0) return Fail("the encoder failed: " + AvText(rc));
  for (;;) {
    rc = avcodec_receive_packet(m_enc, m_packet);
    // EAGAIN means the encoder wants more input, EOF that it is empty after the closing null
    // frame. Both end the call well.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return Fail("the encoder failed: " + AvText(rc));
    // From the encoder's ticks to the stream's: in WebM, which counts milliseconds, frame 3 at 25
    // fps moves from 3 to 120.
    av_packet_rescale_ts(m_packet, m_enc->time_base, m_stream->time_base);
    m_packet->stream_index = m_stream->index;
    // Takes over the packet's data and leaves m_packet blank, so the same packet serves the next
    // round.
    rc = av_interleaved_write_frame(m_mux, m_packet);
    if (rc < 0 || m_file.failed) return WriteFailed();
  }
}

bool VideoWriter::WriteFrame(const uint8_t* rgb, size_t stride, int repeats) {
  // A picture that stands for no frame is not even converted; m_frame keeps the one before it.
  if (repeats <= 0) return true;
  // libswscale takes the stride as an int, so a larger one would be cut off in the cast below.
  if (stride > static_cast<size_t>(INT_MAX)) return Fail("frame too large");
  // The encoder may still hold the last picture.
  if (av_frame_make_writable(m_frame) < 0) return Fail("out of memory");
  const uint8_t* src[1] = {rgb};
  const int srcStride[1] = {static_cast<int>(stride)};
  sws_scale(m_sws, src, srcStride, 0, m_enc->height, m_frame->data, m_frame->linesize);
  m_converted = true;
  return Repeat(repeats);
}

bool VideoWriter::Repeat(int repeats) {
  // Before the first conversion m_frame holds no picture, so only a request for no frames can
  // succeed.
  if (!m_converted) return repeats <= 0;
  for (int i = 0; i < repeats; ++i) {
    // Each repeat is encoded as a frame of its own with the next timestamp: at 25 fps, 75 repeats
    // fill three seconds.
    m_frame->pts = m_pts++;
    if (!Encode(m_frame)) return false;
  }
  return true;
}

bool VideoWriter::Finish() {
  // An error recorded earlier is final: a stream with a gap must not get the target's name.
  if (!m_error.empty()) return false;
  if (m_pts == 0) return Fail("no picture of the list could be shown");
  // Draws out the pictures the encoder still holds. This has to precede the trailer, which closes
  // the stream.
  if (!Encode(nullptr)) return false;
  int rc = av_write_trailer(m_mux);
  // The last bytes may still sit in the I/O buffer; only after the flush do the checks below cover
  // the whole file.
  avio_flush(m_mux->pb);
  if (rc < 0 || m_file.failed || m_mux->pb->error < 0) return WriteFailed();
  // The data is on the disk before the rename, so a crash cannot leave the target's name on an
  // incomplete file.
  const bool synced = fsync(m_file.fd) == 0;
  const bool closed = close(m_file.fd) == 0;
  // Closed whatever close() returned; Release must not close the same number again, as it may
  // belong to another file by then.
  m_file.fd = -1;
  if (!synced || !closed) {
    m_file.error = errno;
    return WriteFailed();
  }
  if (CurrentTestSeams().writeFaults.failLastStep || std::rename(m_tmpPath.c_str(), m_path.c_str()) != 0)
    return Fail("cannot put the video in place");
  // The temporary name is gone; an empty path tells the destructor that there is nothing to
  // remove.
  m_tmpPath.clear();
  return true;
}

// Works from any stage of Open, since the libraries' free functions accept null and null the
// pointers they are given.
void VideoWriter::Release() {
  if (m_mux) {
    if (m_mux->pb) {
      // A buffer handed to avio_alloc_context stays ours to free. It is taken from the context
      // because the library may have replaced the one allocated in OpenMuxer.
      // avformat_free_context does not free a custom pb, so both go first.
      av_freep(&m_mux->pb->buffer);
      avio_context_free(&m_mux->pb);
    }
    avformat_free_context(m_mux);
    m_mux = nullptr;
  }
  avcodec_free_context(&m_enc);
  av_frame_free(&m_frame);
  av_packet_free(&m_packet);
  sws_freeContext(m_sws);
  m_sws = nullptr;
  if (m_file.fd >= 0) close(m_file.fd);
  m_file.fd = -1;
}

}  // namespace

// `codec` is left as it was when the ending is neither of the two.
bool VideoCodecForPath(const std::string& path, VideoCodec* codec) {
  if (EndsWithIgnoringCase(path, ".mp4")) {
    *codec = VideoCodec::H264;
    return true;
  }
  if (EndsWithIgnoringCase(path, ".webm")) {
    *codec = VideoCodec::VP9;
    return true;
  }
  return false;
}

std::unique_ptr<IFrameWriter> OpenVideoWriter(const VideoFormat& format, std::string* error) {
  // The libraries' own chatter stays off the terminal; errors come back here.
  av_log_set_level(AV_LOG_ERROR);
  auto writer = std::make_unique<VideoWriter>();
  // Dropping the half-opened writer here runs its destructor, which closes and deletes the
  // temporary file.
  if (!writer->Open(format, error)) return nullptr;
  return writer;
}

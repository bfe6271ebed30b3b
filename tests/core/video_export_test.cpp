// The reveal as a video: how long each frame stands, what the file holds when
// read back with FFmpeg's libraries (container, codec, size, frame rate,
// duration, and the pictures against the PNG frames of the same export), and
// that a refused, failed or cancelled export leaves nothing under the name;
// with --comments, the whole pictures carry their comment as the caption.
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "export/frame_plan.h"
#include "export/png_frames.h"
#include "export/reveal_export.h"
#include "export/video_writer.h"
#include "tests/core/fake_show_host.h"
#include "tests/support/run_cli.h"

extern char** environ;

namespace {

using show_test::Rgb24;

// ---- The frame plan ----

TEST(FramePlan, EachPictureStandsItsTimeWithoutDrift) {
  const struct {
    RevealTiming timing;
    std::vector<bool> whole;
    std::vector<int> frames;
  } cases[] = {
      {{25, 1.0, 3.0}, {false, false, true, false}, {25, 25, 75, 25}},
      {{10, 0.5, 1.5}, {false, true}, {5, 15}},
      // 0.3 s at 25 fps is 7.5 frames: 8, 7, 8, 7 by the running time.
      {{25, 0.3, 0.3}, {false, false, false, false}, {8, 7, 8, 7}},
      {{25, 0.0, 2.0}, {false, true, false}, {0, 50, 0}},
  };
  for (const auto& c : cases) {
    FramePlan plan(c.timing);
    std::vector<int> got;
    for (bool w : c.whole) got.push_back(plan.Next(w));
    EXPECT_EQ(got, c.frames) << c.timing.fps << " fps, " << c.timing.stepSeconds << " s";
  }
}

TEST(FramePlan, TimingsOutsideTheRangeAreRefused) {
  EXPECT_TRUE(TimingValid({25, 1.0, 3.0}));
  EXPECT_TRUE(TimingValid({1, 0.0, 0.5}));
  EXPECT_FALSE(TimingValid({0, 1.0, 3.0}));
  EXPECT_FALSE(TimingValid({121, 1.0, 3.0}));
  EXPECT_FALSE(TimingValid({25, -1.0, 3.0}));
  EXPECT_FALSE(TimingValid({25, 0.0, 0.0}));
  EXPECT_FALSE(TimingValid({25, NAN, 3.0}));
  EXPECT_FALSE(TimingValid({25, 1.0, 3601.0}));
}

// ---- Reading a video back ----

struct Planes {
  int w = 0, h = 0;
  std::vector<uint8_t> y, u, v;
};

struct VideoInfo {
  std::string format;
  AVCodecID codec = AV_CODEC_ID_NONE;
  int width = 0, height = 0;
  AVRational frameRate{0, 1};
  double seconds = 0;
  std::vector<Planes> frames;
};

void CopyPlane(const uint8_t* src, int stride, int w, int h, std::vector<uint8_t>* out) {
  out->resize(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r) std::copy(src + r * stride, src + r * stride + w, out->data() + r * w);
}

// Every frame decoded as 4:2:0 planes; false when the file does not open.
bool ReadVideo(const std::string& path, VideoInfo* info) {
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return false;
  bool ok = avformat_find_stream_info(fmt, nullptr) >= 0 && fmt->nb_streams == 1;
  AVCodecContext* dec = nullptr;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (ok) {
    const AVStream* st = fmt->streams[0];
    info->format = fmt->iformat->name;
    info->codec = st->codecpar->codec_id;
    info->width = st->codecpar->width;
    info->height = st->codecpar->height;
    info->frameRate = st->avg_frame_rate;
    info->seconds = fmt->duration / static_cast<double>(AV_TIME_BASE);
    const AVCodec* codec = avcodec_find_decoder(info->codec);
    dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    ok = dec && avcodec_parameters_to_context(dec, st->codecpar) >= 0 && avcodec_open2(dec, codec, nullptr) >= 0;
  }
  const auto drain = [&] {
    while (avcodec_receive_frame(dec, frame) == 0) {
      Planes p;
      p.w = frame->width;
      p.h = frame->height;
      ok = ok && frame->format == AV_PIX_FMT_YUV420P;
      if (!ok) break;
      CopyPlane(frame->data[0], frame->linesize[0], p.w, p.h, &p.y);
      CopyPlane(frame->data[1], frame->linesize[1], (p.w + 1) / 2, (p.h + 1) / 2, &p.u);
      CopyPlane(frame->data[2], frame->linesize[2], (p.w + 1) / 2, (p.h + 1) / 2, &p.v);
      info->frames.push_back(std::move(p));
    }
  };
  while (ok && av_read_frame(fmt, packet) >= 0) {
    ok = avcodec_send_packet(dec, packet) >= 0;
    av_packet_unref(packet);
    drain();
  }
  if (ok) {
    avcodec_send_packet(dec, nullptr);
    drain();
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&dec);
  avformat_close_input(&fmt);
  return ok;
}

// The PNG frame in the video's colour format by the BT.709 formulas, video
// range, chroma the mean of each 2x2 block.
Planes ToBt709(const Rgb24& rgb) {
  Planes p;
  p.w = rgb.w;
  p.h = rgb.h;
  const int cw = (rgb.w + 1) / 2, ch = (rgb.h + 1) / 2;
  p.y.resize(static_cast<size_t>(rgb.w) * rgb.h);
  std::vector<double> su(static_cast<size_t>(cw) * ch), sv(su.size()), n(su.size());
  for (int y = 0; y < rgb.h; ++y)
    for (int x = 0; x < rgb.w; ++x) {
      const uint8_t* c = rgb.At(x, y);
      const double r = c[0] / 255.0, g = c[1] / 255.0, b = c[2] / 255.0;
      const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      p.y[static_cast<size_t>(y) * rgb.w + x] = static_cast<uint8_t>(std::lround(16 + 219 * luma));
      const size_t i = static_cast<size_t>(y / 2) * cw + x / 2;
      su[i] += (b - luma) / 1.8556;
      sv[i] += (r - luma) / 1.5748;
      n[i] += 1;
    }
  for (size_t i = 0; i < su.size(); ++i) {
    p.u.push_back(static_cast<uint8_t>(std::lround(128 + 224 * su[i] / n[i])));
    p.v.push_back(static_cast<uint8_t>(std::lround(128 + 224 * sv[i] / n[i])));
  }
  return p;
}

double Psnr(const Planes& a, const Planes& b) {
  double squares = 0;
  size_t count = 0;
  const auto add = [&](const std::vector<uint8_t>& p, const std::vector<uint8_t>& q) {
    for (size_t i = 0; i < p.size() && i < q.size(); ++i) squares += (p[i] - q[i]) * (p[i] - q[i]);
    count += p.size();
  };
  add(a.y, b.y);
  add(a.u, b.u);
  add(a.v, b.v);
  if (squares == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (squares / count));
}

// ---- The command line ----

// Soft shapes, as photographs have: a codec at its default quality keeps
// them well; a pattern with every pixel different would measure the codec,
// not the export.
Rgb24 SmoothPicture(int w, int h, int salt) {
  Rgb24 p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = p.At(x, y);
      d[0] = static_cast<uint8_t>(40 + x * 160 / w + salt * 30);
      d[1] = static_cast<uint8_t>(60 + y * 120 / h);
      d[2] = static_cast<uint8_t>((x - w / 2) * (x - w / 2) + (y - h / 3) * (y - h / 3) < w * h / 12 ? 200 : 50);
    }
  return p;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class VideoExport : public testing::Test {
 protected:
  void SetUp() override {
    if (access(CliPath().c_str(), X_OK) != 0) GTEST_FAIL() << "no command-line tool at " << CliPath();
    // Pictures of the frame's shape, so every tile lies on the picture.
    ASSERT_TRUE(show_test::WriteTga(dir.File("a.tga"), SmoothPicture(160, 120, 0)));
    ASSERT_TRUE(show_test::WriteTga(dir.File("b.tga"), SmoothPicture(160, 120, 3)));
    ASSERT_TRUE(show_test::WriteList(
        list, {{show_test::kNoRegion, dir.File("a.tga")}, {show_test::kNoRegion, dir.File("b.tga")}}));
  }
  std::vector<std::string> Args(const std::string& out) const {
    return {"export", list,    out,  "--size",         "160x120", "--tiles",
            "2x2",    "--fps", "10", "--step-seconds", "0.5",     "--answer-seconds",
            "1.5"};
  }
  show_test::TempDir dir;
  const std::string list = dir.File("liste.zvl");
};

TEST_F(VideoExport, VideoHoldsThePngFramesForTheirTimes) {
  const std::string pngs = dir.File("frames"), log = dir.File("log.txt");
  ASSERT_EQ(RunCli(Args(pngs), log), 0) << ReadBytes(log);
  // The load uncovers the first tile of the first picture: three steps and
  // the whole picture; the next press shows the second one covered: four
  // steps and the whole; then the press that finds the end, which shows
  // nothing new.
  std::vector<Rgb24> png(10);
  ASSERT_EQ(FilesIn(pngs).size(), png.size());
  for (size_t i = 0; i < png.size(); ++i) ASSERT_TRUE(show_test::ReadPng(pngs + "/" + FilesIn(pngs)[i], &png[i]));
  std::vector<size_t> expected;  // the PNG frame behind each video frame
  for (size_t i = 0; i < 9; ++i) expected.insert(expected.end(), i == 3 || i == 8 ? 15 : 5, i);

  const struct {
    const char* name;
    const char* format;
    AVCodecID codec;
  } kinds[] = {{"reveal.mp4", "mov,mp4,m4a,3gp,3g2,mj2", AV_CODEC_ID_H264},
               {"reveal.webm", "matroska,webm", AV_CODEC_ID_VP9}};
  for (const auto& k : kinds) {
    const std::string video = dir.File(k.name);
    ASSERT_EQ(RunCli(Args(video), log), 0) << ReadBytes(log);
    VideoInfo info;
    ASSERT_TRUE(ReadVideo(video, &info)) << k.name;
    EXPECT_EQ(info.format, k.format);
    EXPECT_EQ(info.codec, k.codec) << k.name;
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_EQ(info.frameRate.num, 10 * info.frameRate.den) << k.name << ": " << info.frameRate.num;
    EXPECT_NEAR(info.seconds, 6.5, 0.11) << k.name;
    ASSERT_EQ(info.frames.size(), expected.size()) << k.name;
    double worst = 99;
    for (size_t i = 0; i < expected.size(); ++i)
      worst = std::min(worst, Psnr(info.frames[i], ToBt709(png[expected[i]])));
    EXPECT_GE(worst, 40.0) << k.name;
    RecordProperty(std::string("worst_psnr_") + k.name, std::to_string(worst));
    EXPECT_EQ(FilesIn(dir.Path()).size(), 6u + (&k - kinds)) << "a temporary file was left";
  }
}

TEST_F(VideoExport, RefusedExportsSayWhyAndLeaveNothing) {
  ASSERT_TRUE(show_test::WriteBytes(dir.File("datei"), "kein Ordner"));
  const std::string log = dir.File("log.txt");
  const struct {
    std::string out, size, says;
  } cases[] = {
      {dir.File("null.mp4"), "0x0", "size"},
      {dir.File("null.webm"), "160x0", "size"},
      {dir.File("ungerade.mp4"), "161x120", "even"},
      {dir.File("datei") + "/x.mp4", "160x120", "cannot create"},
      {"/proc/zorvik-test.webm", "160x120", "cannot create"},
      {dir.File("fehlt") + "/x.mp4", "160x120", "cannot create"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = Args(c.out);
    args[4] = c.size;
    EXPECT_EQ(RunCli(args, log), 1) << c.out;
    EXPECT_NE(ReadBytes(log).find(c.says), std::string::npos) << ReadBytes(log);
    EXPECT_FALSE(std::filesystem::exists(c.out)) << c.out;
  }
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"a.tga", "b.tga", "datei", "liste.zvl", "log.txt"}));
  // VP9 takes odd sizes.
  EXPECT_EQ(RunCli({"export", list, dir.File("ungerade.webm"), "--size", "161x121", "--tiles", "2x2"}, log), 0)
      << ReadBytes(log);
  for (const char* bad : {"-1", "abc", "nan", "1e9"})
    EXPECT_EQ(RunCli({"export", list, dir.File("x.mp4"), "--step-seconds", bad}, log), 2) << bad;
  EXPECT_EQ(RunCli({"export", list, dir.File("x.mp4"), "--fps", "0"}, log), 2);
}

// The same export in the process, where the write faults can be set.
class VideoFaults : public VideoExport {
 protected:
  ExportResult Export(const std::string& out, const ExportProgress& progress = nullptr) {
    ShowHarness h(160, 120);
    ChangeSettings(h.show, [](RunSettings& s) { s.m_tilesX = s.m_tilesY = 2; });
    VideoFormat f;
    f.path = out;
    f.width = 160;
    f.height = 120;
    std::string error;
    std::unique_ptr<IFrameWriter> writer = OpenVideoWriter(f, &error);
    if (!writer) {
      lastError = error;
      return ExportResult::WriteFailed;
    }
    const ExportResult r = PlayReveal(&h.show, list, RevealTiming{}, writer.get(), progress);
    lastError = writer->Error();
    return r;
  }
  std::string lastError;
};

TEST_F(VideoFaults, FailedOrCancelledExportLeavesTheOldFileAsItWas) {
  const std::string out = dir.File("alt.mp4");
  ASSERT_TRUE(show_test::WriteBytes(out, "das alte Video"));
  const auto before = FilesIn(dir.Path());
  FileWriteFaults refuse, full, last;
  refuse.refuseNewFiles = true;
  full.failStreamAfterBytes = 3000;
  last.failLastStep = true;
  const struct {
    FileWriteFaults faults;
    const char* says;
  } cases[] = {{refuse, "cannot create"}, {full, "No space left on device"}, {last, "cannot put the video in place"}};
  for (const auto& c : cases) {
    TestSeamsGuard guard(c.faults);
    EXPECT_EQ(Export(out), ExportResult::WriteFailed) << c.says;
    EXPECT_NE(lastError.find(c.says), std::string::npos) << lastError;
  }
  int seen = 0;
  EXPECT_EQ(Export(out,
                   [&](int frames, int estimate) {
                     seen = frames;
                     EXPECT_GE(estimate, frames);
                     return frames < 3;
                   }),
            ExportResult::Cancelled);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(ReadBytes(out), "das alte Video");
  EXPECT_EQ(FilesIn(dir.Path()), before);
  EXPECT_EQ(Export(out), ExportResult::Done);
  EXPECT_GT(ReadBytes(out).size(), 1000u);
  EXPECT_EQ(FilesIn(dir.Path()), before);
}

// ---- The comments as the caption ----

// Keeps every frame it is given, and how long it stands.
class KeptFrames : public IFrameWriter {
 public:
  KeptFrames(int w, int h) : m_w(w), m_h(h) {}
  bool WriteFrame(const uint8_t* rgb, size_t stride, int repeats) override {
    std::vector<uint8_t> f;
    for (int y = 0; y < m_h; ++y) f.insert(f.end(), rgb + y * stride, rgb + y * stride + m_w * 3);
    frames.push_back(std::move(f));
    counts.push_back(repeats);
    return true;
  }
  bool Repeat(int repeats) override {
    counts.back() += repeats;
    return true;
  }
  bool Finish() override { return true; }
  const std::string& Error() const override { return m_error; }
  std::vector<std::vector<uint8_t>> frames;
  std::vector<int> counts;

 private:
  int m_w, m_h;
  std::string m_error;
};

// Marks the picture's corners and notes what it was asked to draw.
class MarkingStage : public ICaptionStage {
 public:
  void Draw(uint8_t* rgb, size_t stride, int, int, const CaptionPlace& place) override {
    places.push_back(place);
    rgb[place.y * stride + place.x * 3] ^= 0xff;
  }
  std::vector<CaptionPlace> places;
};

TEST_F(VideoFaults, TheStageDrawsOnCopiesOfTheWholePicturesWithAComment) {
  // A narrow picture, so that it stands between bars; one with a comment
  // of blanks only, which the window shows no caption for either.
  ASSERT_TRUE(show_test::WriteTga(dir.File("schmal.tga"), SmoothPicture(60, 120, 1)));
  ASSERT_TRUE(
      show_test::WriteList(list, {{std::string(show_test::kNoRegion) + " Ein Kommentar", dir.File("schmal.tga")},
                                  {std::string(show_test::kNoRegion) + "    ", dir.File("a.tga")},
                                  {show_test::kNoRegion, dir.File("b.tga")}}));
  const auto run = [&](ICaptionStage* stage, KeptFrames* out) {
    ShowHarness h(160, 120);
    // The template the show looks for in its program folder.
    EXPECT_TRUE(show_test::WritePng(h.dir.File("defmaske.png"), SmoothPicture(100, 100, 5)));
    ChangeSettings(h.show, [](RunSettings& s) { s.m_tilesX = s.m_tilesY = 2; });
    return PlayReveal(&h.show, list, RevealTiming{10, 0.5, 1.5}, out, nullptr, stage);
  };
  KeptFrames plain(160, 120), captioned(160, 120);
  MarkingStage stage;
  ASSERT_EQ(run(nullptr, &plain), ExportResult::Done);
  ASSERT_EQ(run(&stage, &captioned), ExportResult::Done);
  ASSERT_EQ(captioned.frames.size(), plain.frames.size());
  EXPECT_EQ(captioned.counts, plain.counts);
  // The whole first picture only: the second's comment is blanks, the third has none.
  ASSERT_EQ(stage.places.size(), 1u);
  const CaptionPlace& p = stage.places[0];
  EXPECT_EQ(p.comment, "Ein Kommentar");
  EXPECT_GT(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_LT(p.width, 100);
  EXPECT_EQ(p.height, 120);
  EXPECT_EQ(p.x + p.width / 2, 80) << "the picture stands in the middle";
  // One frame differs, by the one mark: the stage drew on a copy, and the
  // show's own surface went on unmarked.
  size_t changed = 0;
  for (size_t i = 0; i < plain.frames.size(); ++i)
    for (size_t b = 0; b < plain.frames[i].size(); ++b) changed += captioned.frames[i][b] != plain.frames[i][b];
  EXPECT_EQ(changed, 1u);
}

// The pixels of the caption's band, along the bottom of the picture, and of
// the rest of the frame: how many differ between two frames.
struct Differences {
  int band = 0, rest = 0;
};
Differences Compare(const Rgb24& a, const Rgb24& b, int bandTop) {
  Differences d;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (!std::equal(a.At(x, y), a.At(x, y) + 3, b.At(x, y))) ++(y >= bandTop ? d.band : d.rest);
  return d;
}

std::vector<Rgb24> ReadFrames(const std::string& dir) {
  std::vector<Rgb24> frames;
  for (const std::string& name : FilesIn(dir)) {
    frames.emplace_back();
    if (!show_test::ReadPng(dir + "/" + name, &frames.back())) frames.pop_back();
  }
  return frames;
}

TEST_F(VideoExport, CommentsStandAsTheCaptionOnTheWholePictures) {
  ASSERT_TRUE(
      show_test::WriteList(list, {{std::string(show_test::kNoRegion) + " Der Hafen im Nebel", dir.File("a.tga")},
                                  {show_test::kNoRegion, dir.File("b.tga")}}));
  const std::string log = dir.File("log.txt");
  std::vector<std::string> args = Args(dir.File("mit"));
  args.push_back("--comments");
  const int status = RunCli(args, log);
  if (status == 1 && ReadBytes(log).find("needs a build with Qt") != std::string::npos)
    GTEST_SKIP() << "the command-line tool was built without Qt";
  ASSERT_EQ(status, 0) << ReadBytes(log);
  ASSERT_EQ(RunCli(Args(dir.File("ohne")), log), 0) << ReadBytes(log);
  const std::vector<Rgb24> with = ReadFrames(dir.File("mit")), without = ReadFrames(dir.File("ohne"));
  ASSERT_EQ(with.size(), 10u);
  ASSERT_EQ(without.size(), with.size());
  // Frame 3 is the whole first picture, 8 the whole second one (no
  // comment), 9 the press that finds the end with the second one still.
  for (size_t i = 0; i < with.size(); ++i) {
    const Differences d = Compare(with[i], without[i], 60);
    if (i == 3) {
      EXPECT_GT(d.band, 500) << "the caption";
      EXPECT_EQ(d.rest, 0) << "the caption keeps to the bottom";
    } else {
      EXPECT_EQ(d.band + d.rest, 0) << "frame " << i;
    }
  }

  // The video holds the captioned frames, and they are told from the plain ones.
  args[2] = dir.File("mit.webm");
  ASSERT_EQ(RunCli(args, log), 0) << ReadBytes(log);
  VideoInfo info;
  ASSERT_TRUE(ReadVideo(args[2], &info));
  std::vector<size_t> expected;
  for (size_t i = 0; i < 9; ++i) expected.insert(expected.end(), i == 3 || i == 8 ? 15 : 5, i);
  ASSERT_EQ(info.frames.size(), expected.size());
  double worst = 99;
  for (size_t i = 0; i < expected.size(); ++i)
    worst = std::min(worst, Psnr(info.frames[i], ToBt709(with[expected[i]])));
  EXPECT_GE(worst, 40.0);
  const size_t caption = 5 * 3 + 7;  // within the whole first picture's time
  EXPECT_LT(Psnr(info.frames[caption], ToBt709(without[3])), 30.0);
}

}  // namespace

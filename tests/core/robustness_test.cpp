// What a desktop program really meets: pictures whose headers claim huge
// sizes, writes that fail half-way, list files and settings written by hand or
// by accident (lines of megabytes, NUL bytes, junk, devices, FIFOs, "%" and
// bytes that are no UTF-8). Each must give the documented result or message,
// never a crash, a hang or a lost file.
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include "base/directory_listing.h"
#include "base/file_bytes.h"
#include "imaging/rgb_image.h"
#include "lists/list_file.h"
#include "settings/ini_file.h"
#include "settings/process_support.h"
#include "show/run_settings.h"
#include "tests/core/fake_show_host.h"
#include "tests/support/jpeg_bytes.h"
#include "tests/support/pcx_bytes.h"
#include "tests/support/png_bytes.h"
#include "tests/support/test_seams_guard.h"
#include "tests/support/tga_bytes.h"
#include "tests/support/tiff_bytes.h"

namespace {

using show_test::kNoRegion;
using show_test::ListLine;
using show_test::PatternPicture;
using show_test::TempDir;

const char kPictureFailure[] = ">\nBild kann nicht geladen werden!\nVielleicht falsches Format?!";
const char kCannotOpen[] =
    "Datei kann nicht ge\xC3\xB6"
    "ffnet werden!";
const char kNotAList[] = "Datei ist keine Bilderliste!";
const char kEndOfList[] = "Alle Bilder wurden angezeigt!";

std::string PictureFailure(const std::string& path) {
  return "<" + path + kPictureFailure;
}

// Growth of the peak resident memory since construction, in kB; -1 where the
// kernel does not let the process reset its peak. A buffer that was made and
// filled shows here even after it was released.
class PeakMemoryGrowth {
 public:
  PeakMemoryGrowth() {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5" << std::flush;
    resettable_ = static_cast<bool>(reset);
    start_ = PeakKb();
  }
  long Kb() const { return resettable_ && start_ >= 0 ? PeakKb() - start_ : -1; }

 private:
  static long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
  }
  bool resettable_ = false;
  long start_ = -1;
};

// Far below any buffer a bomb would have made, far above what a refusal costs.
constexpr long kSmallGrowthKb = 512 * 1024;

// ---------------------------------------------------------------- bomb fixtures

using Bytes = std::string;

Bytes Tga(int type, int w, int h, int depth) {
  TgaLayout l;
  l.type = type, l.width = w, l.height = h, l.depth = depth;
  return TgaHeader(l);
}

// A 24-bit PCX header and no scan lines at all.
Bytes PcxHeaderOnly(int w, int h, int bytesPerLine) {
  PcxLayout l;
  l.planes = 3, l.width = w, l.height = h, l.bytesPerLine = bytesPerLine;
  return PcxHeader(l);
}

// A small JPEG (4:2:0 unless the luma sampling is given) whose frame header
// then claims w x h.
Bytes JpegClaiming(int w, int h, int lumaSampling, bool progressive) {
  const show_test::Rgb24 picture = PatternPicture(16, 16);
  JpegLayout l;
  l.width = l.height = 16, l.lumaH = l.lumaV = lumaSampling, l.progressive = progressive;
  return ClaimingJpegSize(JpegBytes(l, picture.px.data()), static_cast<unsigned>(w), static_cast<unsigned>(h));
}

// A whole w x h picture (a smooth sky, the flattest a camera makes), encoded
// as libjpeg's defaults do it, 4:2:0.
Bytes HonestJpeg(int w, int h, bool progressive) {
  JpegLayout l;
  l.width = w, l.height = h, l.progressive = progressive;
  return JpegBytes(l, [w, h](int y, uint8_t* row) {
    for (int x = 0; x < w; ++x) {
      row[x * 3] = static_cast<uint8_t>(60 + y * 100 / h);
      row[x * 3 + 1] = static_cast<uint8_t>(120 + x * 60 / w);
      row[x * 3 + 2] = 230;
    }
  });
}

struct BombCase {
  const char* name;  // file name, its extension picks the decoder
  Bytes file;
};

// Three bytes of pixel data, repeated by a run-length packet of 128 pixels.
const Bytes kTgaRun = {'\xFF', 'a', 'b', 'c'};

// Every picture that claims more than the limits let a decode hold: beyond the
// largest side or pixel count, more than its buffers may hold together, or
// more than the file's bytes can back.
std::vector<BombCase> BombCases() {
  using tiff_bytes::RawRgbTiff;
  return {
      // Beyond the limit of the sides or the pixels.
      {"beyond_the_limit.tga", Tga(2, 65535, 65535, 24) + "abc"},
      {"beyond_the_limit.pcx", PcxHeaderOnly(65536, 65536, 65535) + std::string(1, '\0')},
      {"beyond_the_limit.jpg", JpegClaiming(65000, 65000, 0, false)},
      {"beyond_the_limit.png", PngClaiming(70000, 70000)},
      {"beyond_the_limit.tif", RawRgbTiff(70000, 70000, 200, 48, false)},
      // Within the pixel limit, but the file holds a few bytes of 2 GB.
      {"plain.tga", Tga(2, 65535, 10922, 24) + "abc"},
      {"run_length.tga", Tga(10, 65535, 10922, 24) + kTgaRun + kTgaRun},
      {"claims_far_more_than_it_holds.tga", Tga(2, 10000, 10000, 24) + "abc"},
      {"run_length_claims_far_more.tga", Tga(10, 10000, 10000, 24) + kTgaRun},
      {"header_only.pcx", PcxHeaderOnly(20000, 20000, 20000)},
      // 4:4:4 progressive: 2 GB of pixels, but 4 GB of coefficients.
      {"coefficients.jpg", JpegClaiming(26000, 26000, 1, true)},
      // 4:2:0: pixels and coefficients each under the limit, together twice it.
      {"both_buffers.jpg", JpegClaiming(26000, 26000, 2, true)},
      // No coefficient buffer, but 2 GB of pixels from a file of a few hundred bytes.
      {"baseline.jpg", JpegClaiming(26000, 26000, 2, false)},
      {"deflate_cannot_hold.png", PngClaiming(20000, 20000)},
      {"row_of_a_million.png", PngClaiming(1000001, 1)},
      // The pixels would fit the limit, the 4-byte raster not.
      {"raster.tif", RawRgbTiff(25000, 25000, 8, 3, false)},
      // Raster and pixels each under the limit; a few kilobytes behind them.
      {"shared_strips.tif", tiff_bytes::DeflatedZeroTiff(23000, 23000, 64, true)},
  };
}

TEST(RobustBomb, HugeClaimsAreRefusedBeforeTheirBuffer) {
  TempDir dir;
  for (const BombCase& c : BombCases()) {
    const std::string path = dir.File(c.name);
    ASSERT_TRUE(WriteBytes(path, c.file));
    CRgbImage image;
    const PeakMemoryGrowth growth;
    EXPECT_EQ(image.Load(path), kImageNotLoaded) << c.name;
    const long grownKb = growth.Kb();
    if (grownKb >= 0) {
      EXPECT_LT(grownKb, kSmallGrowthKb) << c.name;
    }
  }
}

// The limits leave everyday sizes alone, also from files that end early.
TEST(RobustBomb, EverydaySizesStillDecode) {
  TempDir dir;
  const struct {
    const char* name;
    Bytes file;
    int width, height;
  } cases[] = {
      // What a camera makes, in the flattest picture it could, up to 100
      // megapixels: the coefficients and the picture fit together, and the
      // file backs its size.
      {"camera_progressive.jpg", HonestJpeg(6000, 4000, true), 6000, 4000},
      {"hundred_megapixels.jpg", HonestJpeg(10000, 10000, true), 10000, 10000},
      {"hundred_megapixels_baseline.jpg", HonestJpeg(12240, 8160, false), 12240, 8160},
      // A camera's file cut to a tenth: grey below the cut.
      {"camera_cut.jpg", HonestJpeg(6000, 4000, false).substr(0, 40000), 6000, 4000},
      // A short file of a moderate size decodes black where it ends.
      {"header_only.pcx", PcxHeaderOnly(2048, 2048, 2048), 2048, 2048},
  };
  for (const auto& c : cases) {
    const std::string path = dir.File(c.name);
    ASSERT_TRUE(WriteBytes(path, c.file));
    CRgbImage image;
    EXPECT_EQ(image.Load(path), kImageOk) << c.name;
    EXPECT_TRUE(image.Width() == c.width && image.Height() == c.height) << c.name;
  }
}

// ---------------------------------------------------------------- the show

// A 64 x 48 show with a cover template beside the program and a good 16 x 12
// picture; the pictures in its lists are stepped through with ESC.
struct HostileShow : ShowHarness {
  HostileShow() {
    show_test::WritePng(dir.File("defmaske.png"), PatternPicture(100, 100, 5));
    show_test::WriteTga(good, PatternPicture(16, 12, 3));
  }

  bool Play(const std::vector<std::string>& pictures) {
    std::vector<ListLine> lines;
    for (const std::string& p : pictures) lines.push_back({kNoRegion, p});
    show_test::WriteList(dir.File("liste.zvl"), lines);
    return show.LoadPictureList(dir.File("liste.zvl"));
  }

  // ESC to the next picture, then one SPACE, which paints and so prepares it.
  void Next() {
    show.OnRevealAll();
    show.OnNextTile();
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const FakeShowHost::Box& b : host.boxes) texts.push_back(b.text);
    return texts;
  }

  const std::string good = dir.File("gut.tga");
};

TEST(RobustShow, BombPicturesAreReportedAndTheShowGoesOn) {
  HostileShow s;
  std::vector<std::string> pictures;
  for (const BombCase& c : BombCases()) {
    pictures.push_back(s.dir.File(c.name));
    ASSERT_TRUE(WriteBytes(pictures.back(), c.file));
  }
  pictures.push_back(s.good);
  // Each is reported and skipped at once: the good picture is what shows.
  ASSERT_TRUE(s.Play(pictures));

  std::vector<std::string> expected;
  for (size_t i = 0; i + 1 < pictures.size(); ++i) expected.push_back(PictureFailure(pictures[i]));
  EXPECT_EQ(s.BoxTexts(), expected);
  EXPECT_EQ(s.show.Sequence().CurrentFile(), s.good);
  EXPECT_TRUE(s.show.Prepared());
  EXPECT_EQ(s.show.Composer().PictureWidth(), 64);
}

// Directories, devices and FIFOs must neither be read nor block the show.
TEST(RobustShow, ListPathsThatAreNoFilesCannotBeOpened) {
  HostileShow s;
  const std::string fifo = s.dir.File("fifo.zvl");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zeroLink = s.dir.File("null.zvl");
  ASSERT_EQ(symlink("/dev/zero", zeroLink.c_str()), 0);
  for (const std::string& path : {s.dir.Path(), std::string("/dev/null"), std::string("/dev/zero"), fifo, zeroLink}) {
    s.host.boxes.clear();
    EXPECT_FALSE(s.show.LoadPictureList(path)) << path;
    EXPECT_EQ(s.BoxTexts(), std::vector<std::string>{"<" + path + ">\n" + kCannotOpen}) << path;
  }
}

TEST(RobustShow, PictureEntriesThatAreNoFilesAreReportedOneByOne) {
  HostileShow s;
  const std::string folder = s.dir.File("ordner.jpg");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string fifo = s.dir.File("fifo.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zero = s.dir.File("zero.pcx"), null = s.dir.File("null.tga");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", null.c_str()), 0);
  const std::vector<std::string> pictures = {folder, fifo, zero, null, "/dev/zero", s.good};
  ASSERT_TRUE(s.Play(pictures));

  std::vector<std::string> expected;
  for (size_t i = 0; i + 1 < pictures.size(); ++i) expected.push_back(PictureFailure(pictures[i]));
  EXPECT_EQ(s.BoxTexts(), expected);
  EXPECT_TRUE(s.show.Prepared());
  EXPECT_EQ(s.show.Sequence().CurrentFile(), s.good);
}

// Names and comments are bytes: "%" is no format, and bytes that are no UTF-8
// reach the file system and the texts unchanged.
TEST(RobustShow, PercentAndForeignBytesStayAsTheyAre) {
  HostileShow s;
  const std::string odd = s.dir.File("50%s%n%d \xE4\xFC\xFF.tga");
  show_test::WriteTga(odd, PatternPicture(16, 12, 7));
  const std::string missing = s.dir.File("fehlt%s%n\xE4.jpg");
  const std::string comment = " 100% %s%n%x \xFF\xFE\xE4 [x] ]";
  show_test::WriteList(s.dir.File("liste.zvl"),
                       {{kNoRegion + comment, odd}, {kNoRegion + comment, missing}, {kNoRegion + comment, odd}});
  ChangeSettings(s.show, [](RunSettings& r) { r.m_showFileNames = 1; });
  ASSERT_TRUE(s.show.LoadPictureList(s.dir.File("liste.zvl")));
  EXPECT_TRUE(s.show.Prepared());
  EXPECT_EQ(s.host.titles.back(), kTitleBanner + odd);
  s.Next();  // the missing one is named and skipped
  EXPECT_EQ(s.BoxTexts(),
            std::vector<std::string>{"<" + missing + ">\nBild kann nicht geladen werden!\nDatei nicht gefunden!"});
  EXPECT_EQ(s.show.Sequence().CurrentFile(), odd);
  EXPECT_EQ(s.show.Sequence().Index(), 2);
  EXPECT_TRUE(s.show.Prepared());
}

// ---------------------------------------------------------------- memory

// ASan's allocator moves a block it shrinks; the system's gives the tail back
// in place.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kShrinkMovesTheBlock = true;
#else
constexpr bool kShrinkMovesTheBlock = false;
#endif

// A region is cut within the picture's own pixels: no second copy is made,
// and the block keeps only the region afterwards.
TEST(RobustMemory, CropHoldsThePictureOnce) {
  TempDir dir;
  ASSERT_TRUE(show_test::WriteTga(dir.File("p.tga"), PatternPicture(300, 200, 1)));
  CRgbImage image, copy;
  ASSERT_EQ(image.Load(dir.File("p.tga")), kImageOk);
  ASSERT_EQ(image.Resize(3000, 2000), kImageOk);  // 18 MB
  copy.CopyFrom(image);
  ASSERT_EQ(copy.Crop(50, 60, 2950, 1960), kImageOk);
  const std::vector<uint8_t> expected(copy.GetPixels(), copy.GetPixels() + size_t{2900} * 1900 * 3);
  CRgbImage().Swap(copy);

  const PeakMemoryGrowth growth;
  ASSERT_EQ(image.Crop(50, 60, 2950, 1960), kImageOk);
  const long grownKb = growth.Kb();
  ASSERT_EQ(image.Width(), 2900);
  ASSERT_EQ(image.Height(), 1900);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.GetPixels()));
  EXPECT_LE(malloc_usable_size(image.GetPixels()), expected.size() + 4096);
  // A copy of the region would have added 16 MB.
  if (grownKb >= 0 && !kShrinkMovesTheBlock) {
    EXPECT_LT(grownKb, 2 * 1024);
  }
}

const char kTemplateNotScaled[] =
    "<defmaske.png>\nPuzzlevorlage kann nicht geladen werden!\nVorlage l\xC3\xA4sst sich nicht auf die "
    "Gr\xC3\xB6\xC3\x9F"
    "e der Teile bringen!";

// A template is stretched over a tile and 50 of its own pixels beyond each
// side: a tiny one comes out many views large. Beyond four views it is
// refused with the template's message, and the picture is not shown
// uncovered; within, the show goes on.
TEST(RobustMemory, TemplatesStretchedFarBeyondTheViewAreRefused) {
  const struct {
    int side;
    uint32_t tiles;
    bool shown;
  } cases[] = {
      {1, 8, false},   // 51 tiles of 9 pixels: 466 pixels in a 64-pixel view
      {12, 2, false},  // (1 + 50 / 12) views
      {1, 40, true},   // 51 tiles of 1.6 pixels: 83 x 62
      {20, 2, true},   // 3.5 views
      {100, 8, true},
  };
  for (const auto& c : cases) {
    HostileShow s;
    ASSERT_TRUE(show_test::WritePng(s.dir.File("defmaske.png"), PatternPicture(c.side, c.side, 2)));
    ChangeSettings(s.show, [&](RunSettings& r) { r.m_tilesX = r.m_tilesY = c.tiles; });
    ASSERT_TRUE(s.Play({s.good}));
    EXPECT_EQ(s.show.Prepared(), c.shown) << c.side;
    if (c.shown) {
      EXPECT_TRUE(s.host.boxes.empty()) << c.side;
      EXPECT_LE(s.show.Composer().TemplateWidth(), 4 * 64) << c.side;
      EXPECT_LE(s.show.Composer().TemplateHeight(), 4 * 48) << c.side;
      continue;
    }
    EXPECT_EQ(s.BoxTexts(), std::vector<std::string>{kTemplateNotScaled}) << c.side;
    // Nothing of the picture reached the view.
    const DrawSurface& view = s.show.Surface();
    for (int y = 0; y < view.Height(); y += 7)
      for (int x = 0; x < view.Width(); x += 7)
        ASSERT_TRUE(std::equal(view.Pixel(x, y), view.Pixel(x, y) + 3, view.Pixel(0, 0)));
  }
}

// The template is decoded once while the settings stay: a file changed on
// disk in between counts from the next settings change on.
TEST(RobustMemory, TheTemplateIsDecodedOncePerSettings) {
  HostileShow s;
  ASSERT_TRUE(s.Play({s.good, s.good}));
  ASSERT_TRUE(s.show.Prepared());
  const int first = s.show.Composer().TemplateWidth();
  ASSERT_TRUE(show_test::WritePng(s.dir.File("defmaske.png"), PatternPicture(50, 50, 6)));
  s.Next();
  ASSERT_EQ(s.show.Sequence().Index(), 1);
  EXPECT_EQ(s.show.Composer().TemplateWidth(), first);
  s.show.SettingsChanged();
  ASSERT_TRUE(s.show.DrawCovered());
  EXPECT_NE(s.show.Composer().TemplateWidth(), first);
}

// ---------------------------------------------------------------- hostile lists

// ESC through every entry the list gave: each press paints the current
// picture (so it shows or is reported) and moves on; the last one stands
// whole until one press more, and the end of the list comes once.
void PlayToTheEnd(HostileShow* s) {
  // Pictures that fail are skipped by the paint: fewer presses may do.
  const size_t entries = s->show.Sequence().Paths().size();
  for (size_t i = 0; i <= entries && s->show.EndOfListReports() == 0; ++i) s->show.OnRevealAll();
  const std::vector<std::string> texts = s->BoxTexts();
  EXPECT_FALSE(s->show.Sequence().ListLoaded());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kEndOfList)), 1);
}

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Entries of a text read in pairs of lines after the header line.
size_t PairsAfterHeader(const std::string& body) {
  const size_t lines = std::count(body.begin(), body.end(), '\n') + (!body.empty() && body.back() != '\n');
  return lines / 2;
}

enum class ListKind { kMegabyteLines, kNulBytes, kJunkAfterHeader, kJunkAlone, kMissingLastPath, kTenThousand };

struct HostileList {
  std::string text;
  size_t entries;  // what the show holds afterwards; kNoList: "Datei ist keine Bilderliste!"
};

constexpr size_t kNoList = ~size_t{0};

HostileList MakeHostileList(ListKind kind, const std::string& good) {
  const std::string entry = std::string(kNoRegion) + "\n" + good + "\n";
  switch (kind) {
    case ListKind::kMegabyteLines: {
      const std::string mb(4 << 20, 'm');
      return {"#EXTZVL\n" + std::string(kNoRegion) + mb + "\n/" + mb + ".jpg\n" + entry, 2};
    }
    case ListKind::kNulBytes: {
      const char nul[] = "#EXTZVL\n#EXTINF: [0,\0,1,1, 0,0,2,2] \0\n";
      return {std::string(nul, sizeof nul - 1) + good + std::string("\0x\n", 3), 1};
    }
    case ListKind::kJunkAfterHeader: {
      const std::string junk = RandomBytes(16 << 10, 11);
      return {"#EXTZVL\n" + junk, PairsAfterHeader(junk)};
    }
    case ListKind::kJunkAlone:
      return {RandomBytes(16 << 10, 12), kNoList};
    case ListKind::kMissingLastPath:
      return {"#EXTZVL\n" + entry + kNoRegion + "\n", 1};
    case ListKind::kTenThousand: {
      std::string many = "#EXTZVL\r\n";
      // Mostly pictures that are missing, which keeps stepping through them cheap.
      for (int i = 0; i < 10000; ++i) {
        const std::string path = i % 1000 ? good + "-fehlt-" + std::to_string(i) + ".jpg" : good;
        many += std::string(kNoRegion) + " Nr. " + std::to_string(i) + "\r\n" + path + "\r\n";
      }
      return {many, 10000};
    }
  }
  return {};
}

class RobustHostileList : public testing::TestWithParam<ListKind> {};

TEST_P(RobustHostileList, LoadsWhatItCanOrIsNoList) {
  HostileShow s;
  const std::string file = s.dir.File("liste.zvl");
  const HostileList c = MakeHostileList(GetParam(), s.good);
  ASSERT_TRUE(WriteBytes(file, c.text));
  EXPECT_EQ(s.show.LoadPictureList(file), c.entries != kNoList);
  if (c.entries == kNoList) {
    EXPECT_EQ(s.BoxTexts(), std::vector<std::string>{"<" + file + ">\n" + kNotAList});
    return;
  }
  EXPECT_EQ(s.show.Sequence().Paths().size(), c.entries);
  PlayToTheEnd(&s);
}

const char* ListKindName(ListKind kind) {
  const char* const names[] = {"MegabyteLines", "NulBytes",        "JunkAfterHeader",
                               "JunkAlone",     "MissingLastPath", "TenThousandEntries"};
  return names[static_cast<int>(kind)];
}

void PrintTo(ListKind kind, std::ostream* os) {
  *os << ListKindName(kind);
}

INSTANTIATE_TEST_SUITE_P(Robust, RobustHostileList,
                         testing::Values(ListKind::kMegabyteLines, ListKind::kNulBytes, ListKind::kJunkAfterHeader,
                                         ListKind::kJunkAlone, ListKind::kMissingLastPath, ListKind::kTenThousand),
                         [](const testing::TestParamInfo<ListKind>& info) { return ListKindName(info.param); });

// ---------------------------------------------------------------- nothing lost

// Writes past `bytes` bytes fail with EFBIG, as on a full disk, while the
// object lives; SIGXFSZ is ignored so the write only fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &oldAction_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    sigaction(SIGXFSZ, &oldAction_, nullptr);
  }
  bool set() const { return set_; }

 private:
  rlimit old_{};
  struct sigaction oldAction_ {};
  bool set_ = false;
};

TEST(RobustNothingLost, WriteErrorKeepsTheOldListByteForByte) {
  TempDir dir;
  const std::string file = dir.File("liste.zvl");
  const std::string old = "#EXTZVL\r\n#EXTINF: [1,2,3,4, 5,6,7,8] alt\r\n/alt.jpg\r\n";
  ASSERT_TRUE(WriteBytes(file, old));
  const std::string text = QuickImportListText({"/neu/1.jpg", "/neu/2.jpg", "/neu/3.jpg"});
  ListWriteStatus replaced, created;
  {
    FileSizeLimit full(16);
    ASSERT_TRUE(full.set());
    replaced = WriteListText(file, text);
    created = WriteListText(dir.File("neu.zvl"), text);
  }
  EXPECT_EQ(replaced, ListWriteStatus::CannotCreate);
  EXPECT_EQ(created, ListWriteStatus::CannotCreate);
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(FindFiles(dir.File("*")), std::vector<std::string>{"liste.zvl"});
  // Once there is room again the same write goes through.
  EXPECT_EQ(WriteListText(file, text), ListWriteStatus::Ok);
  EXPECT_EQ(ReadBytes(file), text);
}

// Settings that cannot be written: the failure is returned (the window says
// so), nothing changes on disk, and the new values hold until the settings
// are read again.
TEST(RobustNothingLost, SettingsThatCannotBeWrittenChangeNothingOnDisk) {
  HostileShow s;
  const std::string file = s.dir.File("Zorvik.cfg");
  const std::string old = "; von Hand\n[TEILE]\nx=9\ny=7\n[AUTO]\ndelay=4\n";
  ASSERT_TRUE(WriteBytes(file, old));
  CProcessSupport store(nullptr, "Zorvik.cfg");
  ShowCore show(&s.host, &store);
  show.OnInitialUpdate();
  RunSettings changed = show.Settings();
  changed.m_tilesX = 20;
  changed.m_delay = 1;
  changed.m_templateFile = "holz.png";

  for (int fault = 0; fault < 2; ++fault) {
    show.SetSettings(changed);
    if (fault == 0) {
      FileSizeLimit full(8);
      ASSERT_TRUE(full.set());
      EXPECT_FALSE(WriteRunSettings(store, show.Settings()));
    } else {
      TestSeamsGuard failing(FailingAtLastStep());
      EXPECT_FALSE(WriteRunSettings(store, show.Settings()));
    }
    show.SettingsChanged();
    EXPECT_EQ(ReadBytes(file), old) << fault;
    EXPECT_TRUE(s.host.boxes.empty()) << fault;
    EXPECT_EQ(show.Settings().m_tilesX, 20u) << fault;
    EXPECT_EQ(s.host.timers.back().periodMs, 1000u) << fault;
  }
  std::vector<std::string> names = FindFiles(s.dir.File("*"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Zorvik.cfg", "defmaske.png", "gut.tga"}));
  RunSettings reread;
  ReadRunSettings(store, &reread);
  EXPECT_EQ(reread.m_tilesX, 9u);
  EXPECT_EQ(reread.m_delay, 4u);
  EXPECT_EQ(reread.m_templateFile, "defmaske.png");
}

// ---------------------------------------------------------------- hostile settings

struct SettingsCase {
  const char* name;
  std::string file;
  uint32_t tilesX, tilesY, delay, transparency;
  int showFileNames, randomTemplate;
  std::string templateFile;
};

TEST(RobustHostileSettings, OutOfRangeIsClampedGarbageReadByAtoi) {
  const SettingsCase cases[] = {
      {"in range", "[TEILE]\nx=2\ny=40\n[AUTO]\ndelay=10000\n", 2, 40, 10000, 0, 0, 0, "defmaske.png"},
      {"beyond the ranges", "[TEILE]\nx=41\ny=500\n[AUTO]\ndelay=10001\n", 40, 40, 10000, 0, 0, 0, "defmaske.png"},
      {"below the ranges", "[TEILE]\nx=1\ny=0\n[AUTO]\ndelay=-1\n", 2, 2, 0, 0, 0, 0, "defmaske.png"},
      {"negative", "[TEILE]\nx=-3\ny=-2147483648\n[AUTO]\ndelay=-99999\n", 2, 2, 0, 0, 0, 0, "defmaske.png"},
      {"huge numbers saturate", "[TEILE]\nx=99999999999999999999\ny=-99999999999\n[AUTO]\ndelay=4294967299\n", 40, 2,
       10000, 0, 0, 0, "defmaske.png"},
      {"garbage reads as 0", "[TEILE]\nx=abc\ny=\xFF\xFE\n[AUTO]\ndelay=%n%s\n", 2, 2, 0, 0, 0, 0, "defmaske.png"},
      {"digits then garbage", "[TEILE]\nx=12abc\ny= +7 Teile\n[AUTO]\ndelay=3.9\n", 12, 7, 3, 0, 0, 0, "defmaske.png"},
      // Taken unchecked: opacity and flags cope with any value.
      {"unchecked values", "[PUZZLE]\ntransparenz=150\nzufall=7\nfile=%s%n\xE4.png\n[FENSTER]\nshowfile=-2\n", 8, 5, 3,
       150, -2, 7, "%s%n\xE4.png"},
      {"negative transparency wraps", "[PUZZLE]\ntransparenz=-20\n", 8, 5, 3, 4294967276u, 0, 0, "defmaske.png"},
      {"empty values", "[PUZZLE]\nfile=\n[TEILE]\nx=\n[AUTO]\ndelay=\n", 2, 5, 0, 0, 0, 0, ""},
      {"long name cut to 255", "[PUZZLE]\nfile=" + std::string(1000, 'n') + "\n", 8, 5, 3, 0, 0, 0,
       std::string(255, 'n')},
  };
  TempDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  CProcessSupport store(nullptr, file.c_str());
  for (const SettingsCase& c : cases) {
    ASSERT_TRUE(WriteBytes(file, c.file));
    RunSettings s;
    ReadRunSettings(store, &s);
    EXPECT_EQ(s.m_tilesX, c.tilesX) << c.name;
    EXPECT_EQ(s.m_tilesY, c.tilesY) << c.name;
    EXPECT_EQ(s.m_delay, c.delay) << c.name;
    EXPECT_EQ(s.m_transparency, c.transparency) << c.name;
    EXPECT_EQ(s.m_showFileNames, c.showFileNames) << c.name;
    EXPECT_EQ(s.m_randomTemplate, c.randomTemplate) << c.name;
    EXPECT_EQ(s.m_templateFile, c.templateFile) << c.name;
  }
}

// Whatever a file of junk says, the show starts with settings its grid holds.
TEST(RobustHostileSettings, JunkFilesGiveSettingsTheShowCanUse) {
  HostileShow s;
  const std::string file = s.dir.File("Zorvik.cfg");
  CProcessSupport store(nullptr, "Zorvik.cfg");
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::string junk = RandomBytes(8 << 10, seed);
    // Sections and keys among the junk, with values from the junk.
    for (const char* key : {"\n[TEILE]\nx=", "\ny=", "\n[AUTO]\ndelay=", "\n[PUZZLE]\ntransparenz="})
      junk.insert(junk.size() / 2, key + RandomBytes(6, seed + 100));
    ASSERT_TRUE(WriteBytes(file, junk));
    ShowCore show(&s.host, &store);
    show.ResizeClient(64, 48);
    show.OnInitialUpdate();
    EXPECT_TRUE(show.Settings().m_tilesX >= kMinTiles && show.Settings().m_tilesX <= kMaxTiles) << seed;
    EXPECT_TRUE(show.Settings().m_tilesY >= kMinTiles && show.Settings().m_tilesY <= kMaxTiles) << seed;
    EXPECT_LE(show.Settings().m_delay, kMaxDelay) << seed;
    ChangeSettings(show, [](RunSettings& r) { r.m_templateFile = "defmaske.png"; });
    show_test::WriteList(s.dir.File("liste.zvl"), {{kNoRegion, s.good}});
    ASSERT_TRUE(show.LoadPictureList(s.dir.File("liste.zvl")));
    EXPECT_TRUE(show.Prepared()) << seed;
    while (show.Sequence().ListLoaded()) show.OnNextTile();
  }
}

}  // namespace

// What the show paints, pixel for pixel, against a plain model written here
// from the arithmetic alone: layout and fit, bilinear scaling, the blend with
// its colour key, the tile positions and the reveal order. The model runs on
// TGA pictures and PNG templates whose pixels the test knows, and is checked
// against the show's own surface and against the frames that
// `zorvik3-cli export` writes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/fake_show_host.h"
#include "tests/support/run_cli.h"
#include "tests/support/pixel_model.h"

// Works out which pixels a tiled picture reveal must produce and compares them with the real ones.
// ModelPrepare crops and fits the picture, scales the template and marks the tiles beyond the
// picture; ModelDraw blends the covered tiles over a fresh copy of the picture and puts it on the
// surface. One test does this beside a ShowCore in the same process, while ModelExport plays a
// list to match the PNG files of the command-line tool. The steps share one grid, a flat array
// indexed by column * 101 + row, where 0 is covered and 1 uncovered.
extern char** environ;

namespace {

using show_test::ModelRandom;
using show_test::PatternPicture;
using show_test::Rgb24;

// ---- The model ----

constexpr int kSide = 101;
// Fills the bars beside a fitted picture, so these bytes must equal the colour the show clears its
// surface to, in the same channel order.
const uint8_t kBackground[3] = {58, 110, 165};

// The leading :: in the call is needed: inside this function its own name hides the shared
// routine.
Rgb24 ModelResize(const Rgb24& s, int nw, int nh) {
  Rgb24 d(nw, nh);
  ::ModelResize(s.px.data(), s.w, s.h, d.px.data(), nw, nh, 3);
  return d;
}

// White template pixels are left out; every other one gives
// trunc(D * (1 - a)) + trunc(S * a) per channel.
void ModelBlend(Rgb24* dst, const Rgb24& src, int x, int y, double a) {
  ModelOverlay(dst->px.data(), dst->w, dst->h, src.px.data(), src.w, src.h, x, y, a, 0xFFFFFF, 0, 1);
}

// X and Y must be at least 2, because ModelPrepare divides by X - 1 and Y - 1. Transparency is a
// percentage, 0 for opaque tiles.
struct ModelSettings {
  int W, H, X, Y;
  uint32_t transparency;
};

// The picture as prepared for the window, with its template.
struct ModelPrepared {
  Rgb24 pic, tpl;
  int marginX = 0, marginY = 0, offX = 0, offY = 0;
  double opacity = 1.0;
};

// The region record between the first "[" and the first "]", applied only
// when all eight numbers are there, selLeft >= 0, the fitted size positive,
// the selection not empty and the rectangle inside the picture.
Rgb24 ModelCrop(const Rgb24& p, const std::string& info) {
  const size_t open = info.find('['), close = info.find(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return p;
  const std::string inner = info.substr(open + 1, close - open - 1);
  int v[8];
  // The numbers are the left, top, right and bottom of the selection, then the left, top, width
  // and height of the picture as it was fitted when selecting. sscanf stops at the first number it
  // cannot read and leaves the rest of v unset, so its count must be tested before any element.
  if (std::sscanf(inner.c_str(), "%d,%d,%d,%d, %d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) !=
          8 ||
      v[0] < 0 || v[6] <= 0 || v[7] <= 0 || v[0] == v[2] || v[1] == v[3])
    return p;
  // Selection points are taken relative to the fitted picture and scaled to the real one. With
  // [3,4,23,30, 1,2,20,30] and a 30 x 45 picture both factors are 1.5: left is (3 - 1) * 1.5 = 3,
  // but right is (23 - 1) * 1.5 = 33. That lies past 30, so the whole picture is kept.
  const double sx = static_cast<double>(p.w) / v[6], sy = static_cast<double>(p.h) / v[7];
  const int x1 = static_cast<int>((v[0] - v[4]) * sx), y1 = static_cast<int>((v[1] - v[5]) * sy);
  const int x2 = static_cast<int>((v[2] - v[4]) * sx), y2 = static_cast<int>((v[3] - v[5]) * sy);
  if (x1 < 0 || y1 < 0 || x2 <= x1 || y2 <= y1 || x2 > p.w || y2 > p.h) return p;
  Rgb24 c(x2 - x1, y2 - y1);
  for (int y = 0; y < c.h; ++y) std::memcpy(c.At(0, y), p.At(x1, y1 + y), static_cast<size_t>(c.w) * 3);
  return c;
}

// Only ones are written to grid, so the caller has to clear it before a new picture is prepared.
ModelPrepared ModelPrepare(const ModelSettings& s, const Rgb24& picture, const std::string& info, const Rgb24& tpl,
                           uint8_t* grid) {
  ModelPrepared m;
  // The template grows beyond one tile by the share that 50 of its pixels take. For a 64 x 48
  // window, 2 x 2 tiles and a 120 x 90 template, the tile is 64 x 48 and the template becomes
  // trunc(64 + 64 * 50 / 120) = 90 wide and 74 high. The margins are those 50 pixels at the new
  // scale, 37 and 41, so tiles lie 53 and 33 pixels apart and overlap.
  const double tileW = static_cast<double>(s.W) / (s.X - 1), tileH = static_cast<double>(s.H) / (s.Y - 1);
  m.tpl = ModelResize(tpl, static_cast<int>(tileW + tileW * (50.0 / tpl.w)),
                      static_cast<int>(tileH + tileH * (50.0 / tpl.h)));
  m.marginX = static_cast<int>(static_cast<double>(m.tpl.w) / tpl.w * 50);
  m.marginY = static_cast<int>(static_cast<double>(m.tpl.h) / tpl.h * 50);

  const Rgb24 cut = ModelCrop(picture, info);
  const double pw = cut.w, ph = cut.h;
  int w = s.W, h = s.H;
  if (cut.w > cut.h) {
    h = static_cast<int>(ph / pw * s.W);
    m.offY = (s.H - h) / 2;
    // The first fit was too tall. For 40 x 30 in a 100 x 50 window, h is 75 and offY is (50 - 75)
    // / 2 = -12, so the height is fitted instead: w becomes 66, h 50 and offX 17.
    if (m.offY < 0) {
      w = static_cast<int>(pw / ph * s.H);
      h = s.H;
      m.offX = (s.W - w) / 2;
      m.offY = 0;
    }
  } else {
    w = static_cast<int>(pw / ph * s.H);
    m.offX = (s.W - w) / 2;
    if (m.offX < 0) {
      w = s.W;
      h = static_cast<int>(ph / pw * s.W);
      m.offY = (s.H - h) / 2;
      m.offX = 0;
    }
  }
  m.pic = ModelResize(cut, w, h);

  // The product is taken in float and only then widened, because the blend truncates: a value that
  // differs in the last digits can move a channel by one. The subtraction is unsigned, so a
  // transparency above 100 wraps to a huge number, which the next line caps at 1.
  const float opacity = static_cast<float>(100u - s.transparency) * 0.01f;
  m.opacity = opacity > 1.0f ? 1.0 : static_cast<double>(opacity);

  for (int r = 0; r <= s.Y + 3; ++r)
    for (int c = 0; c <= s.X + 1; ++c) {
      // These must be the positions ModelDraw uses. In the 64 x 48 example columns start at -37,
      // 16 and 69, so on a picture 64 pixels wide column 2 counts as uncovered from the start. A
      // tile starting exactly at the edge stays covered.
      const int x = (m.tpl.w - m.marginX) * c - m.marginX, y = (m.tpl.h - m.marginY) * r - m.marginY;
      if (x > m.pic.w || y > m.pic.h) grid[c * kSide + r] = 1;
    }
  return m;
}

// Draws the composite over what the surface holds.
void ModelDraw(const ModelSettings& s, const ModelPrepared& m, const uint8_t* grid, Rgb24* surface) {
  // The copy keeps m.pic free of tiles, so a tile uncovered later really shows the picture
  // beneath.
  Rgb24 comp = m.pic;
  // Neighbouring tiles overlap by their margins and each blend works on the result of the earlier
  // ones, so the order, down each column and then on to the next, decides the pixels there.
  for (int c = 0; c <= s.X; ++c)
    for (int r = 0; r <= s.Y; ++r)
      if (grid[c * kSide + r] == 0)
        ModelBlend(&comp, m.tpl, c * (m.tpl.w - m.marginX) - m.marginX, r * (m.tpl.h - m.marginY) - m.marginY,
                   m.opacity);
  for (int y = 0; y < comp.h; ++y)
    for (int x = 0; x < comp.w; ++x) {
      // Clipping is needed even for a fitted picture: one row too many gives -1 / 2 = 0 as the
      // offset, which is not negative and so is not refitted. Pixels outside the picture keep what
      // the surface held.
      const int sx = m.offX + x, sy = m.offY + y;
      if (sx >= 0 && sy >= 0 && sx < surface->w && sy < surface->h) std::memcpy(surface->At(sx, sy), comp.At(x, y), 3);
    }
}

Rgb24 Background(int w, int h) {
  Rgb24 s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::memcpy(s.At(x, y), kBackground, 3);
  return s;
}

// A template with white stripes, so the colour key matters.
Rgb24 StripedTemplate(int w, int h, int salt) {
  Rgb24 t = PatternPicture(w, h, salt);
  // In the first row pixels 0, 1, 7, 8 and so on are white; each row shifts the stripes left by
  // two. Scaling mixes their edges with the pattern, and only pixels still pure white are left
  // out.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x + 2 * y) % 7 < 2) std::memset(t.At(x, y), 255, 3);
  return t;
}

// Counts pixels, not bytes. Pictures of different size give -1, so a comparison with 0 fails for
// them as well.
int CountDifferences(const Rgb24& a, const Rgb24& b) {
  if (a.w != b.w || a.h != b.h) return -1;
  int n = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) n += std::memcmp(a.At(x, y), b.At(x, y), 3) != 0;
  return n;
}

Rgb24 SurfaceOf(const ShowCore& show) {
  const DrawSurface& s = show.Surface();
  Rgb24 out(s.Width(), s.Height());
  for (int y = 0; y < out.h; ++y) std::memcpy(out.At(0, y), s.Pixel(0, y), static_cast<size_t>(out.w) * 3);
  return out;
}

// ---- The show's own surface ----

struct CompositeCase {
  ModelSettings s;
  int pw, ph, tw, th;
  const char* info;
};

TEST(ExportModel, ShowSurfaceMatchesTheModel) {
  const CompositeCase cases[] = {
      {{64, 48, 2, 2, 0}, 40, 30, 120, 90, show_test::kNoRegion},
      {{50, 70, 3, 5, 37}, 30, 45, 100, 100, "#EXTINF: [3,4,23,30, 1,2,20,30] Ausschnitt"},
      {{33, 20, 8, 5, 100}, 17, 9, 64, 60, "#EXTINF: ohne Region"},
      {{64, 48, 8, 5, 37}, 13, 29, 150, 90, show_test::kNoRegion},
      {{50, 70, 2, 2, 25}, 50, 20, 90, 120, "#EXTINF: [10,5,40,15, 0,0,50,20] Mitte"},
      {{33, 20, 3, 5, 50}, 9, 9, 80, 120, "#EXTINF: [1,1,7,8, 0,0,9,9]"},
      {{64, 48, 8, 5, 37}, 64, 48, 200, 200, "#EXTINF: [8,6,56,42, 0,0,64,48]"},
  };
  int index = 0;
  for (const CompositeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index++);
    // The message above has already raised index, so the first case is traced as 0 but uses the
    // patterns 1 and 41.
    const Rgb24 picture = PatternPicture(c.pw, c.ph, index);
    const Rgb24 tpl = StripedTemplate(c.tw, c.th, 40 + index);
    ShowHarness h(c.s.W, c.s.H);
    ASSERT_TRUE(show_test::WritePng(h.dir.File("defmaske.png"), tpl));
    ASSERT_TRUE(show_test::WriteTga(h.dir.File("bild.tga"), picture));
    h.ShowPicture(h.dir.File("bild.tga"), std::string(c.info) + "\n");
    // The settings must be in place before the first OnDraw, which prepares the picture from them;
    // a later change prepares nothing again.
    ChangeSettings(h.show, [&](RunSettings& r) {
      r.m_tilesX = static_cast<uint32_t>(c.s.X);
      r.m_tilesY = static_cast<uint32_t>(c.s.Y);
      r.m_transparency = c.s.transparency;
    });

    std::vector<uint8_t> grid(kSide * kSide, 0);
    const ModelPrepared m = ModelPrepare(c.s, picture, c.info, tpl, grid.data());
    Rgb24 expected = Background(c.s.W, c.s.H);
    ModelDraw(c.s, m, grid.data(), &expected);

    h.show.OnDraw();
    ASSERT_TRUE(h.show.Prepared());
    EXPECT_EQ(std::memcmp(grid.data(), h.show.Grid().Bytes(), grid.size()), 0);
    EXPECT_EQ(CountDifferences(SurfaceOf(h.show), expected), 0);

    // Some tiles uncovered, the same in both.
    TileGrid someUncovered = h.show.Grid();
    for (int col = 0; col <= c.s.X; ++col)
      for (int r = 0; r <= c.s.Y; ++r)
        if ((col * 7 + r * 3) % 4 == 0) grid[col * kSide + r] = someUncovered.At(col, r) = 1;
    h.show.SetGrid(someUncovered);
    ModelDraw(c.s, m, grid.data(), &expected);
    h.show.OnDraw();
    EXPECT_EQ(CountDifferences(SurfaceOf(h.show), expected), 0);
  }
}

// ---- The command-line export ----

std::string FrameName(const std::string& dir, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05d.png", i);
  return dir + name;
}

int CountFrames(const std::string& dir) {
  int n = 0;
  while (access(FrameName(dir, n).c_str(), F_OK) == 0) ++n;
  return n;
}

struct ModelEntry {
  std::string path, info;
  Rgb24 picture;
  bool exists;
};

// The frames of a fresh process that loads the list and presses SPACE until
// the end of the list is reported: after the load and after every press.
std::vector<Rgb24> ModelExport(const ModelSettings& s, const std::vector<ModelEntry>& list, const Rgb24& tpl) {
  ModelRandom rnd;  // a fresh process starts the generator at 1
  std::vector<uint8_t> grid(kSide * kSide, 0);
  Rgb24 surface = Background(s.W, s.H);
  ModelPrepared prepared;
  bool isPrepared = false, hasPicture = true, ended = false;
  size_t index = 0;
  auto repaint = [&] {
    while (!isPrepared) {
      surface = Background(s.W, s.H);
      if (!hasPicture) return;
      if (!list[index].exists) {  // reported, and the next picture comes in the same paint
        if (index + 1 >= list.size()) {
          hasPicture = false;
          ended = true;
          return;
        }
        ++index;
        std::fill(grid.begin(), grid.end(), 0);
        continue;
      }
      prepared = ModelPrepare(s, list[index].picture, list[index].info, tpl, grid.data());
      isPrepared = true;
    }
    ModelDraw(s, prepared, grid.data(), &surface);
  };
  auto search = [&] {
    int c, r;
    // The tile is chosen before the paint. On the load this means the grid does not yet hold the
    // marks ModelPrepare makes, so the first step can be spent on a tile outside the picture.
    const bool found = show_test::ModelUncover(grid.data(), s.X, s.Y, &rnd, &c, &r);
    repaint();
    return found;
  };
  std::vector<Rgb24> frames;
  search();  // the load takes one step on the new, unmarked grid
  if (ended) return frames;
  frames.push_back(surface);
  for (;;) {
    // Nothing was left to uncover, so this press brings the next picture instead. It is painted
    // without taking a step, so unlike the first picture it begins with all the tiles that touch
    // it covered.
    if (!search()) {
      if (index + 1 >= list.size()) {
        repaint();
        repaint();
        frames.push_back(surface);
        return frames;
      }
      ++index;
      std::fill(grid.begin(), grid.end(), 0);
      isPrepared = false;
      hasPicture = true;
      repaint();
    }
    frames.push_back(surface);
    if (ended) return frames;
  }
}

class ExportCli : public testing::Test {
 protected:
  void SetUp() override {
    if (access(CliPath().c_str(), X_OK) != 0) GTEST_FAIL() << "no command-line tool at " << CliPath();
  }
  show_test::TempDir dir;
};

TEST_F(ExportCli, FramesMatchTheModel) {
  // These numbers must match --size, --tiles and --transparency in the call below.
  const ModelSettings s{48, 32, 3, 2, 25};
  const Rgb24 tpl = StripedTemplate(90, 70, 3);
  const std::string tplPath = dir.File("maske.png");
  ASSERT_TRUE(show_test::WritePng(tplPath, tpl));
  std::vector<ModelEntry> list = {
      {dir.File("quer.tga"), show_test::kNoRegion, PatternPicture(30, 20, 1), true},
      {dir.File("hoch.tga"), show_test::kNoRegion, PatternPicture(12, 30, 2), true},
      {dir.File("fehlt.tga"), show_test::kNoRegion, Rgb24(), false},
      {dir.File("teil.tga"), "#EXTINF: [5,5,25,20, 0,0,40,40] Ausschnitt", PatternPicture(40, 40, 3), true},
  };
  std::vector<show_test::ListLine> lines;
  for (const ModelEntry& e : list) {
    if (e.exists) {
      ASSERT_TRUE(show_test::WriteTga(e.path, e.picture));
    }
    lines.push_back({e.info, e.path});
  }
  const std::string listFile = dir.File("liste.zvl");
  ASSERT_TRUE(show_test::WriteList(listFile, lines));
  const std::string out = dir.File("frames"), log = dir.File("log.txt");

  ASSERT_EQ(RunCli({"export", listFile, out, "--size", "48x32", "--tiles", "3x2", "--template", tplPath,
                    "--transparency", "25"},
                   log),
            0)
      << ReadBytes(log);

  const std::vector<Rgb24> expected = ModelExport(s, list, tpl);
  ASSERT_EQ(CountFrames(out), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    Rgb24 frame;
    ASSERT_TRUE(show_test::ReadPng(FrameName(out, static_cast<int>(i)), &frame)) << "frame " << i;
    ASSERT_EQ(CountDifferences(frame, expected[i]), 0) << "frame " << i;
  }
  const std::string messages = ReadBytes(log);
  EXPECT_NE(messages.find("Bild kann nicht geladen werden!"), std::string::npos) << messages;
  EXPECT_NE(messages.find("Alle Bilder wurden angezeigt!"), std::string::npos) << messages;
}

std::vector<std::string> FrameFiles(const std::string& dir) {
  std::vector<std::string> frames;
  for (int i = 0; i < CountFrames(dir); ++i) frames.push_back(ReadBytes(FrameName(dir, i)));
  return frames;
}

// A list with relative entries ("/" and "\\") plays the same from any
// working directory: entries are looked for beside the list first.
TEST_F(ExportCli, RelativeEntriesGiveTheSameFramesFromAnyWorkingDirectory) {
  ASSERT_TRUE(std::filesystem::create_directories(dir.File("reise/bilder")));
  ASSERT_TRUE(std::filesystem::create_directories(dir.File("anderswo")));
  ASSERT_TRUE(show_test::WriteTga(dir.File("reise/bilder/a.tga"), PatternPicture(30, 20, 1)));
  ASSERT_TRUE(show_test::WriteTga(dir.File("reise/bilder/b.tga"), PatternPicture(12, 30, 2)));
  ASSERT_TRUE(show_test::WritePng(dir.File("maske.png"), StripedTemplate(60, 60, 1)));
  ASSERT_TRUE(show_test::WriteList(dir.File("reise/liste.zvl"),
                                   {{show_test::kNoRegion, "bilder/a.tga"}, {show_test::kNoRegion, "bilder\\b.tga"}}));
  const struct {
    std::string list, cwd;
  } runs[] = {
      {dir.File("reise/liste.zvl"), "/"}, {dir.File("reise/liste.zvl"), dir.File("anderswo")},
      {"reise/liste.zvl", dir.Path()},    {"../reise/liste.zvl", dir.File("anderswo")},
      {"liste.zvl", dir.File("reise")},
  };
  std::vector<std::string> first;
  for (const auto& r : runs) {
    const std::string out = dir.File("frames-" + std::to_string(&r - runs));
    ASSERT_EQ(RunCli({"export", r.list, out, "--size", "40x30", "--tiles", "2x2", "--template", dir.File("maske.png")},
                     dir.File("log.txt"), r.cwd),
              0)
        << r.list << " from " << r.cwd;
    // The exit status does not tell this: a list with a missing picture still ends with 0, as in
    // the test above.
    EXPECT_EQ(ReadBytes(dir.File("log.txt")).find("Bild kann nicht geladen werden!"), std::string::npos)
        << ReadBytes(dir.File("log.txt"));
    const std::vector<std::string> frames = FrameFiles(out);
    if (first.empty()) {
      first = frames;
      EXPECT_GT(first.size(), 4u);
    }
    EXPECT_TRUE(frames == first) << r.list << " from " << r.cwd;
  }
}

TEST_F(ExportCli, SeedChoosesAnotherOrderAndKeepsItRepeatable) {
  ASSERT_TRUE(show_test::WriteTga(dir.File("a.tga"), PatternPicture(30, 20, 1)));
  ASSERT_TRUE(show_test::WritePng(dir.File("maske.png"), StripedTemplate(60, 60, 1)));
  ASSERT_TRUE(show_test::WriteList(dir.File("l.zvl"), {{show_test::kNoRegion, dir.File("a.tga")}}));
  const auto run = [this](const std::vector<std::string>& extra, const std::string& name) {
    std::vector<std::string> args = {"export", dir.File("l.zvl"), dir.File(name),       "--size", "40x30", "--tiles",
                                     "4x4",    "--template",      dir.File("maske.png")};
    args.insert(args.end(), extra.begin(), extra.end());
    // EXPECT, not ASSERT, because the lambda returns a value and a fatal assertion returns without
    // one.
    EXPECT_EQ(RunCli(args, dir.File("log.txt")), 0) << name;
    return FrameFiles(dir.File(name));
  };
  const std::vector<std::string> plain = run({}, "plain"), one = run({"--seed", "1"}, "eins"),
                                 seven = run({"--seed", "7"}, "sieben"), again = run({"--seed", "7"}, "nochmal");
  EXPECT_TRUE(plain == one);
  EXPECT_TRUE(seven == again);
  EXPECT_FALSE(plain == seven);
  EXPECT_EQ(RunCli({"export", dir.File("l.zvl"), dir.File("x"), "--seed", "-3"}, dir.File("log.txt")), 2);
  EXPECT_EQ(RunCli({"export", dir.File("l.zvl"), dir.File("x"), "--seed", "4294967296"}, dir.File("log.txt")), 2);
}

TEST_F(ExportCli, ExitStatusTellsUsageErrorsFromUnloadableLists) {
  const std::string pic = dir.File("bild.tga");
  ASSERT_TRUE(show_test::WriteTga(pic, PatternPicture(8, 6)));
  const std::string list = dir.File("liste.zvl"), notAList = dir.File("keine.zvl");
  ASSERT_TRUE(show_test::WriteList(list, {{show_test::kNoRegion, pic}}));
  ASSERT_TRUE(show_test::WriteBytes(notAList, "#EXTZVL \n"));
  const std::string tpl = dir.File("maske.png");
  ASSERT_TRUE(show_test::WritePng(tpl, StripedTemplate(60, 60, 1)));
  const std::string out = dir.File("out");
  // Status 2 stands for arguments that are refused as such, 1 for a list that is missing or not
  // accepted; a width of 0 gives 1 too.
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"export"}, 2},
      {{"export", list}, 2},
      {{"export", list, out, "--tiles", "1x5"}, 2},
      {{"export", list, out, "--tiles", "41x5"}, 2},
      {{"export", list, out, "--size", "0x10"}, 1},
      {{"export", list, out, "--transparency", "-1"}, 2},
      {{"export", list, out, "--template"}, 2},
      {{"export", list, out, "--gibtsnicht"}, 2},
      {{"export", dir.File("fehlt.zvl"), out}, 1},
      {{"export", notAList, out}, 1},
      {{"export", list, out, "--size", "8x6", "--tiles", "2x2", "--template", tpl}, 0},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    std::error_code ec;
    // Frames of an earlier case would be counted for this one. The error_code form reports a
    // failed removal without throwing.
    std::filesystem::remove_all(out, ec);
    EXPECT_EQ(RunCli(c.args, dir.File("log.txt")), c.status) << what;
    if (c.status != 0) {
      EXPECT_EQ(CountFrames(out), 0) << what;
    } else {
      // 3 x 3 cells, all on the picture: the load, eight more presses and
      // the press that finds nothing left.
      EXPECT_EQ(CountFrames(out), 10) << what;
    }
  }
}

}  // namespace

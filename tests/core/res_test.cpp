// The data files that the build paints into the program directory: the
// default cover template, the demo pictures and the demo list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "commands/command_table.h"
#include "imaging/pixel_ops.h"
#include "imaging/rgb_image.h"
#include "lists/list_file.h"
#include "lists/list_paths.h"

namespace {

// The test binary lives in build/tests, the program directory is build/bin.
std::string ProgramDir() {
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
  if (n <= 0) return "";
  std::string path(exe, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/')) + "/../bin";
}

bool IsWhite(const uint8_t* p) {
  return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

TEST(DataFilesTest, DefaultTemplateIsWhiteOutsideAndNeverWhiteInsideItsBody) {
  CRgbImage mask;
  ASSERT_EQ(mask.Load(ProgramDir() + "/defmaske.png"), kImageOk);
  int w = 0, h = 0;
  const uint8_t* px = mask.GetPixels(&w, &h);
  ASSERT_EQ(w, 300);
  ASSERT_EQ(h, 300);
  const auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
  // The corner beyond both knobs lies outside every piece.
  for (int y = 270; y < 300; ++y)
    for (int x = 270; x < 300; ++x) ASSERT_TRUE(IsWhite(at(x, y))) << x << "," << y;
  // The body away from its sockets is all piece.
  for (int y = 60; y < 240; ++y)
    for (int x = 60; x < 240; ++x) ASSERT_FALSE(IsWhite(at(x, y))) << x << "," << y;
}

// Covers a w x h picture of one key colour with the template at every cell,
// as the show does with full opacity, and counts the pixels still showing it.
int KeyPixelsLeft(CRgbImage* mask, int w, int h, int tilesX, int tilesY) {
  const int tw = mask->Width(), th = mask->Height();
  const double tileW = static_cast<double>(w) / (tilesX - 1), tileH = static_cast<double>(h) / (tilesY - 1);
  EXPECT_EQ(mask->Resize(static_cast<int>(tileW + tileW * (50.0 / tw)), static_cast<int>(tileH + tileH * (50.0 / th))),
            kImageOk);
  int sw = 0, sh = 0;
  const uint8_t* scaled = mask->GetPixels(&sw, &sh);
  const int mx = static_cast<int>(static_cast<double>(sw) / tw * 50),
            my = static_cast<int>(static_cast<double>(sh) / th * 50);
  std::vector<uint8_t> picture(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < picture.size(); i += 3) picture[i] = 255, picture[i + 1] = 0, picture[i + 2] = 255;
  for (int c = 0; c <= tilesX; ++c)
    for (int r = 0; r <= tilesY; ++r)
      OverlayPixels(picture.data(), w, h, scaled, sw, sh, c * (sw - mx) - mx, r * (sh - my) - my, 1.0, 0xFFFFFF, 0, 1);
  int left = 0;
  for (size_t i = 0; i < picture.size(); i += 3)
    left += picture[i] == 255 && picture[i + 1] == 0 && picture[i + 2] == 255;
  return left;
}

// Down to tiles of about 30 x 30 pixels; smaller ones may let single pixels through.
TEST(DataFilesTest, JigsawTilesInterlockWithoutGaps) {
  const struct {
    int w, h, tilesX, tilesY;
  } cases[] = {{1280, 800, 8, 5},  {1000, 600, 5, 3},   {1920, 1080, 12, 9},
               {800, 800, 20, 20}, {1280, 800, 40, 25}, {1280, 720, 2, 2}};
  for (const auto& c : cases) {
    CRgbImage mask;
    ASSERT_EQ(mask.Load(ProgramDir() + "/defmaske.png"), kImageOk);
    EXPECT_EQ(KeyPixelsLeft(&mask, c.w, c.h, c.tilesX, c.tilesY), 0)
        << c.w << "x" << c.h << " " << c.tilesX << "x" << c.tilesY;
  }
}

TEST(DataFilesTest, EveryDemoPictureLoads) {
  const struct {
    const char* file;
    int width, height;
  } cases[] = {{"demo1.jpg", 1600, 1000}, {"demo2.png", 800, 1200}, {"demo3.tif", 1200, 900},
               {"demo4.tga", 1200, 800},  {"demo5.pcx", 900, 900},  {"demo6.jpg", 1000, 1000}};
  for (const auto& c : cases) {
    CRgbImage picture;
    EXPECT_EQ(picture.Load(ProgramDir() + "/demo/" + c.file), kImageOk) << c.file;
    EXPECT_EQ(picture.Width(), c.width) << c.file;
    EXPECT_EQ(picture.Height(), c.height) << c.file;
  }
}

TEST(DataFilesTest, DemoListNamesSixPicturesBesideIt) {
  const std::string list = ProgramDir() + "/demo/demo.zvl";
  std::vector<ListEntry> entries;
  ASSERT_EQ(ReadPictureList(list, &entries), ListReadStatus::Ok);
  ASSERT_EQ(entries.size(), 6u);
  for (const ListEntry& e : entries) {
    // Relative, so the folder works wherever it lies.
    EXPECT_EQ(e.path.find('/'), std::string::npos) << e.path;
    EXPECT_EQ(access(ResolveListEntry(list, e.path).c_str(), R_OK), 0) << e.path;
  }
  // The first entry shows its picture cut to the middle.
  RegionRecord region;
  ASSERT_TRUE(ParseViewRegion(entries[0].infoLine, &region));
  EXPECT_EQ(region.fitWidth, 160);
}

// Each language's help text has its list of commands made from the command table.
TEST(DataFilesTest, HelpTextNamesEveryCommandWithItsKeys) {
  for (const char* file : {"hilfe.txt", "hilfe-en.txt"}) {
    std::string help;
    ASSERT_EQ(ReadWholeFile(ProgramDir() + "/" + file, &help), FileReadStatus::Ok) << file;
    EXPECT_EQ(help.find("@BEFEHLE@"), std::string::npos) << file;
    for (const Command& c : AllCommands()) {
      std::string keys;
      for (const std::string& key : c.defaultKeys) keys += (keys.empty() ? "" : ",") + key;
      const std::string start = "\n    " + c.name + std::string(15 - c.name.size(), ' ') + (keys.empty() ? "-" : keys);
      EXPECT_NE(help.find(start), std::string::npos) << file << " " << c.name;
    }
  }
}

}  // namespace

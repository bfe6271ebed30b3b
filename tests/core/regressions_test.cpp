// Every input a fuzzer ever broke the program with (tests/regressions/<target>)
// and every seed of the fuzz corpora (fuzz/corpus/<target>) goes once more
// through its fuzz target's entry. Here only "no crash, no hang, no broken
// promise" is checked; the sanitizer run of the suite catches the rest.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/fuzz_entries.h"
#include "imaging/rgb_image.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;       // folder name under tests/regressions and fuzz/corpus
  const char* extension;  // picture targets: what picks the decoder
};

constexpr Target kTargets[] = {{"jpeg", ".jpg"},  {"png", ".png"},   {"tiff", ".tif"},  {"tga", ".tga"},
                               {"pcx", ".pcx"},   {"webp", ".webp"}, {"gif", ".gif"},   {"bmp", ".bmp"},
                               {"heic", ".heic"}, {"avif", ".avif"}, {"list", nullptr}, {"ini", nullptr},
                               {"save", nullptr}, {"remote", nullptr}};

void PrintTo(const Target& t, std::ostream* os) {
  *os << t.name;
}

// The files of a folder in name order; none when it does not exist.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool Replay(const Target& t, const std::string& scratch, const std::string& file) {
  const std::string name = t.name;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  if (t.extension) return FuzzPicture(scratch, t.extension, bytes, file.size());
  if (name == "list") return FuzzList(bytes, file.size());
  if (name == "save") return FuzzSave(bytes, file.size());
  if (name == "remote") return FuzzRemote(bytes, file.size());
  return FuzzIni(scratch, bytes, file.size());
}

const fs::path kSourceDir = ZORVIK_SOURCE_DIR;

class RegressionReplay : public testing::TestWithParam<Target> {};

TEST_P(RegressionReplay, FindingsAndSeedsPassTheirEntry) {
  const Target& t = GetParam();
  TestDir scratch;
  ASSERT_FALSE(scratch.Path().empty());
  for (const char* root : {"tests/regressions", "fuzz/corpus"}) {
    for (const fs::path& file : FilesIn(kSourceDir / root / t.name)) {
      EXPECT_TRUE(Replay(t, scratch.Path(), ReadBytes(file))) << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Regression, RegressionReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

// A finding filed under a folder no target reads would never be replayed.
TEST(RegressionFolders, EachBelongsToATarget) {
  for (const char* root : {"tests/regressions", "fuzz/corpus"}) {
    std::error_code ec;
    for (fs::directory_iterator it(kSourceDir / root, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const bool known =
          std::any_of(std::begin(kTargets), std::end(kTargets), [&name](const Target& t) { return name == t.name; });
      EXPECT_TRUE(known) << it->path();
    }
  }
}

// The seeds are valid pictures of their kind, or the fuzzers would start
// from broken files only.
TEST(RegressionSeeds, EveryPictureSeedLoads) {
  size_t seeds = 0;
  for (const Target& t : kTargets) {
    if (!t.extension) continue;
    for (const fs::path& file : FilesIn(kSourceDir / "fuzz/corpus" / t.name)) {
      CRgbImage image;
      EXPECT_EQ(image.Load(file.string()), kImageOk) << file;
      ++seeds;
    }
  }
  EXPECT_GT(seeds, 0u);
}

}  // namespace

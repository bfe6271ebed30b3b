// Program-directory paths and the directory search for templates.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/temp_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/directory_listing.h"
#include "settings/program_paths.h"

namespace {

using ScratchDir = TestDir;

void Touch(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fclose(f);
}

// Restores the real program directory whatever a test set.
class ProgramPathTest : public ::testing::Test {
 protected:
  void TearDown() override { SetProgramDirForTesting(""); }
};

struct JoinCase {
  const char* dir;
  const char* name;
  const char* expected;
};

TEST(ProgramPathJoin, ResolutionRules) {
  const JoinCase cases[] = {
      {"/opt/zorvik", "hilfe.txt", "/opt/zorvik/hilfe.txt"},
      {"/opt/zorvik", "/usr/share/maske.png", "/usr/share/maske.png"},
      {"/opt/zorvik", "vorlagen/maske.png", "/opt/zorvik/vorlagen/maske.png"},
      {"/opt/zorvik", "vorlagen\\maske.png", "/opt/zorvik/vorlagen/maske.png"},
      // Only a leading "/" makes a name absolute; a leading "\" is appended like any other name.
      {"/opt/zorvik", "\\bilder\\maske.png", "/opt/zorvik//bilder/maske.png"},
      {"/opt/zorvik", "50%.png", "/opt/zorvik/50%.png"},
      {"", "Zorvik.cfg", "Zorvik.cfg"},
      {"", "vorlagen\\maske.png", "vorlagen/maske.png"},
      {"", "/etc/zorvik/maske.png", "/etc/zorvik/maske.png"},
      // A "\" in the directory itself is an ordinary character on Linux.
      {"/home/a\\b", "intro.jpg", "/home/a\\b/intro.jpg"},
  };
  for (const JoinCase& c : cases) {
    EXPECT_EQ(JoinProgramPath(c.dir, c.name), c.expected) << "dir=" << c.dir << " name=" << c.name;
  }
}

TEST_F(ProgramPathTest, FormatsThenResolves) {
  SetProgramDirForTesting("/opt/zorvik");
  EXPECT_EQ(GetProgramDir(), "/opt/zorvik");
  EXPECT_EQ(MakeProgramPath("Zorvik.cfg"), "/opt/zorvik/Zorvik.cfg");
  EXPECT_EQ(MakeProgramPath("maske%d.png", 3), "/opt/zorvik/maske3.png");
  EXPECT_EQ(MakeProgramPath("%s", "50%.png"), "/opt/zorvik/50%.png");
  EXPECT_EQ(MakeProgramPath("%s", "D:\\Bilder\\maske.png"), "/opt/zorvik/D:/Bilder/maske.png");
}

TEST_F(ProgramPathTest, NameOf500CharactersIsRefused) {
  SetProgramDirForTesting("/opt/zorvik");
  const std::string longest(499, 'a');
  EXPECT_EQ(MakeProgramPath("%s", longest.c_str()), "/opt/zorvik/" + longest);
  EXPECT_EQ(MakeProgramPath("%s", std::string(500, 'a').c_str()), "");
  EXPECT_EQ(MakeProgramPath("%s", std::string(10000, 'a').c_str()), "");
  EXPECT_EQ(MakeProgramPath("/%s", longest.c_str()), "");
}

TEST_F(ProgramPathTest, RealDirectoryHoldsTheRunningProgram) {
  SetProgramDirForTesting("/elsewhere");
  SetProgramDirForTesting("");
  const std::string dir = GetProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir[0], '/');
  EXPECT_NE(dir.back(), '/');
  struct stat st;
  EXPECT_EQ(stat((dir + "/zorvik3-tests").c_str(), &st), 0) << dir;
  EXPECT_EQ(MakeProgramPath("hilfe.txt"), dir + "/hilfe.txt");
}

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(ProgramPathPattern, WildcardsIgnoreLetterCase) {
  const PatternCase cases[] = {
      {"maske.png", "*.png", true},
      {"MASKE.PNG", "*.png", true},
      {"Maske.Png", "*.PNG", true},
      {".png", "*.png", true},
      {"png", "*.png", false},
      {"maske.png.bak", "*.png", false},
      {"maske.pn", "*.png", false},
      {"a.png.png", "*.png", true},
      {"ab.png", "?b.png", true},
      {"b.png", "?b.png", false},
      {"defmaske.png", "defmaske.png", true},
      {"x", "*", true},
      {"ä.png", "*.PNG", true},
  };
  for (const PatternCase& c : cases) {
    EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
  }
}

TEST(ProgramPathFindFiles, ListsRegularFilesWhateverTheCaseOfTheExtension) {
  ScratchDir dir;
  ASSERT_FALSE(dir.Path().empty());
  for (const char* name : {"a.png", "B.PNG", "c.Png", "d.jpg", "e.png.bak", "50%.png"}) Touch(dir.File(name));
  ASSERT_EQ(mkdir(dir.File("ordner.png").c_str(), 0755), 0);
  ASSERT_EQ(symlink("a.png", dir.File("link.png").c_str()), 0);
  ASSERT_EQ(symlink("fehlt.png", dir.File("tot.png").c_str()), 0);
  ASSERT_EQ(symlink("ordner.png", dir.File("ordnerlink.png").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo.png").c_str(), 0644), 0);

  std::vector<std::string> found = FindFiles(dir.File("*.png"));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"50%.png", "B.PNG", "a.png", "c.Png", "link.png"}));
}

TEST(ProgramPathFindFiles, UnreadableDirectoryGivesNothing) {
  ScratchDir dir;
  EXPECT_TRUE(FindFiles(dir.File("fehlt/*.png")).empty());
  EXPECT_TRUE(FindFiles(dir.File("*.png")).empty());
}

}  // namespace

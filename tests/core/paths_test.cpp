// Program-directory paths and the directory search for templates.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/directory_listing.h"
#include "settings/process_support.h"
#include "settings/program_paths.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_seams_guard.h"

namespace {

// Restores the real program directory whatever a test set.
class ProgramPathTest : public ::testing::Test {
 protected:
  // A new fixture object is built for each test, so the guard lives exactly as long as one test
  // body and is destroyed even when an ASSERT leaves early.
  TestSeamsGuard seams_;
};

struct JoinCase {
  const char* dir;
  const char* name;
  const char* expected;
};

// The directory is a plain argument here, so no shared state needs the guard. Whether a name is
// absolute is judged before its backslashes become slashes: "\bilder\maske.png" is first appended
// after a "/", and its own leading backslash then gives the double slash. An empty directory adds
// no separator, which leaves the name relative.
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
  seams_.SetProgramDir("/opt/zorvik");
  EXPECT_EQ(GetProgramDir(), "/opt/zorvik");
  EXPECT_EQ(MakeProgramPath("Zorvik.cfg"), "/opt/zorvik/Zorvik.cfg");
  // The name is a printf format, so a name holding a percent sign has to be passed as an argument
  // of "%s", as the next case does.
  EXPECT_EQ(MakeProgramPath("maske%d.png", 3), "/opt/zorvik/maske3.png");
  EXPECT_EQ(MakeProgramPath("%s", "50%.png"), "/opt/zorvik/50%.png");
  // A drive letter does not make a name absolute; it is appended like any relative name.
  EXPECT_EQ(MakeProgramPath("%s", "D:\\Bilder\\maske.png"), "/opt/zorvik/D:/Bilder/maske.png");
}

TEST_F(ProgramPathTest, NameOf500CharactersIsRefused) {
  seams_.SetProgramDir("/opt/zorvik");
  const std::string longest(499, 'a');
  // The limit applies to the formatted name, not to the joined path: 499 characters pass although
  // the result is 12 longer.
  EXPECT_EQ(MakeProgramPath("%s", longest.c_str()), "/opt/zorvik/" + longest);
  EXPECT_EQ(MakeProgramPath("%s", std::string(500, 'a').c_str()), "");
  EXPECT_EQ(MakeProgramPath("%s", std::string(10000, 'a').c_str()), "");
  // The slash counts too: 1 + 499 characters make 500, which is refused with an empty string
  // rather than cut short.
  EXPECT_EQ(MakeProgramPath("/%s", longest.c_str()), "");
}

TEST_F(ProgramPathTest, RealDirectoryHoldsTheRunningProgram) {
  // A false directory is set first so that Restore has something to undo.
  seams_.SetProgramDir("/elsewhere");
  seams_.Restore();
  const std::string dir = GetProgramDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir[0], '/');
  EXPECT_NE(dir.back(), '/');
  struct stat st;
  // This ties the test to the name of its executable; renaming the build target breaks it.
  EXPECT_EQ(stat((dir + "/zorvik3-tests").c_str(), &st), 0) << dir;
  // The test program's folder holds no template: it counts as installed.
  EXPECT_FALSE(GetProgramFolders().portable);
  // The last component of the directory is cut off, so a program in /x/bin looks for its data in
  // /x/share/zorvik3. This relies on the directory having no trailing slash.
  EXPECT_EQ(MakeProgramPath("hilfe.txt"), dir.substr(0, dir.rfind('/')) + "/share/zorvik3/hilfe.txt");
}

struct FolderCase {
  const char* what;
  bool holdsOwnFiles;
  // A null pointer stands for an environment variable that is not set.
  const char *configHome, *dataHome, *home;
  ProgramFolders expected;
};

// With its own files beside it, the program uses that one folder for data and settings and ignores
// all three environment values. Otherwise the data folder follows from the program's directory,
// while a missing or relative value falls back to the home folder. Without a home, both user
// folders are empty.
TEST(ProgramFolders, BesideTheProgramOrInstalled) {
  const FolderCase cases[] = {
      {"beside the program", true, "/c", "/d", "/h", {true, "/opt/z/bin", "/opt/z/bin", ""}},
      {"installed", false, "/c", "/d", "/h", {false, "/usr/share/zorvik3", "/c/zorvik3", "/d/zorvik3"}},
      {"installed, defaults",
       false,
       nullptr,
       nullptr,
       "/h",
       {false, "/usr/share/zorvik3", "/h/.config/zorvik3", "/h/.local/share/zorvik3"}},
      {"relative values are ignored",
       false,
       "c",
       "d",
       "/h",
       {false, "/usr/share/zorvik3", "/h/.config/zorvik3", "/h/.local/share/zorvik3"}},
      {"no home at all", false, nullptr, nullptr, nullptr, {false, "/usr/share/zorvik3", "", ""}},
  };
  for (const FolderCase& c : cases) {
    const std::string dir = c.holdsOwnFiles ? "/opt/z/bin" : "/usr/bin";
    const ProgramFolders f = ChooseProgramFolders(dir, c.holdsOwnFiles, c.configHome, c.dataHome, c.home);
    EXPECT_EQ(f.portable, c.expected.portable) << c.what;
    EXPECT_EQ(f.data, c.expected.data) << c.what;
    EXPECT_EQ(f.config, c.expected.config) << c.what;
    EXPECT_EQ(f.userTemplates, c.expected.userTemplates) << c.what;
  }
}

// An installed program: templates from its data folder and the user's own,
// the user's file winning by name; settings in the user's folder, made at
// the first write.
TEST(ProgramFolders, InstalledProgramFindsItsTemplatesAndSettings) {
  TestDir root;
  // Parents come before their children because mkdir creates one level at a time. The konfig
  // folder is left out on purpose: the first settings write has to create it.
  for (const char* folder : {"usr", "usr/bin", "usr/share", "usr/share/zorvik3", "eigen", "eigen/zorvik3"})
    ASSERT_EQ(mkdir((root.Path() + "/" + folder).c_str(), 0755), 0);
  // Empty files are enough, since only names and locations are compared. holz.png exists in both
  // folders to show which one wins.
  for (const char* file : {"usr/share/zorvik3/defmaske.png", "usr/share/zorvik3/holz.png", "eigen/zorvik3/holz.png",
                           "eigen/zorvik3/meine.PNG"}) {
    ASSERT_TRUE(WriteBytes(root.File(file), ""));
  }
  const char* oldData = getenv("XDG_DATA_HOME");
  const char* oldConfig = getenv("XDG_CONFIG_HOME");
  // The values are copied because setenv may invalidate what getenv returned; later the old
  // pointers are only tested for null.
  const std::string keepData = oldData ? oldData : "", keepConfig = oldConfig ? oldConfig : "";
  setenv("XDG_DATA_HOME", (root.Path() + "/eigen").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root.Path() + "/konfig").c_str(), 1);
  TestSeamsGuard seams;
  seams.SetProgramDir(root.Path() + "/usr/bin", false);

  EXPECT_EQ(TemplatePath("defmaske.png"), root.Path() + "/usr/share/zorvik3/defmaske.png");
  EXPECT_EQ(TemplatePath("holz.png"), root.Path() + "/eigen/zorvik3/holz.png");
  EXPECT_EQ(TemplatePath("/abs/x.png"), "/abs/x.png");
  // The list merges both folders, and holz.png appears once although two files carry that name.
  std::vector<std::string> names = ListTemplateNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"defmaske.png", "holz.png", "meine.PNG"}));
  EXPECT_EQ(MakeConfigPath("Zorvik.cfg"), root.Path() + "/konfig/zorvik3/Zorvik.cfg");
  // Unlike TemplatePath, this looks only at the program's data folder, not at the user's.
  EXPECT_EQ(MakeProgramPath("%s", "intro.jpg"), root.Path() + "/usr/share/zorvik3/intro.jpg");

  CProcessSupport store(nullptr, "Zorvik.cfg");
  EXPECT_EQ(store.WriteInt("TEILE", "x", 12), PS_OK);
  // Neither this 0 nor the 8 passed to ReadInt equals 12, so the value checked below must be the
  // stored one, read through a second object.
  int x = 0;
  CProcessSupport again(nullptr, "Zorvik.cfg");
  EXPECT_EQ(again.ReadInt("TEILE", "x", &x, 8), PS_OK);
  EXPECT_EQ(x, 12);

  seams.Restore();
  // A variable that was unset is removed again, because an empty value would not be the same
  // state.
  if (oldData)
    setenv("XDG_DATA_HOME", keepData.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

// A star also matches nothing, as in ".png", while a question mark needs exactly one character.
// For "a.png.png" the star has to reach past the first ".png", so stopping at the earliest match
// would fail.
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
  TestDir dir;
  ASSERT_FALSE(dir.Path().empty());
  for (const char* name : {"a.png", "B.PNG", "c.Png", "d.jpg", "e.png.bak", "50%.png"})
    ASSERT_TRUE(WriteBytes(dir.File(name), ""));
  ASSERT_EQ(mkdir(dir.File("ordner.png").c_str(), 0755), 0);
  // Link targets are relative to the folder holding the link. Links are followed before the type
  // is judged: this one reaches a regular file and is listed, while the dangling one and the one
  // to a folder are not.
  ASSERT_EQ(symlink("a.png", dir.File("link.png").c_str()), 0);
  ASSERT_EQ(symlink("fehlt.png", dir.File("tot.png").c_str()), 0);
  ASSERT_EQ(symlink("ordner.png", dir.File("ordnerlink.png").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("fifo.png").c_str(), 0644), 0);

  // The last path component is the pattern. The result is sorted because directory order is not
  // fixed; the sort is by byte, so "B.PNG" comes before "a.png".
  std::vector<std::string> found = FindFiles(dir.File("*.png"));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"50%.png", "B.PNG", "a.png", "c.Png", "link.png"}));
}

TEST(ProgramPathFindFiles, UnreadableDirectoryGivesNothing) {
  TestDir dir;
  EXPECT_TRUE(FindFiles(dir.File("fehlt/*.png")).empty());
  // An existing folder without matches gives the same empty list as a missing one, so callers
  // cannot tell them apart.
  EXPECT_TRUE(FindFiles(dir.File("*.png")).empty());
}

}  // namespace

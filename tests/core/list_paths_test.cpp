// Lists that travel: entries relative to the list's own folder, "\" read as
// "/", the working directory as the fallback; list names made absolute and
// folded; the temporary list in the user's cache folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "lists/list_paths.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs in `dir` while it lives.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) {
    char buffer[PATH_MAX];
    m_old = getcwd(buffer, sizeof buffer) ? buffer : "/";
    m_ok = chdir(dir.c_str()) == 0;
  }
  ~InDirectory() { (void)!chdir(m_old.c_str()); }
  bool ok() const { return m_ok; }

 private:
  std::string m_old;
  bool m_ok = false;
};

TEST(ListPaths, AbsolutePathFoldsAgainstTheWorkingDirectory) {
  TestDir dir;
  ASSERT_EQ(mkdir(dir.File("a").c_str(), 0755), 0);
  InDirectory in(dir.File("a"));
  ASSERT_TRUE(in.ok());
  const struct {
    std::string in, out;
  } cases[] = {
      {"liste.zvl", dir.File("a/liste.zvl")},
      {"./liste.zvl", dir.File("a/liste.zvl")},
      {"../b//liste.zvl", dir.File("b/liste.zvl")},
      {"/x/./y/../Quiz & Spiel.zvl", "/x/Quiz & Spiel.zvl"},
      {"/../../z.zvl", "/z.zvl"},
      {"//a///b/", "/a/b"},
      {"/", "/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.in), c.out) << c.in;
}

TEST(ListPaths, EntriesAreLookedForBesideTheListThenInTheWorkingDirectory) {
  TestDir dir;
  for (const char* folder : {"reise", "reise/bilder", "arbeit", "arbeit/bilder"})
    ASSERT_EQ(mkdir(dir.File(folder).c_str(), 0755), 0);
  for (const char* file : {"reise/bilder/a.jpg", "arbeit/bilder/b.jpg", "arbeit/nur-hier.jpg", "arbeit/x\\y.jpg",
                           "reise/bilder/beide.jpg", "arbeit/bilder/beide.jpg"})
    WriteBytes(dir.File(file), "x");
  InDirectory in(dir.File("arbeit"));
  ASSERT_TRUE(in.ok());
  const std::string list = dir.File("reise/liste.zvl");
  const struct {
    const char* entry;
    std::string found;
  } cases[] = {
      {"bilder/a.jpg", dir.File("reise/bilder/a.jpg")},
      {"bilder\\a.jpg", dir.File("reise/bilder/a.jpg")},
      {".\\bilder\\a.jpg", dir.File("reise/./bilder/a.jpg")},
      {"bilder/beide.jpg", dir.File("reise/bilder/beide.jpg")},  // the list's folder wins
      {"nur-hier.jpg", "nur-hier.jpg"},                          // as it worked before
      {"bilder\\b.jpg", "bilder/b.jpg"},
      {"x\\y.jpg", "x\\y.jpg"},                    // a real name with "\" still opens
      {"fehlt.jpg", dir.File("reise/fehlt.jpg")},  // named where it was looked for first
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveListEntry(list, c.entry), c.found) << c.entry;
  // Absolute entries stay, with "\" read as "/" only when that is what exists.
  EXPECT_EQ(ResolveListEntry(list, dir.File("reise/bilder/a.jpg")), dir.File("reise/bilder/a.jpg"));
  EXPECT_EQ(ResolveListEntry(list, dir.File("reise\\bilder\\a.jpg")), dir.File("reise/bilder/a.jpg"));
  EXPECT_EQ(ResolveListEntry(list, "/fehlt/a.jpg"), "/fehlt/a.jpg");
}

TEST(ListPaths, PicturesBesideAndBelowTheListAreWrittenRelative) {
  const struct {
    std::string list, picture, written;
  } cases[] = {
      {"/k/liste.zvl", "/k/a.jpg", "a.jpg"},
      {"/k/liste.zvl", "/k/unter/tiefer/b.png", "unter/tiefer/b.png"},
      {"/k/./x/../liste.zvl", "/k/a.jpg", "a.jpg"},
      {"/k/liste.zvl", "/k/unter/../a.jpg", "a.jpg"},
      // Elsewhere, or only a look-alike folder: as it is.
      {"/k/liste.zvl", "/kk/a.jpg", "/kk/a.jpg"},
      {"/k/liste.zvl", "/anders/a.jpg", "/anders/a.jpg"},
      {"/k/unter/liste.zvl", "/k/a.jpg", "/k/a.jpg"},
      {"/k/liste.zvl", "/k", "/k"},
      // Already relative: as it is.
      {"/k/liste.zvl", "b/a.jpg", "b/a.jpg"},
      {"/liste.zvl", "/a.jpg", "a.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathForList(c.list, c.picture), c.written) << c.list << " " << c.picture;
}

TEST(ListPaths, TemporaryListLivesInTheUsersCache) {
  TestDir dir;
  const char* oldCache = getenv("XDG_CACHE_HOME");
  const std::string keepCache = oldCache ? oldCache : "";
  const char* oldHome = getenv("HOME");
  const std::string keepHome = oldHome ? oldHome : "";

  setenv("XDG_CACHE_HOME", dir.File("cache").c_str(), 1);
  EXPECT_EQ(TempListPath(), dir.File("cache/zorvik3/~temp.zvl"));
  EXPECT_TRUE(MakeTempListFolder());
  EXPECT_TRUE(MakeTempListFolder());  // again: it is there
  struct stat st;
  ASSERT_EQ(stat(dir.File("cache/zorvik3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A relative XDG_CACHE_HOME is ignored, as the desktop rules say.
  setenv("XDG_CACHE_HOME", "relativ", 1);
  setenv("HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(TempListPath(), dir.File(".cache/zorvik3/~temp.zvl"));
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(TempListPath(), dir.File(".cache/zorvik3/~temp.zvl"));
  unsetenv("HOME");
  EXPECT_EQ(TempListPath(), "");
  EXPECT_FALSE(MakeTempListFolder());

  if (oldCache) setenv("XDG_CACHE_HOME", keepCache.c_str(), 1);
  if (oldHome) setenv("HOME", keepHome.c_str(), 1);
}

}  // namespace

TEST(ListPaths, EntriesSavedIntoAnotherFolderStillNameTheirPictures) {
  TestDir dir;
  for (const char* folder : {"quiz", "quiz/unter", "desk"}) ASSERT_EQ(mkdir(dir.File(folder).c_str(), 0755), 0);
  for (const char* file : {"quiz/bild1.jpg", "quiz/unter/b.jpg", "desk/hier.jpg"}) WriteBytes(dir.File(file), "x");
  const std::string from = dir.File("quiz/liste.zvl");
  const struct {
    std::string to, entry, written;
  } cases[] = {
      // Beside itself: as written, whatever it is.
      {dir.File("quiz/neu.zvl"), "bild1.jpg", "bild1.jpg"},
      {dir.File("quiz/neu.zvl"), "unter\\b.jpg", "unter\\b.jpg"},
      {dir.File("quiz/neu.zvl"), dir.File("quiz/bild1.jpg"), dir.File("quiz/bild1.jpg")},
      // Elsewhere: absolute, or relative when beside the new list.
      {dir.File("desk/kopie.zvl"), "bild1.jpg", dir.File("quiz/bild1.jpg")},
      {dir.File("desk/kopie.zvl"), "unter\\b.jpg", dir.File("quiz/unter/b.jpg")},
      {dir.File("desk/kopie.zvl"), "../desk/hier.jpg", "hier.jpg"},
      {dir.File("desk/kopie.zvl"), dir.File("desk/hier.jpg"), "hier.jpg"},
      {dir.File("desk/kopie.zvl"), "fehlt.jpg", dir.File("quiz/fehlt.jpg")},
      {dir.File("quiz/unter/tiefer.zvl"), "unter/b.jpg", "b.jpg"},
      {dir.File("desk/kopie.zvl"), "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EntryForList(from, c.to, c.entry), c.written) << c.to << " " << c.entry;
  // No list the entries came from: as written.
  EXPECT_EQ(EntryForList("", dir.File("desk/kopie.zvl"), "bild1.jpg"), "bild1.jpg");
}

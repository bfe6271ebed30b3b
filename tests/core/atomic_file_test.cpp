// Saving settings and picture lists: atomically where the directory takes new
// files, in place where it does not, and never losing the old bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/atomic_file.h"
#include "lists/list_file.h"
#include "settings/ini_file.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_seams_guard.h"

namespace {

// The two kinds of file the program saves, each with the bytes it writes for
// one value.
struct Saver {
  const char* name;
  const char* fileName;
  // The whole file as it must read when it holds just this value, compared byte for byte with what
  // save leaves on disk. The lambdas below capture nothing, so they convert to plain function
  // pointers.
  std::string (*contents)(const std::string& value);
  bool (*save)(const std::string& file, const std::string& value);
};

// The settings saver changes one key inside an existing file, while the list saver replaces the
// whole text. The settings contents hold only that one section and key, so both kinds must end up
// equal to contents(value).
const Saver kSavers[] = {
    {"settings", "Zorvik.cfg", [](const std::string& v) { return "[PUZZLE]\r\nfile=" + v + "\r\n"; },
     [](const std::string& f, const std::string& v) { return IniWriteValue(f, "PUZZLE", "file", v); }},
    {"list", "liste.zvl", [](const std::string& v) { return QuickImportListText({v}); },
     [](const std::string& f, const std::string& v) {
       return WriteListText(f, QuickImportListText({v})) == ListWriteStatus::Ok;
     }},
};

// Old and new value: same length, longer and shorter (the file must be cut).
struct Change {
  const char* name;
  std::string before, after;
};

// For the settings file the new text has 24 bytes with neu.png, 5021 with the long name and 22
// with b.png. The last one must also cut off the rest of a 5021-byte file.
const Change kChanges[] = {
    {"same length", "alt.png", "neu.png"},
    {"longer", "a.png", std::string(5000, 'l') + ".png"},
    {"shorter", std::string(5000, 'k') + ".png", "b.png"},
};

struct stat StatOf(const std::string& path) {
  struct stat st {};
  // EXPECT rather than ASSERT, which would need a void function; after a failure the zeroed struct
  // is returned. stat follows links, so a link yields its target's data.
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// Every entry of the directory, so that a temporary file or a new link target shows.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  // The iterator's order is unspecified, so the names are sorted to make the comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSave, FolderRefusingNewFilesIsSavedInPlace) {
  for (const Saver& s : kSavers) {
    for (const Change& c : kChanges) {
      SCOPED_TRACE(std::string(s.name) + ", " + c.name);
      TestDir dir;
      const std::string file = dir.File(s.fileName);
      WriteBytes(file, s.contents(c.before));
      // A file newly created with 0666 under the common umask 022 would come out as 0644, so an
      // unchanged 0604 shows that the old mode was kept.
      ASSERT_EQ(chmod(file.c_str(), 0604), 0);
      // Renaming a temporary file over this name would bring another inode, so an equal number
      // afterwards proves that the file itself was rewritten.
      const ino_t inode = StatOf(file).st_ino;
      {
        TestSeamsGuard faults(RefusingNewFiles());
        EXPECT_TRUE(s.save(file, c.after));
      }
      EXPECT_EQ(ReadBytes(file), s.contents(c.after));
      const struct stat st = StatOf(file);
      EXPECT_EQ(st.st_ino, inode);
      EXPECT_EQ(st.st_mode & 07777, 0604u);
      EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{s.fileName});
    }
  }
}

TEST(FileSave, FailedInPlaceWritePutsTheOldBytesBack) {
  // Where the write stops: at once, after one byte, midway, after the last
  // byte but before the cut, and never reached.
  const long long stops[] = {0, 1, 20, 5010, 1 << 20};
  for (const Saver& s : kSavers) {
    for (const Change& c : kChanges) {
      // In the settings file, stop 20 falls inside all three new texts, but 5010 only inside the
      // 5021-byte one; it lies past the end of the 24- and 22-byte ones. 1 << 20 exceeds all
      // three, and the save must report failure even then.
      for (const long long stop : stops) {
        SCOPED_TRACE(std::string(s.name) + ", " + c.name + ", stop " + std::to_string(stop));
        TestDir dir;
        const std::string file = dir.File(s.fileName);
        const std::string old = s.contents(c.before);
        WriteBytes(file, old);
        const ino_t inode = StatOf(file).st_ino;
        FileWriteFaults fail = RefusingNewFiles();
        fail.failInPlaceAfterBytes = stop;
        {
          TestSeamsGuard faults(fail);
          EXPECT_FALSE(s.save(file, c.after));
        }
        EXPECT_EQ(ReadBytes(file), old);
        EXPECT_EQ(StatOf(file).st_ino, inode);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{s.fileName});
      }
    }
  }
}

TEST(FileSave, InPlaceFailsAtItsLastStepWithTheWriteHooks) {
  TestDir dir;
  const std::string settings = dir.File("Zorvik.cfg");
  const std::string list = dir.File("liste.zvl");
  const std::string oldSettings = "[PUZZLE]\r\nfile=alt.png\r\n";
  const std::string oldList = QuickImportListText({"alt.jpg"});
  WriteBytes(settings, oldSettings);
  WriteBytes(list, oldList);
  FileWriteFaults fail = RefusingNewFiles();
  fail.failLastStep = true;
  TestSeamsGuard faults(fail);
  const bool settingsSaved = IniWriteValue(settings, "PUZZLE", "file", "neu.png");
  const ListWriteStatus listSaved = WriteListText(list, QuickImportListText({"neu.jpg"}));
  // The faults end before the checks, so the files are read back under normal conditions. That is
  // why both results are kept in variables first.
  faults.Restore();
  EXPECT_FALSE(settingsSaved);
  EXPECT_EQ(listSaved, ListWriteStatus::CannotCreate);
  EXPECT_EQ(ReadBytes(settings), oldSettings);
  EXPECT_EQ(ReadBytes(list), oldList);
}

// With the write and the putting back both failing, the file's bytes are not defined, so only the
// result and the absence of extra files are checked.
TEST(FileSave, FailedPuttingBackStillReportsTheFailure) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.name);
    TestDir dir;
    const std::string file = dir.File(s.fileName);
    WriteBytes(file, s.contents("alt.png"));
    FileWriteFaults fail = RefusingNewFiles();
    fail.failInPlaceAfterBytes = 10;
    fail.failRestore = true;
    TestSeamsGuard faults(fail);
    EXPECT_FALSE(s.save(file, "neu.png"));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{s.fileName});
  }
}

TEST(FileSave, FolderRefusingNewFilesCreatesNothing) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.name);
    TestDir dir;
    // The link names a file that does not exist. A save that followed it and created the target
    // would add "ziel" to the directory's names.
    ASSERT_EQ(symlink("ziel", dir.File("tot").c_str()), 0);
    TestSeamsGuard faults(RefusingNewFiles());
    EXPECT_FALSE(s.save(dir.File(s.fileName), "neu.png"));
    EXPECT_FALSE(s.save(dir.File("tot"), "neu.png"));  // a dangling link's target
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"tot"});
  }
}

TEST(FileSave, InPlaceFollowsLinksAndRefusesWhatIsNoRegularFile) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.name);
    TestDir dir;
    const std::string real = dir.File("echt");
    const std::string link = dir.File(s.fileName);
    WriteBytes(real, s.contents("alt.png"));
    ASSERT_EQ(symlink("echt", link.c_str()), 0);
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    TestSeamsGuard faults(RefusingNewFiles());
    EXPECT_TRUE(s.save(link, "neu.png"));
    struct stat st;
    // lstat looks at the link itself, where stat would report its target. The link must survive,
    // with the new bytes in "echt".
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(real), s.contents("neu.png"));
    // A blocking open of a FIFO waits for the other end, so a save that did not turn it down
    // beforehand could hang here instead of failing.
    EXPECT_FALSE(s.save(fifo, "neu.png"));
    EXPECT_FALSE(s.save(dir.Path(), "neu.png"));
  }
}

TEST(FileSave, NormalFolderStillReplacesTheFile) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.name);
    TestDir dir;
    const std::string file = dir.File(s.fileName);
    WriteBytes(file, s.contents("alt.png"));
    const ino_t inode = StatOf(file).st_ino;
    EXPECT_TRUE(s.save(file, "neu.png"));
    EXPECT_EQ(ReadBytes(file), s.contents("neu.png"));
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number, and a different one proves the replacement.
    EXPECT_NE(StatOf(file).st_ino, inode);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{s.fileName});
  }
}

// A second save of the same file between the first one's sync and its
// rename sweeps abandoned temporary files: the first one's is still locked.
TEST(FileSave, ConcurrentSaveLeavesTheOtherSavesTemporaryFile) {
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.name);
    TestDir dir;
    const std::string file = dir.File(s.fileName);
    WriteBytes(file, s.contents("alt.png"));
    int nested = 0;
    bool nestedSaved = false;
    FileWriteFaults faults;
    faults.beforeRename = [&] {
      // The counter rises before the inner save starts. The inner save reaches this hook too,
      // finds 1 and does not start a third one.
      if (nested++ == 0) nestedSaved = s.save(file, "dazwischen.png");
    };
    TestSeamsGuard guard(faults);
    EXPECT_TRUE(s.save(file, "neu.png"));
    EXPECT_TRUE(nestedSaved);
    // One call from the outer save and one from the inner. The outer rename comes last, so its
    // value wins over "dazwischen.png".
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(ReadBytes(file), s.contents("neu.png"));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{s.fileName});
  }
}

TEST(FileSave, ReadOnlyFolderSavesItsWritableFileInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "root creates files in read-only folders; the fault hook covers this case";
  for (const Saver& s : kSavers) {
    SCOPED_TRACE(s.name);
    TestDir dir;
    const std::string file = dir.File(s.fileName);
    WriteBytes(file, s.contents("alt.png"));
    const ino_t inode = StatOf(file).st_ino;
    // Without write permission on the folder no entry can be added or renamed, but a file in it
    // that is itself writable can still be rewritten.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    // EXPECT is needed between the two chmod calls: a failing ASSERT would leave the test with the
    // folder still read-only, and its entries could then not be deleted.
    EXPECT_TRUE(s.save(file, "neu.png"));
    EXPECT_FALSE(s.save(dir.File("neu"), "neu.png"));
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    EXPECT_EQ(ReadBytes(file), s.contents("neu.png"));
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{s.fileName});
  }
}

}  // namespace

// What a test may change in the running process, all in one place: the
// folder taken for the program's own, and failures injected into every file
// replacement (atomic_file.h). The program never sets them; a default-built
// value is the real process. Tests set them through TestSeamsGuard
// (tests/support/test_seams_guard.h), the benchmarks for their whole run.
#pragma once

#include <functional>
#include <string>

struct FileWriteFaults {
  // The temporary file cannot be created, as in a directory without write
  // permission (which root would not see).
  bool refuseNewFiles = false;
  // The in-place write of the new bytes fails once this many of them are
  // written; at or beyond their length it fails before the truncation.
  // -1: never.
  long long failInPlaceAfterBytes = -1;
  // Putting the old bytes back after a failed in-place write fails too.
  bool failRestore = false;
  // Everything is written and synced, then the rename fails (in place: the
  // old bytes are put back), as on a disk that fills at the last moment.
  bool failLastStep = false;
  // A file written as a stream (a video) fails once this many bytes are
  // written, as on a full disk. -1: never.
  long long failStreamAfterBytes = -1;
  // Runs when the temporary file is written and synced, just before it
  // replaces the file: where a concurrent save of the same file can come in.
  std::function<void()> beforeRename;
};

struct TestSeams {
  // Taken as the program's folder instead of the executable's; empty: the
  // executable's.
  std::string programDir;
  // Whether that folder counts as one holding the program's own files (a
  // build tree) or as the bin folder of an installed program.
  bool programDirHoldsOwnFiles = true;
  FileWriteFaults writeFaults;
};

// Replaces all seams at once; TestSeams{} puts the real process back.
void SetTestSeams(const TestSeams& seams);
const TestSeams& CurrentTestSeams();

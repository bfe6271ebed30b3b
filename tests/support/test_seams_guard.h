// The tests' one way to change the process's test seams (base/test_seams.h):
// what a guard sets is undone when it ends, or at Restore(), so a test that
// fails half-way leaves the next one the real process.
#pragma once

#include <string>

#include "base/test_seams.h"

class TestSeamsGuard {
 public:
  // Changes nothing yet.
  TestSeamsGuard() : m_before(CurrentTestSeams()) {}
  explicit TestSeamsGuard(const FileWriteFaults& faults) : TestSeamsGuard() { SetWriteFaults(faults); }
  ~TestSeamsGuard() { Restore(); }
  TestSeamsGuard(const TestSeamsGuard&) = delete;
  TestSeamsGuard& operator=(const TestSeamsGuard&) = delete;

  // `dir` is taken as the program's folder, one with its own files or (not
  // `holdsOwnFiles`) the bin folder of an installed program.
  void SetProgramDir(const std::string& dir, bool holdsOwnFiles = true) {
    TestSeams seams = CurrentTestSeams();
    seams.programDir = dir;
    seams.programDirHoldsOwnFiles = holdsOwnFiles;
    SetTestSeams(seams);
  }
  // FileWriteFaults{} lets the writes through again.
  void SetWriteFaults(const FileWriteFaults& faults) {
    TestSeams seams = CurrentTestSeams();
    seams.writeFaults = faults;
    SetTestSeams(seams);
  }
  // The seams as they were when the guard was made.
  void Restore() { SetTestSeams(m_before); }

 private:
  TestSeams m_before;
};

// Every file replacement is written and synced, then fails at its last step.
inline FileWriteFaults FailingAtLastStep() {
  FileWriteFaults faults;
  faults.failLastStep = true;
  return faults;
}

// No temporary file can be made: only an existing file is saved, in place.
inline FileWriteFaults RefusingNewFiles() {
  FileWriteFaults faults;
  faults.refuseNewFiles = true;
  return faults;
}

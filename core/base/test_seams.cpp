#include "base/test_seams.h"

namespace {

// Function-local so that it is ready for the settings store's static constructor.
TestSeams& Seams() {
  static TestSeams seams;
  return seams;
}

}  // namespace

void SetTestSeams(const TestSeams& seams) {
  Seams() = seams;
}

const TestSeams& CurrentTestSeams() {
  return Seams();
}

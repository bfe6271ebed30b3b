// What each fuzz target feeds its input through, shared with the regression
// test that replays the findings: the entries the program itself uses. Each
// returns false when a promise of the code under test is broken (the fuzzer
// then aborts); crashes, leaks and undefined behaviour the sanitizers report.
#pragma once

#include <cstdint>

// What one fuzzed decode may hold at once.
constexpr uint64_t kFuzzDecodeBudget = uint64_t{256} << 20;

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the bytes to `dir`/x`extension` and loads that file with
// CRgbImage::Load, as the show does; every pixel of a loaded picture is read.
bool FuzzPicture(const std::string& dir, const char* extension, const uint8_t* data, size_t size);

// Parses the bytes as a picture list, every info line by the show's and the
// manager's rules; the manager's and the quick import's texts of what was
// read must read back the same.
bool FuzzList(const uint8_t* data, size_t size);

// Writes the bytes to `dir`/Zorvik.cfg, reads the run settings and a few keys
// in other letter case, then writes one value and reads it back.
bool FuzzIni(const std::string& dir, const uint8_t* data, size_t size);

// Parses the bytes as a saved game; one that is taken must be written back
// byte for byte and give a results file with a picture number from 1 in
// every line.
bool FuzzSave(const uint8_t* data, size_t size);

// Parses the bytes as a phone's HTTP request and, when whole, hands it to the
// phones' service of a scripted game. "{J}", "{H}", "{P}" and "{A}" in the
// input stand for the join token, the host token, a joined phone's id and
// the service's address, so the fuzzer gets past the refusals. A reply to a
// player never holds the picture's comment.
bool FuzzRemote(const uint8_t* data, size_t size);

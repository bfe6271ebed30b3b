// `zorvik3-cli decode` reads every picture format the show reads, whatever
// the letter case of its extension, and writes the same pixels.
#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "imaging/rgb_image.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/files.h"
#include "tests/support/gif_bytes.h"
#include "tests/support/heif_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/webp_bytes.h"

namespace {

std::string CliPath() {
  char self[PATH_MAX] = {};
  // readlink adds no terminator, so the length it returns bounds the string. A test program
  // /b/tests/core leads to /b/tests/../bin/zorvik3-cli.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string exe = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  return exe.substr(0, exe.rfind('/')) + "/../bin/zorvik3-cli";
}

// Returns the program's exit code, or -1 when it could not be started or was ended by a signal, so
// that a crash is not taken for an ordinary failure.
int RunDecode(const std::string& picture, const std::string& out) {
  const std::string cli = CliPath();
  char* argv[] = {const_cast<char*>(cli.c_str()), const_cast<char*>("decode"), const_cast<char*>(picture.c_str()),
                  const_cast<char*>(out.c_str()), nullptr};
  char path[] = "PATH=/usr/bin:/bin";
  // The child gets PATH and nothing else, so the locale variables of the test run do not reach it.
  char* envp[] = {path, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // pid means something only after a successful spawn, so that result is tested first and || skips
  // waitpid otherwise.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<uint8_t> Samples(int w, int h, int channels) {
  std::vector<uint8_t> s;
  // Values wrap at 256: byte 7 is 7 * 37 + 1 * 11 = 270, stored as 14.
  for (int i = 0; i < w * h * channels; ++i) s.push_back(static_cast<uint8_t>(i * 37 + (i / 7) * 11));
  return s;
}

struct Sample {
  const char* name;
  std::string bytes;
};

std::vector<Sample> Samples() {
  BmpPicture bmp;
  bmp.width = 5, bmp.height = 3, bmp.rgba = Samples(5, 3, 4);
  GifFile gif;
  gif.width = 6, gif.height = 4, gif.globalRgb = Samples(16, 1, 3);
  GifFrame frame;
  // Every pixel uses palette entry 5, which is bytes 15 to 17 of the table: 65, 102, 139.
  frame.width = 6, frame.height = 4, frame.indexes = std::vector<uint8_t>(24, 5);
  gif.frames = {frame};
  const std::vector<uint8_t> rgba = Samples(32, 24, 4);
  HeifSetup heic;
  heic.width = 32, heic.height = 24;
  HeifSetup avif = heic;
  avif.format = heif_compression_AV1, avif.alpha = true;
  return {
      {"foto.webp", WebpBytes(rgba.data(), 9, 7, true, -1)},
      {"ANIMATION.GIF", GifBytes(gif)},
      {"scan.Bmp", BmpBytes(BmpLayout{}, bmp)},
      {"handy.HEIC", HeifBytes(heic, Samples(32, 24, 3).data())},
      {"handy.heif", HeifBytes(heic, Samples(32, 24, 3).data())},
      {"netz.avif", HeifBytes(avif, rgba.data())},
  };
}

TEST(CliDecode, NewFormatsGiveThePixelsTheShowLoads) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.bytes.empty());
    const std::string picture = dir.File(s.name);
    WriteBytes(picture, s.bytes);
    CRgbImage image;
    ASSERT_EQ(image.Load(picture), kImageOk);
    int w = 0, h = 0;
    const uint8_t* rgb = image.GetPixels(&w, &h);
    const std::string out = dir.File("out.ppm");
    // out.ppm is reused for each sample, so a failed run must end the test here, before an earlier
    // sample's output could be compared.
    ASSERT_EQ(RunDecode(picture, out), 0);
    // For scan.Bmp, 5 x 3, the header is P6, 5 3 and 255 on three lines, and 5 * 3 * 3 = 45 bytes
    // follow.
    const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    EXPECT_EQ(ReadBytes(out), header + std::string(reinterpret_cast<const char*>(rgb), static_cast<size_t>(w) * h * 3));
  }
}

TEST(CliDecode, BrokenPictureOfANewFormatFails) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string picture = dir.File("kaputt.webp");
  // The explicit 16 keeps the zero bytes, at which a plain C string would end. The file stops
  // right after the chunk name, without chunk size or data.
  WriteBytes(picture, std::string("RIFF\x10\0\0\0WEBPVP8 ", 16));
  EXPECT_EQ(RunDecode(picture, dir.File("out.ppm")), 1);
}

}  // namespace

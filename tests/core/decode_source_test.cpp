// Picture sources: a regular file read from its start, bytes in memory, and
// nothing else (no device, FIFO or folder); no decoder takes a missing one.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "imaging/decoders.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using Decoder = PixelBlock (*)(PictureSource*, int*, int*);

// Opening a FIFO for reading normally blocks until a writer appears, so a decoder that opened
// first and checked afterwards would hang this test instead of failing it.
TEST(DecodeSource, OpenRefusesWhatIsNotARegularFile) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = dir.File("missing.png");
  const std::string folder = dir.File("");
  // The cast gives the null entry the type const char*, without which the braced list would have
  // no single element type to deduce.
  for (const char* path : {static_cast<const char*>(nullptr), "", missing.c_str(), folder.c_str(), fifo.c_str(),
                           "/dev/null", "/dev/zero"}) {
    PictureSource* source = OpenPictureFile(path);
    EXPECT_EQ(source, nullptr) << (path ? path : "(null)");
    // The expected source is null here, so the loop also relies on closing null being harmless.
    ClosePictureFile(source);
  }
}

TEST(DecodeSource, OpenReadsARegularFileFromItsStart) {
  TestDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.File("bytes.bin");
  ASSERT_TRUE(WriteBytes(path, "\x07\x08\x09"));
  PictureSource* source = OpenPictureFile(path.c_str());
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(std::fgetc(source->file), 7);
  EXPECT_EQ(std::fgetc(source->file), 8);
  ClosePictureFile(source);
}

// Bytes are read straight from the source's FILE, and the EOF after the second one shows that the
// given size bounds the stream.
TEST(DecodeSource, MemorySourceNeedsBytes) {
  const uint8_t data[] = {1, 2};
  EXPECT_EQ(OpenPictureMemory(nullptr, 2), nullptr);
  EXPECT_EQ(OpenPictureMemory(data, 0), nullptr);
  PictureSource* source = OpenPictureMemory(data, sizeof data);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(std::fgetc(source->file), 1);
  EXPECT_EQ(std::fgetc(source->file), 2);
  EXPECT_EQ(std::fgetc(source->file), EOF);
  ClosePictureFile(source);
  ClosePictureFile(nullptr);
}

// The outputs point at real variables, so the missing source is the sole reason to refuse.
TEST(DecodeSource, EveryDecoderRefusesNoSource) {
  int w = 0, h = 0, bits = 0;
  EXPECT_FALSE(ReadJpegHeader(nullptr, &w, &h, &bits));
  for (Decoder decode : {DecodeJpeg, DecodeTiff, DecodePng, DecodeTga, DecodePcx}) {
    EXPECT_EQ(decode(nullptr, &w, &h), nullptr);
  }
}

}  // namespace

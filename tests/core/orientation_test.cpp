// Camera orientation: the Exif tag of a JPEG turns or mirrors the picture as
// it is loaded, in both byte orders; anything broken leaves it as stored, and
// so does the setting turned off. The show, its refit and the settings file
// see the same turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fake_show_host.h"
#include "imaging/decoders.h"
#include "imaging/orientation.h"
#include "imaging/rgb_image.h"
#include "settings/process_support.h"
#include "show/picture_layout.h"
#include "show/run_settings.h"
#include "show_fixtures.h"
#include "tests/support/decoded_picture.h"

using namespace show_test;

namespace {

using Bytes = std::string;

void Put16(Bytes* b, bool big, uint32_t v) {
  const char hi = static_cast<char>((v >> 8) & 0xFF), lo = static_cast<char>(v & 0xFF);
  b->push_back(big ? hi : lo);
  b->push_back(big ? lo : hi);
}

void Put32(Bytes* b, bool big, uint32_t v) {
  Put16(b, big, big ? v >> 16 : v & 0xFFFF);
  Put16(b, big, big ? v & 0xFFFF : v >> 16);
}

struct Entry {
  uint32_t tag, type, count, value;
};

// "Exif\0\0", a TIFF header and one directory with the given entries.
Bytes ExifBody(bool big, const std::vector<Entry>& entries) {
  Bytes b("Exif\0\0", 6);
  b += big ? "MM" : "II";
  Put16(&b, big, 42);
  Put32(&b, big, 8);
  Put16(&b, big, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    Put16(&b, big, e.tag);
    Put16(&b, big, e.type);
    Put32(&b, big, e.count);
    // A SHORT value sits in the first two bytes of the value field.
    Put16(&b, big, e.value);
    Put16(&b, big, 0);
  }
  Put32(&b, big, 0);
  return b;
}

// Another tag before the orientation, as cameras write them.
Bytes OrientationBody(bool big, uint32_t value) {
  return ExifBody(big, {{0x010F, 2, 4, 0}, {0x0112, 3, 1, value}});
}

int Parse(const Bytes& body) {
  return ExifOrientation(reinterpret_cast<const uint8_t*>(body.data()), body.size());
}

// The JPEG with an APP1 segment of this body right after its SOI marker.
Bytes WithApp1(const Bytes& jpeg, const Bytes& body) {
  Bytes segment = "\xFF\xE1";
  Put16(&segment, true, static_cast<uint32_t>(body.size() + 2));
  return jpeg.substr(0, 2) + segment + body + jpeg.substr(2);
}

struct Decoded {
  bool ok = false;
  Rgb24 picture;
};

Decoded DecodeJpegBytes(const Bytes& file, bool cameraOrientation = true) {
  DecodeOptions options;
  options.cameraOrientation = cameraOrientation;
  const decoded::Picture p = decoded::Decode(DecodeJpeg, file, options);
  Decoded d;
  d.ok = p.ok;
  d.picture.w = p.width, d.picture.h = p.height, d.picture.px = p.rgb;
  return d;
}

// The stored picture turned by the words of the Exif standard: which stored
// pixel shows at (x, y) of the turned picture.
Rgb24 TurnedByHand(const Rgb24& s, int orientation) {
  const bool sidesSwap = orientation >= 5;
  Rgb24 t(sidesSwap ? s.h : s.w, sidesSwap ? s.w : s.h);
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = s.w - 1 - x;
          break;  // mirrored left to right
        case 3:
          sx = s.w - 1 - x, sy = s.h - 1 - y;
          break;  // upside down
        case 4:
          sy = s.h - 1 - y;
          break;  // mirrored top to bottom
        case 5:
          sx = y, sy = x;
          break;  // stored row 0 is the left column
        case 6:
          sx = y, sy = s.h - 1 - x;
          break;  // stored row 0 is the right column
        case 7:
          sx = s.w - 1 - y, sy = s.h - 1 - x;
          break;
        case 8:
          sx = s.w - 1 - y, sy = x;
          break;  // stored row 0 is the left column, bottom up
        default:
          break;
      }
      std::memcpy(t.At(x, y), s.At(sx, sy), 3);
    }
  return t;
}

bool Same(const Rgb24& a, const Rgb24& b) {
  return a.w == b.w && a.h == b.h && a.px == b.px;
}

// A small JPEG of odd size, not square, so every turn shows; taller than
// the rows the decoder asks for at a time.
class OrientationJpeg : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteJpegRgb(dir.File("s.jpg"), PatternPicture(29, 19).px.data(), 29, 19, 90));
    jpeg = ReadBytes(dir.File("s.jpg"));
    const Decoded d = DecodeJpegBytes(jpeg);
    ASSERT_TRUE(d.ok);
    stored = d.picture;
  }
  TempDir dir;
  Bytes jpeg;
  Rgb24 stored;
};

}  // namespace

TEST(ExifOrientation, ReadsTheTagInBothByteOrders) {
  for (bool big : {false, true})
    for (uint32_t v = 1; v <= 8; ++v) EXPECT_EQ(Parse(OrientationBody(big, v)), static_cast<int>(v)) << big << v;
}

TEST(ExifOrientation, AnythingBrokenMeansAsStored) {
  const Bytes good = OrientationBody(true, 6);
  ASSERT_EQ(Parse(good), 6);
  Bytes noExif = good, badOrder = good, badMagic = good, farDirectory = good;
  noExif[3] = 'F';
  badOrder[7] = 'I';  // "MI"
  badMagic[9] = 43;
  farDirectory[13] = 0x70;  // the directory beyond the data
  // Nine entries claimed, one present, no orientation among them.
  Bytes manyEntries = ExifBody(false, {{0x010F, 2, 4, 0}});
  manyEntries[14] = 9;
  const struct {
    const char* name;
    Bytes body;
  } cases[] = {
      {"empty", ""},
      {"no Exif name", noExif},
      {"unknown byte order", badOrder},
      {"not 42", badMagic},
      {"directory outside", farDirectory},
      {"more entries than data", manyEntries},
      {"cut in the header", good.substr(0, 12)},
      {"cut before the orientation", good.substr(0, 28)},
      {"cut in the value", good.substr(0, 36)},
      {"zero", OrientationBody(false, 0)},
      {"nine", OrientationBody(false, 9)},
      {"65535", OrientationBody(true, 65535)},
      {"type LONG", ExifBody(false, {{0x0112, 4, 1, 6}})},
      {"two values", ExifBody(true, {{0x0112, 3, 2, 6}})},
      {"no orientation tag", ExifBody(false, {{0x010F, 2, 4, 0}, {0x0110, 3, 1, 6}})},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.body), kOrientationAsStored) << c.name;
  EXPECT_EQ(ExifOrientation(nullptr, 40), kOrientationAsStored);
}

TEST_F(OrientationJpeg, EveryOrientationTurnsAsTheStandardSays) {
  for (bool big : {false, true})
    for (int o = 1; o <= 8; ++o) {
      const Decoded d = DecodeJpegBytes(WithApp1(jpeg, OrientationBody(big, static_cast<uint32_t>(o))));
      ASSERT_TRUE(d.ok) << o;
      EXPECT_TRUE(Same(d.picture, TurnedByHand(stored, o))) << "orientation " << o << (big ? " MM" : " II");
    }
  // Where the stored top-left pixel goes, told plainly.
  const Decoded right = DecodeJpegBytes(WithApp1(jpeg, OrientationBody(false, 6)));
  ASSERT_EQ(right.picture.w, 19);
  EXPECT_EQ(std::memcmp(right.picture.At(18, 0), stored.At(0, 0), 3), 0);
  const Decoded left = DecodeJpegBytes(WithApp1(jpeg, OrientationBody(true, 8)));
  EXPECT_EQ(std::memcmp(left.picture.At(0, 28), stored.At(0, 0), 3), 0);
}

TEST_F(OrientationJpeg, BrokenTagsAndOtherSegmentsKeepTheStoredPicture) {
  const Bytes bodies[] = {
      OrientationBody(false, 0),
      OrientationBody(true, 9),
      OrientationBody(false, 6).substr(0, 34),
      ExifBody(true, {{0x0112, 4, 1, 6}}),
      Bytes("http://ns.adobe.com/xap/1.0/\0<x/>", 34),
      Bytes("Exif\0\0MX", 8),
  };
  for (const Bytes& body : bodies) {
    const Decoded d = DecodeJpegBytes(WithApp1(jpeg, body));
    ASSERT_TRUE(d.ok);
    EXPECT_TRUE(Same(d.picture, stored));
  }
}

TEST_F(OrientationJpeg, TurnedOffGivesTheStoredPicture) {
  const Decoded d = DecodeJpegBytes(WithApp1(jpeg, OrientationBody(false, 6)), false);
  ASSERT_TRUE(d.ok);
  EXPECT_TRUE(Same(d.picture, stored));
}

TEST_F(OrientationJpeg, LoadFollowsItsOptions) {
  ASSERT_TRUE(WriteBytes(dir.File("turned.JPG"), WithApp1(jpeg, OrientationBody(false, 8))));
  CRgbImage on, off;
  ASSERT_EQ(on.Load(dir.File("turned.JPG")), kImageOk);
  DecodeOptions stay;
  stay.cameraOrientation = false;
  ASSERT_EQ(off.Load(dir.File("turned.JPG"), stay), kImageOk);
  EXPECT_EQ(on.Width(), 19);
  EXPECT_EQ(on.Height(), 29);
  EXPECT_EQ(off.Width(), 29);
  EXPECT_EQ(std::memcmp(off.GetPixels(), stored.px.data(), stored.px.size()), 0);
  const Rgb24 expected = TurnedByHand(stored, 8);
  EXPECT_EQ(std::memcmp(on.GetPixels(), expected.px.data(), expected.px.size()), 0);
}

// A region drawn on the turned picture is cut from the turned picture.
TEST_F(OrientationJpeg, RegionsAreCutFromTheTurnedPicture) {
  ASSERT_TRUE(WriteBytes(dir.File("turned.jpg"), WithApp1(jpeg, OrientationBody(true, 6))));
  // The left part of the turned 19 x 29 picture, drawn in a 190 x 290 preview.
  CRgbImage shown;
  ASSERT_EQ(shown.Load(dir.File("turned.jpg")), kImageOk);
  CropToRegion("#EXTINF: [0,0,50,290, 0,0,190,290] links", &shown);
  EXPECT_EQ(shown.Width(), 5);
  EXPECT_EQ(shown.Height(), 29);
  const Rgb24 turned = TurnedByHand(stored, 6);
  for (int y = 0; y < 29; ++y) EXPECT_EQ(std::memcmp(shown.GetPixels() + y * 15, turned.At(0, y), 15), 0) << y;
}

TEST(OrientationSetting, ReadAndWrittenInItsOwnSection) {
  TempDir dir;
  const std::string file = dir.File("Zorvik.cfg");
  CProcessSupport store(nullptr, file.c_str());
  RunSettings s;
  EXPECT_EQ(s.m_cameraOrientation, 1);
  EXPECT_TRUE(PictureOptions(s).cameraOrientation);
  s.m_cameraOrientation = 0;
  ASSERT_TRUE(WriteRunSettings(store, s));
  Bytes text = ReadBytes(file);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_NE(text.find("[BILD]\nkameraausrichtung=0\n"), std::string::npos) << text;
  RunSettings reread;
  ReadRunSettings(store, &reread);
  EXPECT_EQ(reread.m_cameraOrientation, 0);
  EXPECT_FALSE(PictureOptions(reread).cameraOrientation);
  for (const char* value : {"1", "2", "-1"}) {
    ASSERT_TRUE(WriteBytes(file, std::string("[BILD]\nkameraausrichtung=") + value + "\n"));
    ReadRunSettings(store, &reread);
    EXPECT_TRUE(PictureOptions(reread).cameraOrientation) << value;
  }
}

// The show turns the picture; turned off in the settings it prepares the
// stored one, also for a refit after a new window size.
TEST(OrientationShow, TheSettingDecidesForPreparationAndRefit) {
  ShowHarness h(64, 48);
  ASSERT_TRUE(WritePng(h.dir.File("defmaske.png"), PatternPicture(100, 100, 5)));
  ASSERT_TRUE(WriteJpegRgb(h.dir.File("s.jpg"), PatternPicture(40, 20).px.data(), 40, 20, 90));
  const Bytes jpeg = ReadBytes(h.dir.File("s.jpg"));
  ASSERT_TRUE(WriteBytes(h.dir.File("hoch.jpg"), WithApp1(jpeg, OrientationBody(false, 6))));
  ASSERT_TRUE(WriteList(h.dir.File("l.zvl"), {{kNoRegion, h.dir.File("hoch.jpg")}}));
  ASSERT_TRUE(h.show.LoadPictureList(h.dir.File("l.zvl")));
  ASSERT_TRUE(h.show.DrawCovered());
  // Upright: 24 x 48 in the 64 x 48 client.
  EXPECT_EQ(h.show.Composer().PictureWidth(), 24);
  EXPECT_EQ(h.show.Composer().PictureHeight(), 48);

  ChangeSettings(h.show, [](RunSettings& r) { r.m_cameraOrientation = 0; });
  h.show.SettingsChanged();
  ASSERT_TRUE(h.show.DrawCovered());
  EXPECT_EQ(h.show.Composer().PictureWidth(), 64);
  EXPECT_EQ(h.show.Composer().PictureHeight(), 32);
  h.show.ResizeClient(80, 60);
  ASSERT_TRUE(h.show.DrawCovered());
  EXPECT_EQ(h.show.Composer().PictureWidth(), 80);
  EXPECT_EQ(h.show.Composer().PictureHeight(), 40);

  ChangeSettings(h.show, [](RunSettings& r) { r.m_cameraOrientation = 1; });
  h.show.SettingsChanged();
  ASSERT_TRUE(h.show.DrawCovered());
  h.show.ResizeClient(64, 48);
  ASSERT_TRUE(h.show.DrawCovered());
  EXPECT_EQ(h.show.Composer().PictureWidth(), 24);
  EXPECT_EQ(h.show.Composer().PictureHeight(), 48);
}

// The next picture made ready ahead of time: the show must look and speak
// exactly as without it.
#include <gtest/gtest.h>

#include <cstring>

#include "fake_show_host.h"
#include "show/picture_prefetch.h"
#include "show_fixtures.h"

using namespace show_test;

namespace {

// Sizes are compared before memcmp because the byte count comes from a alone. An image without
// pixels never matches, not even another empty one.
bool SamePixels(CRgbImage& a, CRgbImage& b) {
  int aw, ah, bw, bh;
  const uint8_t* pa = a.GetPixels(&aw, &ah);
  const uint8_t* pb = b.GetPixels(&bw, &bh);
  return aw == bw && ah == bh && pa && pb && std::memcmp(pa, pb, static_cast<size_t>(aw) * ah * 3) == 0;
}

}  // namespace

TEST(ShowPrefetch, TakesOnlyWhatWasAskedFor) {
  TempDir dir;
  ASSERT_TRUE(WriteTga(dir.File("a.tga"), PatternPicture(40, 30)));
  // The region spans 30-10 by 25-5, so a 20x20 piece of the 40x30 picture is fitted to 64x48:
  // 48x48 at offset (8, 0).
  const std::string info = "#EXTINF: [10,5,30,25, 0,0,40,30] x";
  PrefetchKey key{dir.File("a.tga"), info, true, 64, 48};
  PicturePrefetcher prefetch;
  prefetch.Request(key);

  CRgbImage got, expected;
  PictureLayout gotLayout, expectedLayout;
  bool loaded = false;
  PrefetchKey other = key;
  other.width = 65;
  // A width of 65 instead of 64 must be refused without using up the result, since the exact key
  // is taken next. Nothing waits for the request beforehand, so that Take has to succeed even
  // while the work is still running.
  EXPECT_FALSE(prefetch.Take(other, &got, &gotLayout, &loaded));
  ASSERT_TRUE(prefetch.Take(key, &got, &gotLayout, &loaded));
  EXPECT_TRUE(loaded);
  ASSERT_TRUE(LoadAndLayOutPicture(key.path, &info, 64, 48, &expected, &expectedLayout));
  EXPECT_TRUE(SamePixels(got, expected));
  EXPECT_EQ(expectedLayout.offsetX, gotLayout.offsetX);
  EXPECT_EQ(expectedLayout.offsetY, gotLayout.offsetY);
  // One result, taken once.
  EXPECT_FALSE(prefetch.Take(key, &got, &gotLayout, &loaded));
}

TEST(ShowPrefetch, AFileChangedMeanwhileIsReadAgain) {
  TempDir dir;
  ASSERT_TRUE(WriteTga(dir.File("a.tga"), PatternPicture(40, 30)));
  PrefetchKey key{dir.File("a.tga"), "", false, 64, 48};
  PicturePrefetcher prefetch;
  prefetch.Request(key);
  CRgbImage got;
  PictureLayout layout;
  bool loaded = false;
  // Shows that this key can be taken while the file is unchanged, so the refusal below comes from
  // the rewrite.
  ASSERT_TRUE(prefetch.Take(key, &got, &layout, &loaded));
  prefetch.Request(key);
  // The old 40x30 file must have been read before it is overwritten; otherwise the request could
  // pick up the new one and Take could rightly succeed.
  prefetch.WaitUntilIdle();
  // The size differs, so the file's identity does.
  ASSERT_TRUE(WriteTga(dir.File("a.tga"), PatternPicture(41, 30)));
  EXPECT_FALSE(prefetch.Take(key, &got, &layout, &loaded));
}

TEST(ShowPrefetch, APictureThatFailsIsReportedWhenItBecomesCurrent) {
  ShowHarness h(64, 48);
  ASSERT_TRUE(WriteTga(h.dir.File("a.tga"), PatternPicture(40, 30)));
  ASSERT_TRUE(WritePng(h.dir.File("defmaske.png"), PatternPicture(20, 20, 3)));
  // nope.tga is never written, and as the last entry its failure also ends the list, hence two
  // boxes in that order.
  ASSERT_TRUE(WriteList(h.dir.File("l.zvl"), {{kNoRegion, h.dir.File("a.tga")}, {kNoRegion, h.dir.File("nope.tga")}}));
  ASSERT_TRUE(h.show.LoadPictureList(h.dir.File("l.zvl")));
  EXPECT_TRUE(h.host.boxes.empty());
  h.show.RevealWhole();  // whole picture, the missing one becomes current
  EXPECT_TRUE(h.host.boxes.empty());
  h.show.OnNextTile();  // its first paint reports it, and the list ends there
  ASSERT_EQ(2u, h.host.boxes.size());
  EXPECT_EQ("<" + h.dir.File("nope.tga") + ">\nBild kann nicht geladen werden!\nDatei nicht gefunden!",
            h.host.boxes[0].text);
  EXPECT_EQ("Alle Bilder wurden angezeigt!", h.host.boxes[1].text);
}

#include "res/mkres/demo_catalogue.h"

#include "res/mkres/demo_scenes.h"

namespace {

constexpr const char* kWhole = "-1,-1,-1,-1, -1,-1,-1,-1";

}  // namespace

// The landscape shows only its middle, to show what a region does: the
// selection (40, 20)-(120, 80) on a preview of 160 x 100 at (0, 0) cuts the
// 1600 x 1000 picture to (400, 200)-(1200, 800).
const DemoPicture kDemoPictures[] = {
    {"demo1.jpg", DemoFormat::kJpeg, 1600, 1000, PaintSunOverHills, "Die Sonne über den Hügeln",
     "40,20,120,80, 0,0,160,100"},
    {"demo2.png", DemoFormat::kPng, 800, 1200, PaintFlowerPot, "Eine Sonnenblume im Topf - wer sitzt auf dem Blatt?",
     kWhole},
    {"demo3.tif", DemoFormat::kTiff, 1200, 900, PaintConcentricSquares, "Farbstudie: Quadrate mit Kreisen", kWhole},
    {"demo4.tga", DemoFormat::kTga, 1200, 800, PaintFriendlyFace, "Ein fröhliches Gesicht", kWhole},
    {"demo5.pcx", DemoFormat::kPcx, 900, 900, PaintWallClock, "Wie spät ist es?", kWhole},
    {"demo6.jpg", DemoFormat::kJpeg, 1000, 1000, PaintSailboat, "Segelboot im Abendrot", kWhole},
};
const int kDemoPictureCount = sizeof(kDemoPictures) / sizeof(kDemoPictures[0]);

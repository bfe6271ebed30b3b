// The demo pictures: procedural scenes with enough detail to be worth
// uncovering tile by tile. Each painter returns its finished canvas.
#pragma once

#include "res/mkres/canvas.h"

Canvas PaintSunOverHills(int width, int height);
Canvas PaintFlowerPot(int width, int height);
Canvas PaintConcentricSquares(int width, int height);
Canvas PaintFriendlyFace(int width, int height);
Canvas PaintWallClock(int width, int height);
Canvas PaintSailboat(int width, int height);

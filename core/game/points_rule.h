// How many points a team gets for guessing a picture.
#pragma once

#include <algorithm>

constexpr int kRuleCoveredTiles = 0;  // the tiles still covered: an early guess is worth more
constexpr int kRuleFixedPoints = 1;   // the same number for every picture

// `coveredTiles` counts the drawn tiles over the picture that were still
// covered at the guess. An unknown rule counts as the covered-tiles rule, the
// default. Never negative.
inline int AwardPoints(int rule, int coveredTiles, int fixedPoints) {
  return std::max(0, rule == kRuleFixedPoints ? fixedPoints : coveredTiles);
}

/*
 * Walks the falling curve from step 2 to the one asked for, since each value is bounded by the one
 * before.
 */
#include "reveal/step_curve.h"

#include <algorithm>
#include <cmath>

int StepCurve(int first, int last, int step, int steps) {
  steps = std::max(steps, 1);
  step = std::clamp(step, 1, steps);
  if (step == steps) return last;
  // Room for a strictly falling value: one unit per step left.
  first = std::max(first, last + steps - 1);
  int value = first;
  const double span = static_cast<double>(first) - last + 1;
  for (int k = 2; k <= step; ++k) {
    const double left = static_cast<double>(steps - k) / (steps - 1);
    const int curve = static_cast<int>(std::lround(std::pow(span, left))) + last - 1;
    // 10 to 1 in 3 steps gives 10, 3, 1: the middle is 10^0.5, rounded. The inner bound keeps a
    // unit for each later step.
    value = std::min(value - 1, std::max(curve, last + steps - k));
  }
  return value;
}

// The one shape every style's steps follow: a value falling from `first` at
// step 1 to `last` at the last step, evenly on a logarithmic scale.
#pragma once

// For step (1..steps, clamped): first at step 1, last at step `steps`, in
// between (first - last + 1)^(fraction of steps left) + last - 1, rounded.
// Every step is strictly below the one before: `first` is raised to
// last + steps - 1 when lower, so there is one unit for every step.
int StepCurve(int first, int last, int step, int steps);

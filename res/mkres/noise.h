// Deterministic value noise for textures, clouds and grain: the same seed and
// point give the same value on every machine (integer hashing only).
#pragma once

#include <cstdint>

// A value in [0, 1) for the lattice point (x, y).
double HashNoise(int x, int y, uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1), lattice spacing 1.
double ValueNoise(double x, double y, uint32_t seed);
// Sum of `octaves` layers of value noise, each twice as fine and half as
// strong; result in [0, 1).
double FractalNoise(double x, double y, int octaves, uint32_t seed);

/*
 * Builds texture noise in three layers: FractalNoise sums octaves of ValueNoise, which blends the
 * HashNoise values of the four lattice points around a point.
 */
#include "res/mkres/noise.h"

#include <cmath>

double HashNoise(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The top 24 bits over 2^24 stay below 1: the largest result is 16777215 / 16777216.
  return (h >> 8) / 16777216.0;
}

double ValueNoise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = HashNoise(ix, iy, seed), b = HashNoise(ix + 1, iy, seed);
  const double c = HashNoise(ix, iy + 1, seed), d = HashNoise(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, weight = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    weight *= 0.5;
  }
  // Dividing by the weights used, 0.875 for three octaves, keeps the range; octaves must be at
  // least 1.
  return sum / total;
}

// Small pictures the reveal style tests make themselves, and the measure
// of how close a step's frame is to the picture.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace reveal_test {

using Bytes = std::vector<uint8_t>;

inline Bytes Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  Bytes out(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < out.size(); i += 3) {
    out[i] = r;
    out[i + 1] = g;
    out[i + 2] = b;
  }
  return out;
}

// Smooth hills of colour from a random grid of `hills` x `hills` points,
// plus noise of up to `noise` when set: every area differs from every other.
inline Bytes RandomIsh(int w, int h, uint32_t seed, int noise, int hills = 6) {
  std::mt19937 gen(seed);
  const int gw = hills, gh = hills;
  std::vector<double> grid(gw * gh * 3);
  for (double& v : grid) v = static_cast<double>(gen() % 256);
  Bytes out(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (gw - 1) * (x + 0.5) / w, v = (gh - 1) * (y + 0.5) / h;
      const int i = static_cast<int>(u), j = static_cast<int>(v);
      const double fu = u - i, fv = v - j;
      for (int k = 0; k < 3; ++k) {
        auto at = [&](int a, int b) { return grid[(b * gw + a) * 3 + k]; };
        const int i1 = i + 1 < gw ? i + 1 : i, j1 = j + 1 < gh ? j + 1 : j;
        double value =
            (at(i, j) * (1 - fu) + at(i1, j) * fu) * (1 - fv) + (at(i, j1) * (1 - fu) + at(i1, j1) * fu) * fv;
        if (noise > 0) value += static_cast<int>(gen() % (2 * noise + 1)) - noise;
        value = value < 0 ? 0 : value > 255 ? 255 : value;
        out[(static_cast<size_t>(y) * w + x) * 3 + k] = static_cast<uint8_t>(value);
      }
    }
  return out;
}

inline double MeanAbsDifference(const Bytes& a, const Bytes& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return a.empty() ? 0 : sum / static_cast<double>(a.size());
}

}  // namespace reveal_test

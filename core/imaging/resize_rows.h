// The two row loops of the bilinear scaling: a source row interpolated at
// every target column, and two such rows weighted into a target row. The
// double arithmetic is the same expressions in the same order on every path,
// so every path gives the same bytes; AVX2 where the processor has it.
#pragma once

#include <cstddef>
#include <cstdint>

// One sample along an axis: the two source neighbours (byte offsets or row
// indexes) and their weights.
struct Tap {
  size_t at0, at1;
  double w0, w1;
};

// How many leading column taps may read four bytes at each neighbour
// without passing the end of a source row of `rowBytes` bytes.
size_t FourByteColumns(const Tap* columns, size_t count, size_t pixel, size_t rowBytes);

// out[j * pixel + k] = row[c.at0 + k] * c.w0 + row[c.at1 + k] * c.w1 for
// every column tap c = columns[j]; `out` holds one double more than that.
void InterpolateRow(const uint8_t* row, const Tap* columns, size_t count, size_t fourByteColumns, size_t pixel,
                    double* out);

// out[k] = trunc(b0 * upper[k] + b1 * lower[k]) for k < n.
void CombineRows(const double* upper, const double* lower, double b0, double b1, uint8_t* out, size_t n);

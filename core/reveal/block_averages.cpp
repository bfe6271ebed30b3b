#include "reveal/block_averages.h"

#include <algorithm>
#include <cstddef>
#include <exception>

BlockAverages::BlockAverages(const uint8_t* src, int w, int h, int block) : m_src(src), m_w(w), m_h(h), m_block(block) {
  m_columns = (w + block - 1) / block;
  m_rows = (h + block - 1) / block;
  try {
    m_sums.resize(static_cast<size_t>(m_columns) * 3);
    m_averages.resize(static_cast<size_t>(m_columns) * 3);
    m_columnSums.resize(static_cast<size_t>(w) * 3);
    m_ok = true;
  } catch (const std::exception&) {
    m_ok = false;
  }
}

void BlockAverages::Compute(int blockRow) {
  const int top = blockRow * m_block;
  const int rows = std::min(m_block, m_h - top);
  const size_t rowBytes = static_cast<size_t>(m_w) * 3;
  std::fill(m_sums.begin(), m_sums.end(), 0);
  // Column sums first, two rows at a time in 16 bits, a loop the compiler
  // widens; folded into the block sums every 256 rows, before 16 bits
  // could overflow.
  constexpr int kRowsPerFold = 256;
  for (int y0 = 0; y0 < rows; y0 += kRowsPerFold) {
    std::fill(m_columnSums.begin(), m_columnSums.end(), 0);
    uint16_t* sums = m_columnSums.data();
    const int end = std::min(rows, y0 + kRowsPerFold);
    int y = y0;
    for (; y + 1 < end; y += 2) {
      const uint8_t* p = m_src + static_cast<size_t>(top + y) * rowBytes;
      const uint8_t* q = p + rowBytes;
      for (size_t i = 0; i < rowBytes; ++i) sums[i] = static_cast<uint16_t>(sums[i] + p[i] + q[i]);
    }
    if (y < end) {
      const uint8_t* p = m_src + static_cast<size_t>(top + y) * rowBytes;
      for (size_t i = 0; i < rowBytes; ++i) sums[i] = static_cast<uint16_t>(sums[i] + p[i]);
    }
    for (int c = 0; c < m_columns; ++c) {
      const size_t from = static_cast<size_t>(c) * m_block * 3;
      const size_t to = std::min(from + static_cast<size_t>(m_block) * 3, rowBytes);
      uint64_t rgb[3] = {0, 0, 0};
      for (size_t i = from; i < to; i += 3) {
        rgb[0] += sums[i];
        rgb[1] += sums[i + 1];
        rgb[2] += sums[i + 2];
      }
      for (int k = 0; k < 3; ++k) m_sums[static_cast<size_t>(c) * 3 + k] += rgb[k];
    }
  }
  // One reciprocal per block instead of three 64-bit divisions: the product
  // is within 1e-13 of the quotient, whose fraction, if any, is at least
  // 1 / count away from the next whole number.
  for (int c = 0; c < m_columns; ++c) {
    const uint64_t count = static_cast<uint64_t>(std::min(m_block, m_w - c * m_block)) * rows;
    const double inverse = 1.0 / static_cast<double>(count);
    for (int k = 0; k < 3; ++k) {
      const size_t i = static_cast<size_t>(c) * 3 + k;
      m_averages[i] = static_cast<uint8_t>(static_cast<double>(m_sums[i] + count / 2) * inverse + 1e-12);
    }
  }
}

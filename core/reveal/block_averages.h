// The average colour of every square block of a 24-bit picture, one block row
// at a time: the mosaic paints them, the blur shrinks the picture with them.
#pragma once

#include <cstdint>
#include <vector>

// The blocks of `block` x `block` pixels of a w x h packed picture, the blocks
// at the right and bottom edge cut, averaged one block row at a time into 3
// rounded bytes per block, left to right. The caller has checked the sizes.
class BlockAverages {
 public:
  BlockAverages(const uint8_t* src, int w, int h, int block);
  // False when the row memory could not be had.
  bool Ok() const { return m_ok; }
  int Columns() const { return m_columns; }
  int Rows() const { return m_rows; }
  // Averages of block row `blockRow` into Averages().
  void Compute(int blockRow);
  const uint8_t* Averages() const { return m_averages.data(); }

 private:
  const uint8_t* m_src;
  int m_w, m_h, m_block, m_columns, m_rows;
  bool m_ok = false;
  std::vector<uint64_t> m_sums;
  std::vector<uint16_t> m_columnSums;
  std::vector<uint8_t> m_averages;
};

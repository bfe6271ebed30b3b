/*
 * Words two number warnings: one at each use, one when called.
 */
#include "texts/number_messages.h"

const TextRef kMsgNotAPositiveInteger{"dlg.number.not_positive"};

std::string RangeMessage(uint32_t lo, uint32_t hi) {
  return Tr("dlg.number.range", {std::to_string(lo), std::to_string(hi)});
}

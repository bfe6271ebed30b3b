// The two warnings of a number field in a dialog, in the language in force.
#pragma once

#include <cstdint>
#include <string>

#include "texts/text_ref.h"

extern const TextRef kMsgNotAPositiveInteger;
// The range warning with its bounds filled in.
std::string RangeMessage(uint32_t lo, uint32_t hi);

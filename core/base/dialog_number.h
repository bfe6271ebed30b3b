// Numbers typed into dialog fields, read and checked the way the dialogs'
// data exchange does it: an unsigned decimal number, blanks around it
// allowed, then a range check. Pure text; results are status values.
#pragma once

#include <cstdint>
#include <string>

enum class DialogNumberStatus { Ok, NotANumber, OutOfRange };

// The field's text is cut to its first 31 characters. Blanks and tabs may
// stand before and after the number, a plus sign before it; a minus sign is
// refused, as is text that yields 0 without beginning with the digit 0 (an
// empty field, "+0"). Values beyond 32 bits saturate at 4294967295.
bool ReadDialogUnsigned(const std::string& text, uint32_t* value);

// Reads as above, then checks lo <= value <= hi. *value is set only on Ok.
DialogNumberStatus CheckDialogUnsigned(const std::string& text, uint32_t lo, uint32_t hi, uint32_t* value);


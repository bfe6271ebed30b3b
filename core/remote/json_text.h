// JSON as the pages read it: a string quoted and escaped, a colour as "#rrggbb".
#pragma once

#include <string>

#include "base/colorref.h"

std::string JsonString(const std::string& text);
std::string JsonColour(ColorRef colour);

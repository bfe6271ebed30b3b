// File-dialog filters written as "description|pattern|description|pattern||"
// (patterns separated by ";") turned into the name filters of a Qt dialog,
// "description (pattern pattern)". A description that already ends with its
// patterns in parentheses keeps them there, blank-separated. Pure text, no Qt.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> TranslateFileFilter(const std::string& filter);

// One text field of a ";"-separated file that spreadsheet programs open.
#pragma once

#include <string>

// `text` as a field: in quotes (inner quotes doubled) when it holds ";", a
// quote, CR or LF. A text a spreadsheet would take as a formula (it starts
// with "=", "+", "-", "@", a tab or CR) gets a leading apostrophe and quotes,
// so that it is shown as the text it is.
std::string CsvTextField(const std::string& text);

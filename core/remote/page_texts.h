// The phone pages in the language in force: a page names its texts as
// {{id}} (ids of the catalogue's phones section) and {{language}} for the
// page's language code; they are filled in when the page is served. In a
// script the marker stands inside a string literal and gets the literal's
// escapes, in a page the HTML escapes. A marker of an unknown id gets the id.
#pragma once

#include <string>
#include <string_view>

enum class PageKind { Html, Script };

std::string FillPageTexts(std::string_view page, PageKind kind);

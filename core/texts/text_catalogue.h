// The program's texts in every language it has: one catalogue per language,
// each text under an id, with {1} … {9} where values are put in. A sentence
// is always one text, never glued from pieces, so a language can order its
// words as it needs. The catalogues are the files res/lang/<code>.txt, built
// into the program; a new language is a new file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One parsed catalogue: ids and texts in the order of the file.
struct TextCatalogue {
  std::string code;  // "de", "en"
  std::vector<std::pair<std::string, std::string>> entries;
  const std::string* Find(std::string_view id) const;
};

// Reads "id<TAB>text" lines; "#" starts a comment line, blank lines are
// skipped. In a text \n is a line break, \t a tab, \\ a backslash. False,
// with the line number in `errorLine`, for a line without a tab, an id that
// is not [a-z0-9_.] or an id given twice.
bool ParseCatalogue(std::string_view bytes, TextCatalogue* out, int* errorLine);

// The placeholders of a text, {1} … {9}, in ascending order, each once.
std::vector<int> PlaceholdersOf(std::string_view text);

// Puts the values in: {n} becomes values[n-1]; a placeholder without a value
// stays as it is.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// The catalogues built into the program (German first).
const std::vector<TextCatalogue>& BuiltInCatalogues();

// The language in force: German until another is chosen. An unknown code
// keeps German.
void UseLanguage(const std::string& code);
const std::string& LanguageInForce();

// The text of `id` in the language in force; German where that language has
// none, the id itself where no catalogue has it (so a missing text shows).
const std::string& Tr(std::string_view id);
std::string Tr(std::string_view id, std::initializer_list<std::string_view> values);

/*
 * Turns the built-in catalogue bytes into texts by id and hands them out in the language in force.
 * The first lookup parses the files, puts German at index 0 and builds a hash index per catalogue;
 * later lookups reuse that result. UseLanguage sets the index that Tr reads, and Tr falls back to
 * index 0 and then to the id itself. Parsing and filling in values work on their arguments alone
 * and touch no shared state.
 */
#include "texts/text_catalogue.h"

#include <mutex>
#include <set>
#include <unordered_map>

#include "texts/catalogue_data.h"

const std::string* TextCatalogue::Find(std::string_view id) const {
  for (const auto& e : entries)
    if (e.first == id) return &e.second;
  return nullptr;
}

namespace {

bool ValidId(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) return false;
  return true;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    // An unknown escape loses its backslash and keeps its character, which is also how a doubled
    // backslash becomes one.
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
  }
  return out;
}

}  // namespace

bool ParseCatalogue(std::string_view bytes, TextCatalogue* out, int* errorLine) {
  // Filled apart from `out` and moved there at the end, so a refused input leaves `out` as it was.
  TextCatalogue parsed;
  parsed.code = out->code;
  std::set<std::string, std::less<>> seen;
  int number = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines count too, so the number matches the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const std::string_view id = line.substr(0, tab);
    if (tab == std::string_view::npos || !ValidId(id) || !seen.insert(std::string(id)).second) {
      if (errorLine) *errorLine = number;
      return false;
    }
    // Only the first tab separates; later ones stay in the text, and nothing after it makes an
    // empty text.
    parsed.entries.emplace_back(std::string(id), Unescape(line.substr(tab + 1)));
  }
  *out = std::move(parsed);
  return true;
}

std::vector<int> PlaceholdersOf(std::string_view text) {
  std::set<int> found;
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') found.insert(text[i + 1] - '0');
  return {found.begin(), found.end()};
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 32);
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 2 < text.size() && text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const size_t n = static_cast<size_t>(text[i + 1] - '1');
      if (n < values.size()) {
        // The value goes straight to the output and is not scanned again, so a "{2}" inside a
        // value stays as it is.
        out += *(values.begin() + n);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

namespace {

struct Languages {
  std::vector<TextCatalogue> catalogues;
  // Per catalogue, the texts by id.
  std::vector<std::unordered_map<std::string, const std::string*>> index;
};

const Languages& Built() {
  static const Languages languages = [] {
    Languages l;
    for (size_t i = 0; i < kBuiltInCatalogueFileCount; ++i) {
      const BuiltInCatalogueFile& file = kBuiltInCatalogueFiles[i];
      TextCatalogue c;
      c.code = file.code;
      // A broken file fails the build's catalogue test; here it counts as empty.
      if (!ParseCatalogue(reinterpret_cast<const char*>(file.bytes), &c, nullptr)) c.entries.clear();
      l.catalogues.push_back(std::move(c));
    }
    // German first: it is the fallback.
    for (size_t i = 0; i < l.catalogues.size(); ++i)
      if (l.catalogues[i].code == "de" && i != 0) std::swap(l.catalogues[0], l.catalogues[i]);
    // Indexed after the swap, so index[i] belongs to catalogues[i]. The pointers reach into the
    // entries' heap storage, which stays put when the vectors are moved.
    for (const TextCatalogue& c : l.catalogues) {
      std::unordered_map<std::string, const std::string*> byId;
      for (const auto& e : c.entries) byId.emplace(e.first, &e.second);
      l.index.push_back(std::move(byId));
    }
    return l;
  }();
  return languages;
}

size_t g_language = 0;
std::string g_languageCode = "de";

}  // namespace

const std::vector<TextCatalogue>& BuiltInCatalogues() {
  return Built().catalogues;
}

void UseLanguage(const std::string& code) {
  const Languages& l = Built();
  for (size_t i = 0; i < l.catalogues.size(); ++i)
    if (l.catalogues[i].code == code) {
      g_language = i;
      g_languageCode = code;
      return;
    }
  g_language = 0;
  g_languageCode = "de";
}

const std::string& LanguageInForce() {
  return g_languageCode;
}

const std::string& Tr(std::string_view id) {
  const Languages& l = Built();
  const std::string key(id);
  if (g_language < l.index.size()) {
    auto it = l.index[g_language].find(key);
    // A text that is there but empty counts as found and does not fall back.
    if (it != l.index[g_language].end()) return *it->second;
  }
  if (!l.index.empty()) {
    auto it = l.index[0].find(key);
    if (it != l.index[0].end()) return *it->second;
  }
  // Ids of missing texts, kept so the reference stays valid.
  static std::mutex mutex;
  static std::set<std::string> missing;
  std::lock_guard<std::mutex> lock(mutex);
  // A set's nodes stay put on insert and nothing is erased here, so the reference outlives the
  // lock.
  return *missing.insert(key).first;
}

std::string Tr(std::string_view id, std::initializer_list<std::string_view> values) {
  return FillPlaceholders(Tr(id), values);
}

/*
 * Copies a page from front to back, replacing each "{{id}}" marker with its text, escaped for HTML
 * or for a script's string literal as the page kind asks. Inserted text is not scanned again, so
 * braces inside it stay plain text.
 */
#include "remote/page_texts.h"

#include "remote/json_text.h"
#include "texts/text_catalogue.h"

namespace {

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// What a string literal may hold between its quotes, double or single.
std::string ScriptEscaped(const std::string& text) {
  // JsonString already escapes double quotes, backslashes and control characters; the loop leaves
  // out its outer quotes and adds the escape for the single quote.
  const std::string quoted = JsonString(text);
  std::string out;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\'')
      out += "\\u0027";
    else
      out += quoted[i];
  }
  return out;
}

bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

}  // namespace

std::string FillPageTexts(std::string_view page, PageKind kind) {
  std::string out;
  out.reserve(page.size());
  size_t from = 0;
  for (;;) {
    const size_t open = page.find("{{", from);
    const size_t close = open == std::string_view::npos ? open : page.find("}}", open + 2);
    if (close == std::string_view::npos) break;
    const std::string_view id = page.substr(open + 2, close - open - 2);
    bool plain = !id.empty();
    for (char c : id) plain = plain && IsIdChar(c);
    if (!plain) {
      // Not a marker ("{{" in a script, say): kept as it is.
      out.append(page, from, open + 2 - from);
      // Only the two braces are passed over, so a marker before the same "}}" is still found: in
      // "{{ {{a}}" the second try reads the id "a".
      from = open + 2;
      continue;
    }
    out.append(page, from, open - from);
    const std::string text = id == "language" ? LanguageInForce() : Tr(id);
    out += kind == PageKind::Html ? HtmlEscaped(text) : ScriptEscaped(text);
    from = close + 2;
  }
  out.append(page, from, std::string_view::npos);
  return out;
}

/*
 * Parses a request from the front of the bytes gathered so far, keeping nothing between calls:
 * after Incomplete the caller adds bytes and passes the whole buffer again. The head must have
 * arrived completely before its request line and headers are read, and Content-Length then decides
 * how much body to wait for. `out` is reset once the head is complete and can be partly filled on
 * any result other than Done.
 */
#include "remote/http_request.h"

#include <cstdlib>

namespace {

bool Token(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c <= ' ' || c >= 127) return false;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// A decimal Content-Length, at most kMaxRequestBody; -1 otherwise.
long BodyLength(const std::string& value) {
  // Six digits at most keep strtol far from overflow; the caller compares the number with the body
  // limit. So "2000" returns 2000 and ends as TooLarge, while "1234567" returns -1 and ends as
  // Bad.
  if (value.empty() || value.size() > 6) return -1;
  for (char c : value)
    if (c < '0' || c > '9') return -1;
  return std::strtol(value.c_str(), nullptr, 10);
}

bool ParseRequestLine(const std::string& line, HttpRequest* out) {
  const size_t a = line.find(' ');
  if (a == std::string::npos) return false;
  const size_t b = line.find(' ', a + 1);
  // Exactly two blanks may stand in the line, so a doubled blank refuses it.
  if (b == std::string::npos || line.find(' ', b + 1) != std::string::npos) return false;
  out->method = line.substr(0, a);
  const std::string target = line.substr(a + 1, b - a - 1);
  const std::string version = line.substr(b + 1);
  if (!Token(out->method) || !Token(target) || target[0] != '/') return false;
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
  // "/a?b=1" gives the path "/a" and the query "b=1"; without a "?" the position is npos and
  // substr takes the whole target.
  const size_t q = target.find('?');
  out->path = target.substr(0, q);
  out->query = q == std::string::npos ? "" : target.substr(q + 1);
  return true;
}

}  // namespace

ParseResult ParseHttpRequest(const std::string& bytes, HttpRequest* out, size_t* used) {
  const size_t end = bytes.find("\r\n\r\n");
  if (end == std::string::npos) return bytes.size() > kMaxRequestHead ? ParseResult::TooLarge : ParseResult::Incomplete;
  // A head that arrived in one large piece is measured here, its four closing bytes included.
  if (end + 4 > kMaxRequestHead) return ParseResult::TooLarge;
  *out = HttpRequest();
  size_t at = bytes.find("\r\n");
  if (!ParseRequestLine(bytes.substr(0, at), out)) return ParseResult::Bad;
  long length = 0;
  int headers = 0;
  bool hasHost = false;
  // `at` stands on the line end before the next header. The last header's line end is where `end`
  // points, so the loop stops there, and the search for `next` cannot run past it.
  while (at < end) {
    const size_t next = bytes.find("\r\n", at + 2);
    const std::string line = bytes.substr(at + 2, next - at - 2);
    at = next;
    if (++headers > kMaxRequestHeaders) return ParseResult::TooLarge;
    const size_t colon = line.find(':');
    // Since a name may hold no blank, "Host : x" is refused, and so is a continuation line that
    // starts with one.
    if (colon == std::string::npos || colon == 0 || !Token(line.substr(0, colon))) return ParseResult::Bad;
    const std::string name = Lower(line.substr(0, colon));
    const std::string value = Trimmed(line.substr(colon + 1));
    // Unsigned, so that bytes from 128 up pass; as negative chars they would count as control
    // characters.
    for (unsigned char c : value)
      if (c < ' ' && c != '\t') return ParseResult::Bad;
    if (name == "host") {
      if (hasHost) return ParseResult::Bad;
      hasHost = true;
      out->host = value;
    } else if (name == "origin") {
      out->origin = value;
    } else if (name == "content-length") {
      length = BodyLength(value);
      if (length < 0) return ParseResult::Bad;
      if (static_cast<size_t>(length) > kMaxRequestBody) return ParseResult::TooLarge;
    } else if (name == "transfer-encoding") {
      // Only bodies with a length are read.
      return ParseResult::Bad;
    }
  }
  if (!hasHost) return ParseResult::Bad;
  const size_t bodyAt = end + 4;
  if (bytes.size() < bodyAt + static_cast<size_t>(length)) return ParseResult::Incomplete;
  out->body = bytes.substr(bodyAt, static_cast<size_t>(length));
  if (used) *used = bodyAt + static_cast<size_t>(length);
  return ParseResult::Done;
}

// The first pair with the key wins and a pair without "=" is passed over. The split is at the
// first "=", so "a=1=2" gives "1=2" for "a".
std::string FormValue(const std::string& form, const std::string& key) {
  size_t at = 0;
  while (at <= form.size()) {
    size_t amp = form.find('&', at);
    if (amp == std::string::npos) amp = form.size();
    const std::string pair = form.substr(at, amp - at);
    const size_t eq = pair.find('=');
    if (eq != std::string::npos && pair.compare(0, eq, key) == 0 && eq == key.size()) return pair.substr(eq + 1);
    at = amp + 1;
  }
  return "";
}

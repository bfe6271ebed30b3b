// One HTTP/1.1 request as a phone sends it, parsed from the bytes read so
// far. Everything is bounded before it is kept: the head, the body, the
// number of headers; a request that breaks a bound or the grammar is Bad.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kMaxRequestHead = 4096;
constexpr size_t kMaxRequestBody = 1024;
constexpr int kMaxRequestHeaders = 40;

struct HttpRequest {
  std::string method;  // "GET", "POST"
  std::string path;    // the target before '?'
  std::string query;   // after '?', without it
  std::string host;
  std::string origin;  // empty when the request has none
  std::string body;
};

enum class ParseResult {
  Incomplete,  // more bytes may make it whole
  Done,
  Bad,
  TooLarge,
};

// `used` (may be null) gets the bytes the request took, on Done.
ParseResult ParseHttpRequest(const std::string& bytes, HttpRequest* out, size_t* used = nullptr);

// The value of `key` in an `a=1&b=2` form (no percent decoding: the values
// the pages send are plain ASCII); empty when it is missing.
std::string FormValue(const std::string& form, const std::string& key);

// Text shortened to a number of bytes without splitting a UTF-8 character:
// a cut inside one would leave bytes no reader can show.
#pragma once

#include <cstddef>
#include <string>

// The longest start of `text` of at most `maxBytes` bytes that does not end
// inside a character. Bytes that are not UTF-8 count as characters of their own.
inline std::string CutUtf8(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  auto continuation = [&text](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
  // The byte after the cut continues a character: cut before that
  // character's lead byte, found at most three bytes back.
  if (continuation(maxBytes))
    for (size_t back = 1; back <= 3 && back <= maxBytes; ++back) {
      const size_t i = maxBytes - back;
      if (!continuation(i)) {
        if (static_cast<unsigned char>(text[i]) >= 0xC0) return text.substr(0, i);
        break;
      }
    }
  return text.substr(0, maxBytes);
}

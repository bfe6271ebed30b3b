#include "remote/json_text.h"

#include <cstdio>

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      // Also what could close a script or start markup, if a page ever
      // put it into HTML.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string JsonColour(ColorRef colour) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", RedOf(colour), GreenOf(colour), BlueOf(colour));
  return text;
}

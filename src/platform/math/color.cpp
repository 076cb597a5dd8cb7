/*
 * Converts colours between float channels and hexadecimal text. Writing goes through channelByte,
 * which bounds each value to one byte; parsing checks every digit before it touches the result.
 */
#include "platform/math/color.h"

#include <cmath>
#include <cstdio>

namespace platform {

int Color::channelByte(float c) {
  float scaled = std::nearbyint(c * 255.0f);
  // The range is settled before the cast, since converting an out-of-range float to int is
  // undefined.
  if (!(scaled >= 0.0f)) return 0;  // also NaN
  if (scaled > 255.0f) return 255;
  return static_cast<int>(scaled);
}

std::string Color::toHexRGB() const {
  // Six digits and the terminator fit because channelByte never exceeds 255, two digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", channelByte(r), channelByte(g), channelByte(b));
  return buf;
}

bool Color::fromHex(const std::string& textIn, Color& out) {
  std::string text = !textIn.empty() && textIn[0] == '#' ? textIn.substr(1) : textIn;
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 255, so six-digit text gives an opaque colour.
  unsigned bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    unsigned v = 0;
    for (size_t k = 0; k < 2; ++k) {
      char ch = text[i * 2 + k];
      unsigned d;
      if (ch >= '0' && ch <= '9') d = static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f') d = static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F') d = static_cast<unsigned>(ch - 'A' + 10);
      else return false;
      // The high digit comes first: "80" gives 8 * 16 + 0 = 128.
      v = v * 16 + d;
    }
    bytes[i] = v;
  }
  // Reached only when all digits parsed, so a failed call leaves out unchanged.
  out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
  return true;
}

}  // namespace platform

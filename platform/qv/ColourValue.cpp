/*
 * Converts colours to and from hex text, going through 8-bit components, and defines the shared
 * constants.
 */
#include "platform/qv/ColourValue.h"

#include <cstdio>

namespace qv {

const ColourValue ColourValue::White{1, 1, 1, 1};
const ColourValue ColourValue::Black{0, 0, 0, 1};
const ColourValue ColourValue::ZERO{0, 0, 0, 0};

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lets the caller tell a bad character from the digit 0.
  return -1;
}
}  // namespace

std::optional<ColourValue> ColourValue::fromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "#ff8000" fills 255, 128 and 0; eight digits also overwrite the alpha.
    bytes[i / 2] = hi * 16 + lo;
  }
  return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string ColourValue::toHex() const {
  // Seven characters and the closing zero fit exactly.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", redByte(), greenByte(), blueByte());
  return buf;
}

}  // namespace qv

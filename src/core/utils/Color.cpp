#include "core/utils/Color.h"

#include <cctype>

#include "core/utils/Utility.h"

namespace core::Color {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A run of digits at i; its value (capped far above 255) and the position after it.
bool digits(std::string_view s, size_t& i, double& value) {
  const size_t start = i;
  value = 0;
  while (i < s.size() && digit(s[i])) {
    if (value < 1e9) value = value * 10 + (s[i] - '0');
    ++i;
  }
  return i > start;
}

std::string wrap(std::string_view colour, const Value& text) {
  const std::string body = text.isNumber() ? numberText(text.asNumber()) : defaultText(text);
  return "<font color='" + std::string(colour) + "'>" + body + "</font>";
}

}  // namespace

ColourValue parseStr(std::string_view text) {
  for (size_t i = 0; i + 7 <= text.size(); ++i) {
    if (text[i] != '#') continue;
    int v[6];
    bool ok = true;
    for (int k = 0; k < 6 && ok; ++k) ok = (v[k] = hexDigit(text[i + 1 + k])) >= 0;
    if (ok) return rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
  }
  for (size_t start = 0; start < text.size(); ++start) {
    if (!digit(text[start])) continue;
    size_t i = start;
    double c[3];
    bool ok = digits(text, i, c[0]);
    for (int k = 1; k < 3 && ok; ++k) {
      ok = i < text.size() && text[i] == ',';
      if (ok) ++i;
      ok = ok && digits(text, i, c[k]);
    }
    if (ok) return ColourValue(static_cast<float>(c[0] / 255.0), static_cast<float>(c[1] / 255.0),
                               static_cast<float>(c[2] / 255.0), 1.0f);
  }
  platform::raise("parse color str fail: " + std::string(text));
}

std::string getGreenTxt(const Value& text) { return wrap("#00ff00", text); }
std::string getBlueTxt(const Value& text) { return wrap("#1396e9", text); }
std::string getGrayTxt(const Value& text) { return wrap("#969696", text); }
std::string getRedTxt(const Value& text) { return wrap("#ff0000", text); }
std::string getWhiteTxt(const Value& text) { return wrap("#ffffff", text); }
std::string getPurpleTxt(const Value& text) { return wrap("#dc3dff", text); }
std::string getOrangeTxt(const Value& text) { return wrap("#ff8C00", text); }
std::string getColorTxt(std::string_view colour, const Value& text) { return wrap(colour, text); }

std::string getItemNameTxt(const Value& text, int64_t quality) { return wrap(COLOR_ITEM_STR[quality], text); }

}  // namespace core::Color

#include "core/utils/Url.h"

#include <cmath>
#include <cstdio>

namespace core::Url {

namespace {
bool keptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string urlEncode(const std::string& str) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(str.size() * 3);
  for (unsigned char c : str) {
    if (c == '\n') {
      out += "%0D%0A";
    } else if (c == ' ') {
      out += '+';
    } else if (keptAsIs(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

core::Value urlEncode(const core::Value& v) {
  if (v.isNil()) return v;
  return core::Value(urlEncode(valueText(v)));
}

std::string numberText(double n) {
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 9.0e15) {
    return std::to_string(static_cast<long long>(n));
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

std::string valueText(const core::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isInt()) return std::to_string(v.asInt());
  if (v.isNumber()) return numberText(v.asNumber());
  return v.toText();
}

std::string makeData(const Args& args) {
  std::string out;
  for (const auto& [name, value] : args) {
    if (value.isNil()) continue;
    if (!out.empty()) out += '&';
    out += urlEncode(name);
    out += '=';
    out += urlEncode(valueText(value));
  }
  return out;
}

std::string urlDecode(const std::string& str) {
  std::string out;
  out.reserve(str.size());
  for (std::size_t i = 0; i < str.size(); ++i) {
    char c = str[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < str.size() && hexValue(str[i + 1]) >= 0 && hexValue(str[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(str[i + 1]) * 16 + hexValue(str[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> parseData(const std::string& form) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  while (pos <= form.size() && !form.empty()) {
    std::size_t amp = form.find('&', pos);
    std::string piece = form.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
    if (!piece.empty()) {
      std::size_t eq = piece.find('=');
      if (eq == std::string::npos) {
        out.emplace_back(urlDecode(piece), "");
      } else {
        out.emplace_back(urlDecode(piece.substr(0, eq)), urlDecode(piece.substr(eq + 1)));
      }
    }
    if (amp == std::string::npos) break;
    pos = amp + 1;
  }
  return out;
}

}  // namespace core::Url

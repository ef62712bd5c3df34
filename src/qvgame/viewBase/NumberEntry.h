// Numbers typed by the player: digits only, so no sign, fraction or
// exponent reaches a request, and few enough of them never to overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The whole number a text of at most `maxDigits` digits (up to 18) stands for, or nothing.
inline std::optional<int64_t> typedWholeNumber(const std::string& text, size_t maxDigits) {
  if (text.empty() || text.size() > std::min<size_t>(maxDigits, 18)) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
  return std::stoll(text);
}

}  // namespace game

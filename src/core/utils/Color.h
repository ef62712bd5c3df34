// The client's shared colours: named colours, the item-quality tables in
// their three forms (widget colours, rich-text colour texts, engine colours),
// button, leaderboard and task colours, a colour-text parser and the
// rich-text wrappers.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/base/Value.h"
#include "platform/base/Error.h"
#include "platform/engine/Geometry.h"
#include "platform/qv/ColourValue.h"

namespace core::Color {

// A table read by position from 1, as every caller indexes it.
template <class T, size_t N>
struct Palette {
  std::array<T, N> entries;
  static constexpr size_t size() { return N; }
  bool has(int64_t pos) const { return pos >= 1 && static_cast<size_t>(pos) <= N; }
  const T& operator[](int64_t pos) const {
    if (!has(pos)) platform::raise("colour table has no entry " + std::to_string(pos));
    return entries[static_cast<size_t>(pos - 1)];
  }
};

using qv::ColourValue;
using Colour3B = engine::Color3B;

inline constexpr ColourValue rgb(int r, int g, int b) { return ColourValue::fromBytes(r, g, b); }
// Built from three components: alpha is the colour type's default.
inline constexpr ColourValue rgb3(int r, int g, int b) { return ColourValue(r / 255.0f, g / 255.0f, b / 255.0f); }

inline constexpr ColourValue BLACK = rgb(0, 0, 0);
inline constexpr ColourValue WHITE = rgb(255, 255, 255);
inline constexpr ColourValue GREEN = rgb(0, 255, 0);
inline constexpr ColourValue BLUE = rgb(19, 150, 233);
inline constexpr ColourValue YELLOW = rgb(255, 255, 0);
inline constexpr ColourValue RED = rgb(255, 0, 0);
inline constexpr ColourValue PURPLE = rgb(220, 61, 255);
inline constexpr ColourValue ORANGE = rgb(255, 140, 0);
inline constexpr ColourValue GRAY = rgb(150, 150, 150);
inline constexpr ColourValue PKCOLOR = rgb3(240, 93, 32);
inline constexpr ColourValue GOLDEN = rgb3(255, 255, 0);
inline constexpr ColourValue PURPLE_GOLDEN = rgb3(255, 0, 102);

inline constexpr Palette<ColourValue, 7> COLOR_ARR{{WHITE, GREEN, BLUE, YELLOW, RED, PURPLE, ORANGE}};
// By item quality 1 to 7.
inline constexpr Palette<ColourValue, 7> COLOR_ITEM{{WHITE, GREEN, BLUE, PURPLE, ORANGE, RED, PURPLE_GOLDEN}};
inline const Palette<std::string, 7> COLOR_ITEM_STR{
    {"#ffffff", "#00b050", "#0070c0", "#7030a0", "#e26b0a", "#ff0000", "#ff0066"}};
inline constexpr Palette<Colour3B, 8> COLOR_ITEM_VALUE{{Colour3B(255, 255, 255), Colour3B(0, 255, 0),
                                                         Colour3B(19, 150, 233), Colour3B(220, 61, 255),
                                                         Colour3B(255, 140, 0), Colour3B(255, 0, 0),
                                                         Colour3B(255, 255, 0), Colour3B(255, 0, 102)}};
// Leaderboard places 1 to 3, and 4 for every later place.
inline constexpr Palette<Colour3B, 4> RANK_COLOR{
    {Colour3B(211, 183, 95), Colour3B(209, 30, 199), Colour3B(5, 149, 178), Colour3B(218, 195, 165)}};
inline constexpr Palette<Colour3B, 3> COLOR_TASK{
    {Colour3B(255, 120, 0), Colour3B(226, 169, 70), Colour3B(197, 78, 236)}};

inline constexpr ColourValue COLOR_BTN1_N = rgb(255, 235, 104);
inline constexpr ColourValue COLOR_BTN1_S = rgb(214, 183, 128);
inline constexpr ColourValue COLOR_HPBTN1_N = rgb(146, 120, 100);
inline constexpr ColourValue COLOR_HPBTN1_S = rgb(241, 213, 137);
inline constexpr ColourValue COLOR_HPBTN2_N = rgb(161, 140, 107);
inline constexpr ColourValue COLOR_HPBTN2_S = rgb(241, 213, 137);

// "#" and six hex digits anywhere in the text, else three runs of digits
// joined by single commas; raises "parse color str fail: <text>" otherwise.
ColourValue parseStr(std::string_view text);

// Rich-text wrappers: the text (or number) in a font tag of the colour.
std::string getGreenTxt(const Value& text);
std::string getBlueTxt(const Value& text);
std::string getGrayTxt(const Value& text);
std::string getRedTxt(const Value& text);
std::string getWhiteTxt(const Value& text);
std::string getPurpleTxt(const Value& text);
std::string getOrangeTxt(const Value& text);
std::string getColorTxt(std::string_view colour, const Value& text);
// The text in the rich-text colour of an item quality 1 to 7 (text first).
std::string getItemNameTxt(const Value& text, int64_t quality);

}  // namespace core::Color

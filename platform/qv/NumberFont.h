// Number fonts: picture fonts that hold a few characters each (digits and
// some signs drawn as letters: "w" the ten-thousand sign, "y" the yuan ...).
// A label in a number font is given letters and shows the glyphs they stand
// for; a character the font does not hold is not drawn at all.
#pragma once

#include <string>
#include <string_view>

namespace qv {

class Widget;

namespace numberfont {
// Fight power and its rise: digits and signs.
inline constexpr const char* kFight = "fonts/figth_A1.fnt";
inline constexpr const char* kFightGain = "fonts/extraFight.fnt";
// Recharge amounts: digits and "y" (元); the selected and plain tier of the daily recharge.
inline constexpr const char* kRecharge = "fonts/mrcz3.fnt";
inline constexpr const char* kRechargePlain = "fonts/mrcz4.fnt";
// Dungeon stages: digits and "j" (the stage mark).
inline constexpr const char* kStage = "fonts/stage.fnt";
// Large amounts: digits, "w" (万), "d" (the decimal point), "y" (亿).
inline constexpr const char* kAmount = "fonts/amount.fnt";
// Attack bonuses: digits, "+" and "b" (%).
inline constexpr const char* kBonus = "fonts/bonus.fnt";
// Discounts: digits, "d" (the decimal point) and "z" (折).
inline constexpr const char* kDiscount = "fonts/discount.fnt";
// Boss damage deepening: digits and "d" (%).
inline constexpr const char* kDeepen = "fonts/deepen.fnt";
}  // namespace numberfont

// Whether the file names a number font this client ships.
bool isNumberFont(std::string_view font);

// The characters of `text` the font does not hold, each once, in the order
// met ("" when it holds them all, or when `font` is no number font). A
// bitmap label without a font name is drawn in the fight font.
std::string missingGlyphs(std::string_view font, std::string_view text);

// What a label in the font shows for `text`: each held character as the
// glyph it stands for, the characters it does not hold left out.
std::string numberFontReading(std::string_view font, std::string_view text);

// Whether a text drawn in a plain font looks written for a number font:
// digits and lowercase letters only, a letter beside a digit ("j1", "0d5y",
// "25w"), none of the plain forms players read ("x10", "lv3", "vip5", "3v3").
bool looksLikeNumberFontLetters(std::string_view text);

// Shows `letters` on a label in the number font `font` (no label: nothing).
void setNumberText(Widget* label, const char* font, const std::string& letters);

}  // namespace qv

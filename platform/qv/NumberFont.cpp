/*
 * Describes in one table what each number font can draw, and answers from it what a text would
 * show or lose. Both text readers look up the font, step through the text one UTF-8 character at a
 * time, and ask for the glyph of each single byte. The letter check at the end uses no font: it
 * judges the text's form alone.
 */
#include "platform/qv/NumberFont.h"

#include <array>
#include <cctype>
#include <regex>
#include <utility>

#include "platform/qv/Widgets.h"

namespace qv {

namespace {

struct Glyph {
  char letter;
  const char* shows;  // UTF-8; null: the letter itself
};

struct Font {
  const char* file;
  const char* extra;  // held besides the digits, each shown as itself
  std::array<Glyph, 4> letters;
};

const Font kFonts[] = {
    {numberfont::kFight, "+-", {}},
    {numberfont::kFightGain, "+-", {}},
    {numberfont::kRecharge, "", {{{'y', "元"}}}},
    {numberfont::kRechargePlain, "", {{{'y', "元"}}}},
    {numberfont::kStage, "", {{{'j', "阶段"}}}},
    {numberfont::kAmount, "", {{{'w', "万"}, {'d', "."}, {'y', "亿"}}}},
    {numberfont::kBonus, "+", {{{'b', "%"}}}},
    {numberfont::kDiscount, "", {{{'d', "."}, {'z', "折"}}}},
    {numberfont::kDeepen, "", {{{'d', "%"}}}},
};

const Font* fontOf(std::string_view file) {
  // No name stands for the fight font, which therefore has to stay first in the table.
  if (file.empty()) return &kFonts[0];
  for (const Font& f : kFonts)
    if (file == f.file) return &f;
  return nullptr;
}

// What the font shows for one byte of text; null: it does not hold it.
const char* glyphOf(const Font& f, char c, char* own) {
  // The result may point into the caller's buffer, so it holds only until the next call with that
  // buffer.
  own[0] = c;
  own[1] = 0;
  if (c >= '0' && c <= '9') return own;
  for (const char* e = f.extra; *e; ++e)
    if (*e == c) return own;
  // A font with fewer than four letters leaves zeroed entries, which must not match.
  for (const Glyph& g : f.letters)
    if (g.letter != 0 && g.letter == c) return g.shows ? g.shows : own;
  return nullptr;
}

// The byte length of the UTF-8 character led by `lead`.
size_t sequenceLength(unsigned char lead) {
  return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
}

}  // namespace

// The empty name is ruled out first because the lookup would turn it into the fight font.
bool isNumberFont(std::string_view font) { return !font.empty() && fontOf(font) != nullptr; }

std::string missingGlyphs(std::string_view font, std::string_view text) {
  const Font* f = fontOf(font);
  if (!f) return "";
  std::string missing;
  char own[2];
  for (size_t i = 0; i < text.size();) {
    // The cut to the remaining length keeps a character broken off at the end of the text from
    // reaching past it.
    const size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view ch = text.substr(i, n);
    i += n;
    // A longer character is missing even if the font draws it: "6元" in the recharge font reports
    // "元", since that glyph is reached through "y".
    if (n == 1 && glyphOf(*f, ch[0], own)) continue;
    if (missing.find(ch) == std::string::npos) missing += ch;
  }
  return missing;
}

// In the amount font "12d5w" reads "12.5万".
std::string numberFontReading(std::string_view font, std::string_view text) {
  const Font* f = fontOf(font);
  if (!f) return std::string(text);
  std::string out;
  char own[2];
  for (size_t i = 0; i < text.size();) {
    const size_t n = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    if (n == 1)
      if (const char* g = glyphOf(*f, text[i], own)) out += g;
    i += n;
  }
  return out;
}

bool looksLikeNumberFontLetters(std::string_view text) {
  if (text.empty() || text.size() > 16) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !std::islower(static_cast<unsigned char>(c))) return false;
  static const std::regex letterBesideDigit("[a-z][0-9]|[0-9][a-z]");
  static const std::regex plain("x[0-9]+|[0-9]+x|lv[0-9]+|vip[0-9]+|[0-9]+v[0-9]+|[0-9]+(s|ms|px|kb|mb)");
  const std::string t(text);
  // The plain forms must match the whole text: "x10" is let through, while "x10w" is still
  // reported.
  return std::regex_search(t, letterBesideDigit) && !std::regex_match(t, plain);
}

void setNumberText(Widget* label, const char* font, const std::string& letters) {
  auto* l = dynamic_cast<Label*>(label);
  if (!l) return;
  l->setFontName(font);
  l->setText(letters);
}

}  // namespace qv

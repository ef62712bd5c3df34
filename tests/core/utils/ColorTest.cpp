/*
 * Checks colour parsing, the quality colour tables, the rich text wrappers and the blend factor
 * pairs. The parts are tied together: the text made by a wrapper is parsed again and compared with
 * the named colour, so a change to one side alone fails.
 */
#include "core/utils/Color.h"

#include <gtest/gtest.h>

#include "core/utils/BlendUtil.h"

namespace {

using core::Value;
namespace Co = core::Color;

// Channels are stored as fractions of 1, so they are scaled by 255 first. Nothing clamps them: 300
// is kept as about 1.176.
void expectRgb(const qv::ColourValue& c, int r, int g, int b, const std::string& what) {
  EXPECT_NEAR(c.r * 255, r, 1e-3) << what;
  EXPECT_NEAR(c.g * 255, g, 1e-3) << what;
  EXPECT_NEAR(c.b * 255, b, 1e-3) << what;
  EXPECT_FLOAT_EQ(c.a, 1.0f) << what;
}

// The colour may stand anywhere in the text. Of "#12345678" only the first six digits count, and
// "#12zz 1,2,3" falls through to the comma form.
TEST(ColorTest, ParsesBothColourTextForms) {
  struct Case {
    const char* text;
    int r, g, b;
  } cases[] = {
      {"#ffffff", 255, 255, 255},     {"#FF8c00", 255, 140, 0},     {"colour #1396e9 here", 19, 150, 233},
      {"#12345678", 0x12, 0x34, 0x56}, {"255,255,255", 255, 255, 255}, {"x 12,34,56 y", 12, 34, 56},
      {"#12zz 1,2,3", 1, 2, 3},       {"300,0,0", 300, 0, 0},
  };
  for (const auto& c : cases) expectRgb(Co::parseStr(c.text), c.r, c.g, c.b, c.text);
  // Blanks after the commas and the three digit form are refused, and the message repeats the
  // input unchanged.
  for (const char* bad : {"255, 255, 255", "#fff", "", "red", "1,2"}) {
    try {
      Co::parseStr(bad);
      ADD_FAILURE() << bad;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("parse color str fail: ") + bad);
    }
  }
}

TEST(ColorTest, QualityTables) {
  expectRgb(Co::COLOR_ITEM[7], 255, 0, 102, "purple gold");
  expectRgb(Co::COLOR_ITEM[4], 220, 61, 255, "purple");
  EXPECT_EQ(Co::COLOR_ITEM_STR[2], "#00b050");
  EXPECT_EQ(Co::COLOR_ITEM_VALUE[7], engine::Color3B(255, 255, 0));
  // COLOR_ITEM_VALUE is shifted against COLOR_ITEM: 255, 0, 102 is at 8 here but at 7 there.
  EXPECT_EQ(Co::COLOR_ITEM_VALUE[8], engine::Color3B(255, 0, 102));
  EXPECT_EQ(Co::RANK_COLOR[std::min(9, 4)], engine::Color3B(218, 195, 165));
  EXPECT_FALSE(Co::COLOR_ITEM.has(0));
  EXPECT_FALSE(Co::COLOR_ITEM.has(8));
  EXPECT_THROW(Co::COLOR_ITEM[8], std::exception);
  expectRgb(Co::COLOR_ARR[4], 255, 255, 0, "yellow");
}

TEST(ColorTest, RichTextWrappers) {
  EXPECT_EQ(Co::getGreenTxt("ok"), "<font color='#00ff00'>ok</font>");
  EXPECT_EQ(Co::getOrangeTxt(12), "<font color='#ff8C00'>12</font>");
  EXPECT_EQ(Co::getRedTxt(1.5), "<font color='#ff0000'>1.5</font>");
  EXPECT_EQ(Co::getColorTxt("#123456", "t"), "<font color='#123456'>t</font>");
  // Quality 7 gives ff0066, which is the 255, 0, 102 of COLOR_ITEM[7].
  EXPECT_EQ(Co::getItemNameTxt("神剑", 7), "<font color='#ff0066'>神剑</font>");
  EXPECT_THROW(Co::getItemNameTxt("x", 0), std::exception);
  // The wrappers' colours are the named colours.
  const std::pair<std::string (*)(const Value&), qv::ColourValue> pairs[] = {
      {Co::getGreenTxt, Co::GREEN}, {Co::getBlueTxt, Co::BLUE},     {Co::getGrayTxt, Co::GRAY},
      {Co::getRedTxt, Co::RED},     {Co::getWhiteTxt, Co::WHITE},   {Co::getPurpleTxt, Co::PURPLE},
      {Co::getOrangeTxt, Co::ORANGE},
  };
  for (const auto& [wrap, colour] : pairs) {
    const auto parsed = Co::parseStr(wrap(""));
    EXPECT_EQ(parsed.redByte(), colour.redByte());
    EXPECT_EQ(parsed.greenByte(), colour.greenByte());
    EXPECT_EQ(parsed.blueByte(), colour.blueByte());
  }
}

TEST(BlendUtilTest, FactorPairs) {
  namespace B = core::BlendUtil;
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(B::disable(), (B::BlendFunc{1, 0}));
  EXPECT_EQ(B::alpha_premultiplied_blend(), (B::BlendFunc{1, 0x0303}));
  EXPECT_EQ(B::alpha_blend(), (B::BlendFunc{0x0302, 0x0303}));
  EXPECT_EQ(B::alpha_add(), (B::BlendFunc{0x0302, 1}));
}

}  // namespace

#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Label.h"

namespace engine::testing {
namespace {

// A zero in `dimensions` leaves that side to the text, so Size(25, 0) wraps at 25 and grows in
// height. `lines` and `size` are the expected results.
struct MeasureCase {
  std::string name, text;
  float fontSize;
  Size dimensions;
  float maxLineWidth;
  std::vector<std::string> lines;
  Size size;
};

// Labels are made autoreleased; the pool drains after each test as a frame would.
struct LabelTest : ::testing::Test {
  void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(LabelTest, MeasuredSizeAndWrapping) {
  // At size 10 a letter or space is 5 wide, so "aa bb" fills 25 exactly and "cc" moves down; two
  // lines of 12 make the height 24.
  const std::vector<MeasureCase> cases = {
      {"ascii", "abcd", 20, Size::ZERO, 0, {"abcd"}, Size(40, 24)},
      {"chinese counts full width", "你好a", 20, Size::ZERO, 0, {"你好a"}, Size(50, 24)},
      {"explicit breaks", "ab\ncde", 10, Size::ZERO, 0, {"ab", "cde"}, Size(15, 24)},
      {"wraps at spaces", "aa bb cc", 10, Size(25, 0), 0, {"aa bb", "cc"}, Size(25, 24)},
      {"wraps inside a long word", "abcdefgh", 10, Size(0, 0), 20, {"abcd", "efgh"}, Size(20, 24)},
      {"fixed box", "x", 10, Size(100, 40), 0, {"x"}, Size(100, 40)},
      {"empty", "", 10, Size::ZERO, 0, {""}, Size(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Label* l = Label::createWithSystemFont(c.text, "Arial", c.fontSize, c.dimensions);
    if (c.maxLineWidth > 0) l->setMaxLineWidth(c.maxLineWidth);
    EXPECT_EQ(l->getLines(), c.lines);
    EXPECT_NEAR(l->getContentSize().width, c.size.width, 1e-3);
    EXPECT_NEAR(l->getContentSize().height, c.size.height, 1e-3);
  }
}

TEST_F(LabelTest, TextLengthAlignmentAndEffects) {
  Label* l = Label::createWithTTF("你好, hero", "fonts/main.ttf", 22, Size::ZERO, TextHAlignment::CENTER);
  // Counts characters, not bytes: the text takes 12 bytes in UTF-8.
  EXPECT_EQ(l->getStringLength(), 8);
  EXPECT_TRUE(l->isTTF());
  EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::CENTER);
  l->enableOutline(Color4B(0, 0, 0, 255), 2);
  EXPECT_TRUE(l->hasOutline());
  l->disableEffect();
  EXPECT_FALSE(l->hasOutline());
  l->setString("abc");
  EXPECT_FLOAT_EQ(l->getContentSize().width, 33);
}

class EditBoxTest : public ResourceTest {};

TEST_F(EditBoxTest, TypingRespectsModeAndMaxLength) {
  write("images/editboxBg.png", png(10, 10));
  EditBox* box = EditBox::create(Size(200, 40), "images/editboxBg.png");
  ASSERT_NE(box, nullptr);
  // A background image that cannot be found gives null, not a box without a picture.
  EXPECT_EQ(EditBox::create(Size(1, 1), "images/none.png"), nullptr);
  std::vector<std::string> log;
  box->onEditingDidBegin = [&](EditBox*) { log.push_back("begin"); };
  box->onTextChanged = [&](EditBox*, const std::string& t) { log.push_back("text " + t); };
  box->onEditingDidEnd = [&](EditBox*) { log.push_back("end"); };
  box->onReturn = [&](EditBox*) { log.push_back("return"); };
  box->setMaxLength(4);
  box->setInputMode(EditBox::InputMode::SINGLE_LINE);
  box->insertText("ignored");  // keyboard closed
  box->openKeyboard();
  // Single-line mode drops the line break and keeps the characters on both sides.
  box->insertText("你\n好");
  // Two of the four places are taken, so "ab" fits and "c" is dropped.
  box->insertText("abc");
  box->deleteBackward();
  box->closeKeyboard();
  EXPECT_EQ(box->getText(), "你好a");
  // Each accepted edit is reported once with the whole text, the typing before the keyboard opened
  // not at all, and closing gives the end before the return.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "text 你好", "text 你好ab", "text 你好a", "end", "return"}));

  box->setInputMode(EditBox::InputMode::NUMERIC);
  box->setText("");
  // Zero lifts the limit; it does not forbid text.
  box->setMaxLength(0);
  box->openKeyboard();
  box->insertText("12a3.4");
  EXPECT_EQ(box->getText(), "1234");
  // A lower limit also cuts text already there, from its end.
  box->setMaxLength(2);
  EXPECT_EQ(box->getText(), "12");
}

}  // namespace
}  // namespace engine::testing

#include "qvgame/global/view/InfoTipsUI.h"

#include "core/oldui/OldUiFixture.h"

namespace {

using oldui::Control;
using oldui::UIManager;

class OldInfoTipsTest : public oldui_test::OldUiTest {
 protected:
  // A control of 60 x 40 standing at (x, y) on the root layer.
  oldui::ControlPtr target(double x, double y) {
    oldui::SkinNode s;
    s.name = "icon";
    s.x = x;
    s.y = y;
    s.width = 60;
    s.height = 40;
    auto c = Control::create(s);
    root->addChild(*c);
    targets_.push_back(c);
    return c;
  }
  std::vector<oldui::ControlPtr> targets_;
};

TEST_F(OldInfoTipsTest, TipOpensTowardsTheMiddleAndStaysOnScreen) {
  // The group is 300 x 200 and its background 200 high; one line of content
  // scales the background to 0.5, so the group hangs 50 lower (d / 2).
  struct Case {
    const char* where;
    double x, y, offsetX, offsetY;
    double groupX, groupY;
  } cases[] = {
      {"lower left", 100, 100, 0, 0, 100, 50},
      {"upper right", 1000, 600, 0, 0, 700, 490},   // to the left, top level with the target's top
      {"lower right", 1100, 50, 0, 0, 800, 0},
      {"upper left, above the top edge", 50, 700, 0, 0, 50, 570},
      {"below the bottom edge", 200, -30, 0, 0, 200, -50},
      {"with offsets", 100, 100, 5, -7, 105, 43},
  };
  for (const Case& c : cases) {
    auto t = target(c.x, c.y);
    auto* w = dynamic_cast<InfoTipsUI*>(UIManager::openUI(
        "InfoTipsUI", {core::Value("标题"), core::Value("一行"), core::Value(t), core::Value(), core::Value(false),
                       core::Value(c.offsetX), core::Value(c.offsetY)}));
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->bgScale(), 0.5) << c.where;
    EXPECT_DOUBLE_EQ(w->at("tips").getPositionX(), c.groupX) << c.where;
    EXPECT_DOUBLE_EQ(w->at("tips").getPositionY(), c.groupY) << c.where;
    UIManager::closeUI("InfoTipsUI");
  }
}

TEST_F(OldInfoTipsTest, BackgroundFollowsTheContentAndNoTargetKeepsTheSkinPlace) {
  auto* w = dynamic_cast<InfoTipsUI*>(UIManager::openUI(
      "InfoTipsUI", {core::Value("标题"), core::Value("一<br/>二<br/>三<br/>四<br/>五"), core::Value(), core::Value(),
                     core::Value(), core::Value(3), core::Value(4)}));
  // Five lines of 24: s = 1 - (200 - 120) / 200 + 0.1.
  EXPECT_NEAR(w->bgScale(), 0.7, 1e-9);
  Control& tips = w->at("tips");
  EXPECT_NEAR(tips.at("tipsbg").getScaleY(), 0.7, 1e-6);
  EXPECT_NEAR(tips.at("tipsbg").getPositionY(), 30, 1e-9);
  EXPECT_NEAR(tips.at("tipsInfo").at("titlegroup").getPositionY(), 130, 1e-9);
  EXPECT_NEAR(tips.at("tipsInfo").at("awardtxt").getPositionY(), 160 - 30 - 120 - 10, 1e-9);
  EXPECT_EQ(tips.at("tipsInfo").at("titlegroup").at("tipTitle").getString(), "标题");
  EXPECT_EQ(tips.getPositionX(), 503);
  EXPECT_EQ(tips.getPositionY(), 304);
  EXPECT_EQ(UIManager::maskOf("InfoTipsUI"), nullptr);  // transparent without showMask
}

TEST_F(OldInfoTipsTest, AnyTouchClosesAndTheMaskFollowsShowMask) {
  UIManager::openUI("InfoTipsUI", {core::Value("t"), core::Value("c"), core::Value(), core::Value(), core::Value(true)});
  EXPECT_NE(UIManager::maskOf("InfoTipsUI"), nullptr);
  tapAt(3, 3);
  EXPECT_EQ(UIManager::getOpenedUI("InfoTipsUI"), nullptr);
  UIManager::openUI("InfoTips2UI", {core::Value(), core::Value("免疫")});
  tapAt(1000, 3);
  EXPECT_EQ(UIManager::getOpenedUI("InfoTips2UI"), nullptr);
}

TEST_F(OldInfoTipsTest, BubbleHangsOffTheNodeAndGrowsWithItsText) {
  auto t = target(100, 100);
  auto* w = UIManager::openUI("InfoTips2UI", {core::Value(t), core::Value("免疫"), core::Value::table({{"x", 0.5}, {"y", 1}}),
                                              core::Value::table({{"x", 0}, {"y", -2}})});
  Control& bg = w->at("tipsbg");
  EXPECT_FLOAT_EQ(bg.getPositionX(), 130);
  EXPECT_FLOAT_EQ(bg.getPositionY(), 118);  // 2 below the icon's centre
  EXPECT_FLOAT_EQ(bg.getAnchorPoint().y, 1);
  EXPECT_FLOAT_EQ(bg.getContentSize().width, 40 + 36);
  EXPECT_NEAR(bg.getContentSize().height, 20 + 21.6, 1e-4);
  EXPECT_EQ(w->at("tipstxt").getString(), "免疫");
  UIManager::closeUI("InfoTips2UI");
  // Without a node: the stage's centre, anchor and offset by default.
  w = UIManager::openUI("InfoTips2UI", {core::Value(), core::Value("x")});
  EXPECT_FLOAT_EQ(w->at("tipsbg").getPositionX(), 640);
  EXPECT_FLOAT_EQ(w->at("tipsbg").getPositionY(), 360);
  EXPECT_FLOAT_EQ(w->at("tipsbg").getAnchorPoint().x, 0.5);
  // Shown again, the bubble grows from its skin size, not from the last text's.
  EXPECT_FLOAT_EQ(w->at("tipsbg").getContentSize().width, 40 + 9);
}

}  // namespace

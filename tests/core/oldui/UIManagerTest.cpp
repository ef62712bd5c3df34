/*
 * Drives the window manager through its static calls: opening by registered name, stacking,
 * closing with the window kept for reuse, touch routing and removal. Two window factories are
 * registered when the program starts, and the fixture supplies the root layer that windows are
 * placed on. The windows do not overlap, so a tap position decides which one is hit.
 */
#include "core/oldui/UIManager.h"

#include "core/base/Event.h"
#include "core/oldui/OldUiFixture.h"

namespace {

using oldui::Control;
using oldui::UIManager;

// Returns its effect from a plain field, so each factory can choose one without a class of its
// own.
struct W : Control {
  CLIENT_CLASS(W, Control, "tests.OldWindow")

 public:
  int effect = 0;
  int uiEffect() const override { return effect; }
};

// A window of 200 x 100 at (x, 0) with one button filling its left half.
oldui::ControlPtr window(const std::string& name, double x, bool clickThrough, int effect) {
  oldui::SkinNode s;
  s.name = name;
  s.x = x;
  s.width = 200;
  s.height = 100;
  oldui::SkinNode b;
  b.name = "btn";
  b.type = "Button";
  b.width = 100;
  b.height = 100;
  s.children.push_back(b);
  // Everything is set before the window is returned, so the manager receives it complete from the
  // factory.
  auto w = core::create<W>();
  w->initFromSkin(s);
  w->isClickThrough = clickThrough;
  w->effect = effect;
  return w;
}

OLDUI_REGISTER_WINDOW("Lower", "tests/Lower", [](const std::vector<core::Value>&) { return window("Lower", 0, false, 0); });
OLDUI_REGISTER_WINDOW("Upper", "tests/Upper", [](const std::vector<core::Value>&) {
  return window("Upper", 300, true, oldui::UI_EFFECT::kGray);
});

class OldUIManagerTest : public oldui_test::OldUiTest {};

TEST_F(OldUIManagerTest, StacksClosesAndKeepsWindowsByName) {
  Control* lower = UIManager::openUI("Lower");
  Control* upper = UIManager::openUI("Upper");
  EXPECT_TRUE(UIManager::isUIOnTopByName("Upper"));
  EXPECT_EQ(UIManager::getFrontUI(), upper);
  EXPECT_GT(upper->getZOrder(), lower->getZOrder());
  // Upper was made with the kGray effect, and a mask exists for it once it is open.
  EXPECT_NE(UIManager::maskOf("Upper"), nullptr);
  EXPECT_EQ(UIManager::openUI("Upper"), upper);  // already open: the same window
  UIManager::closeUI("Upper");
  EXPECT_EQ(upper->getParent(), nullptr);
  EXPECT_EQ(UIManager::getOpenedUI("Upper"), nullptr);
  // Closing detaches the window but keeps the object, so the old pointer stays valid and the next
  // openUI returns the same one.
  EXPECT_EQ(UIManager::getCachedUI("Upper"), upper);
  EXPECT_EQ(UIManager::getCurrentUI(), lower);
  EXPECT_EQ(UIManager::openUI("Upper"), upper);  // reopened from the kept one
  EXPECT_THROW(UIManager::openUI("NoSuchWindow"), platform::Error);
}

TEST_F(OldUIManagerTest, TouchesPassThroughClickThroughWindowsOnly) {
  Control* lower = UIManager::openUI("Lower");
  UIManager::openUI("Upper");
  int lowerClicks = 0;
  lower->at("btn").addEventListener(core::Event::Click, core::HandlerKey::token(&lowerClicks), [&] { ++lowerClicks; });
  tapAt(50, 50);  // beside the upper window, on the lower's button
  EXPECT_EQ(lowerClicks, 1);
  // A touch that begins on one control and ends on another is no click.
  UIManager::touch(core::Event::Touch_began, 50, 50);
  // x = 150 is still inside the 200 wide window but beyond the button, which ends at 100.
  UIManager::touch(core::Event::Touch_ended, 150, 50);
  EXPECT_EQ(lowerClicks, 1);
  // Hidden controls take no touch.
  lower->at("btn").setVisible(false);
  tapAt(50, 50);
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(OldUIManagerTest, RemovedWindowIsDestroyedAtOnceAndFreedAfterTheFrame) {
  Control* w = UIManager::addUI("tests/Lower");
  // Observes the window's lifetime without extending it, so the test can see when the object is
  // freed.
  std::weak_ptr<int> life = w->life();
  UIManager::removeUI(w);
  EXPECT_TRUE(w->isDestroyed());
  // The object outlives the removeUI call, which is why w can still be asked whether it is
  // destroyed. After the frames below it is gone and must not be used.
  EXPECT_FALSE(life.expired());
  EXPECT_EQ(UIManager::getCachedUI("Lower"), nullptr);
  frames(2);
  EXPECT_TRUE(life.expired());
}

}  // namespace

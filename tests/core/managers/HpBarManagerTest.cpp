// The target HP bar on a widget group made in code: the layers of a boss,
// the drain after a fall, a rise at once, the shield gauge, and a target
// leaving the area of interest.
#include "core/managers/HpBarManager.h"

#include <gtest/gtest.h>

#include "core/managers/TimerManager.h"
#include "platform/qv/Widgets.h"

namespace {

namespace H = core::HpBarManager;

// A target whose answers are plain fields, so a test sets them before handing it to the manager.
// The defaults, 800 points over 8 layers, make each layer worth 100 points.
struct FakeTarget : H::Target {
  int64_t id = 1;
  bool player = false, monster = true, collect = false;
  double hpNow = 800, hpMax = 800;
  int layers = 8, type = 1;
  // Filled by listen() and emptied by unlisten(), so a test can tell from hpChange whether the
  // manager still follows this target.
  std::function<void()> hpChange, removed;
  int64_t getId() const override { return id; }
  bool isPlayerType() const override { return player; }
  bool isMonsterType() const override { return monster; }
  bool isCollectType() const override { return collect; }
  double hp() const override { return hpNow; }
  double maxHp() const override { return hpMax; }
  int getHpBarCount() const override { return layers; }
  int monsterType() const override { return type; }
  void listen(std::function<void()> c, std::function<void()> r) override {
    hpChange = std::move(c);
    removed = std::move(r);
  }
  void unlisten() override { hpChange = removed = nullptr; }
  // Stores the value before calling back, so that a handler asking hp() reads the new value. With
  // nobody listening it only stores.
  void setHp(double v) {
    hpNow = v;
    if (hpChange) hpChange();
  }
};

class HpBarManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    group = qv::Widget::create("group");
    for (const char* name : {"barBg", "hplabel", "buff"}) group->addChildWidget(qv::Widget::create(name));
    for (int i = 1; i <= 5; ++i) group->addChildWidget(qv::ProgressBar::create("bloodbar" + std::to_string(i)));
    auto* shield = qv::Widget::create("shield");
    shield->addChildWidget(qv::ProgressBar::create("defprogress"));
    shield->addChildWidget(qv::Label::create("txtdef"));
    group->addChildWidget(shield);
    group->addChildWidget(qv::ProgressBar::create("targethp"));
    H::initHpBar(group);
  }
  // The manager keeps its state in a namespace, not in the fixture, so the target and the
  // temporary data must be dropped here or the next test would start with them.
  void TearDown() override {
    H::setTargetRole(nullptr);
    H::resetTempData();
  }
  // Each step is a hair longer than a sixtieth of a second, so rounding can't leave a one-frame
  // timer just short of due.
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) core::TimerManager::instance().update(1.0 / 60 + 1e-6);
  }
  // Takes 1 to 5. The cast gives null for a child that is no progress bar, and callers use the
  // result unchecked.
  qv::ProgressBar* bar(int i) const { return dynamic_cast<qv::ProgressBar*>(group->getChild("bloodbar" + std::to_string(i))); }
  std::string count() const { return group->getChild("hplabel")->getText(); }
  // The bars shown, bottom to top.
  std::vector<int> shownBars() const {
    std::vector<int> out;
    for (int i = 1; i <= 5; ++i)
      if (bar(i)->isVisible()) out.push_back(i);
    return out;
  }
  qv::Widget* group = nullptr;
};

// Eight layers share five bars: layers 1 to 5 use their own, then 6, 7 and 8 reuse 3, 4 and 5.
TEST_F(HpBarManagerTest, ABossesLayersRepeatTheUpperColoursAndTheTopLayerIsCounted) {
  auto boss = std::make_shared<FakeTarget>();
  H::setTargetRole(boss);
  EXPECT_EQ(H::currentBar(), H::Bar::Multi);
  EXPECT_EQ(H::layerBars(), (std::vector<int>{1, 2, 3, 4, 5, 3, 4, 5}));
  EXPECT_TRUE(shownBars().empty()) << "no layer shows before the first change";
  EXPECT_DOUBLE_EQ(bar(1)->getMaxValue(), 100);
  boss->setHp(750);  // the first change shows at once, without a drain
  tick();
  EXPECT_EQ(count(), "x8");
  EXPECT_FALSE(H::drainRunning());
  EXPECT_TRUE(bar(5)->isVisible()) << "layer 8 is drawn by bar 5";
  EXPECT_TRUE(bar(4)->isVisible()) << "layer 7 under it by bar 4";
  // Setting the same target again keeps everything.
  H::setTargetRole(std::make_shared<FakeTarget>());
  // The second object has the same id and kind but another address, so sameness doesn't go by
  // pointer. Had the manager switched, unlisten() would have emptied this callback.
  EXPECT_TRUE(static_cast<bool>(boss->hpChange));
  boss->setHp(0);
  tick(6);
  EXPECT_EQ(count(), "x0");
  EXPECT_TRUE(shownBars().empty());
}

TEST_F(HpBarManagerTest, AFallDrainsOverSixTicksAndARiseShowsAtOnce) {
  auto boss = std::make_shared<FakeTarget>();
  boss->layers = 1;
  // With one layer the bar spans all 600 points, so its value can be compared with the hit points
  // directly.
  boss->hpMax = boss->hpNow = 600;
  H::setTargetRole(boss);
  // The first change after a target is set never drains. Spending it on an unchanged value makes
  // the fall to 300 the first one that does.
  boss->setHp(600);
  tick(200);  // the first change settles
  boss->setHp(300);
  tick(5);
  EXPECT_GT(bar(1)->getValue(), 300) << "still draining after 5 ticks";
  tick();
  EXPECT_DOUBLE_EQ(bar(1)->getValue(), 300);
  EXPECT_EQ(count(), "") << "one layer has no count";
  boss->setHp(500);  // a rise during the trailing part
  tick();
  EXPECT_DOUBLE_EQ(bar(1)->getValue(), 500);
  tick(200);
  EXPECT_FALSE(H::drainRunning()) << "the trailing share closed";
}

TEST_F(HpBarManagerTest, TheShieldGaugeShowsItsShareAndHidesAtZero) {
  auto boss = std::make_shared<FakeTarget>();
  H::setTargetRole(boss);
  H::updateShield(0, 3, 2);
  auto* gauge = group->getChild("shield");
  EXPECT_TRUE(gauge->isVisible());
  // 2 of 3 is 66.67 percent, which the gauge holds rounded to one decimal.
  EXPECT_DOUBLE_EQ(dynamic_cast<qv::ProgressBar*>(gauge->getChild("defprogress"))->getPercent(), 66.7);
  EXPECT_EQ(gauge->getChild("txtdef")->getText(), "2/3");
  H::updateShield(0, 3, 0);
  EXPECT_FALSE(gauge->isVisible());
  H::updateHeadAndName();
  EXPECT_TRUE(group->getChild("buff")->isVisible()) << "a boss shows the immune mark";
}

TEST_F(HpBarManagerTest, KindsWithoutLayersShowNoBarAndALeavingTargetClearsTheBar) {
  auto pet = std::make_shared<FakeTarget>();
  // With all three kind flags false the target gets no layers, although getHpBarCount() still
  // answers 8.
  pet->monster = false;
  H::setTargetRole(pet);
  EXPECT_EQ(H::layerCount(), 0);
  pet->setHp(100);
  tick(3);
  EXPECT_TRUE(shownBars().empty());
  EXPECT_EQ(count(), "");
  H::updateShield(0, 3, 2);  // not a monster: ignored
  EXPECT_EQ(H::remainingShield(), 0);
  auto boss = std::make_shared<FakeTarget>();
  // The id must differ from the pet's 1, or the manager would take the boss for the target it
  // already has.
  boss->id = 2;
  H::setTargetRole(boss);
  EXPECT_FALSE(static_cast<bool>(pet->hpChange)) << "the old target is let go";
  boss->setHp(700);
  tick();
  boss->setHp(100);
  EXPECT_TRUE(H::drainRunning());
  // Handling the departure may lead to unlisten(), which empties `removed`. Calling a copy keeps
  // the function alive while it runs.
  auto leave = boss->removed;
  leave();
  EXPECT_EQ(H::getTargetRole(), nullptr);
  EXPECT_FALSE(H::drainRunning());
  EXPECT_EQ(H::layerCount(), 0);
  EXPECT_FALSE(group->getChild("barBg")->isVisible());
}

}  // namespace

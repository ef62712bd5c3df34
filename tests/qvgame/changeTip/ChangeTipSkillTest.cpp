// New-skill offers on the main screen: a skill learned for the first time is
// offered by the popup, its icon flies to the first free skill button, lands
// there and the skill takes the slot; offers that come meanwhile wait for the
// flight to end. A full bar, the close button and a skill that reached the
// bar by other means each end the offer their own way.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/changeTip/changeTipController.h"
#include "qvgame/changeTip/view/showSkillAndEquipTip.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudSkillView.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::changeTipController;
using game::showSkillAndEquipTip;

constexpr int64_t kSkillBox = core::UIUtil::SKILL_BOX;
constexpr int64_t kFireBall = 20009;  // a mage's skill that may sit on the bar
constexpr int64_t kShield = 20011;
constexpr int64_t kPotion = 5010001;

class ChangeTipSkillTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Hud);
    game->initController(game::ModuleId::changeTip);
    game::HudController::services().offerNewSkill = &changeTipController::offerNewSkill;
    hud = game::HudController::instance();
    tips = changeTipController::instance();
    ASSERT_NE(tips, nullptr);
    auto& me = game::MainPlayData::instance();
    me.job = 2;
    me.sex = 1;
    me.setAttr("level", Value(50));
    me.shortCuts.clear();
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    bar = dynamic_cast<game::HudSkillView*>(hud->subView("HudSkillView"));
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    game::HudController::services().offerNewSkill = nullptr;
    game::MainPlayData::instance().shortCuts.clear();
    engine::AutoreleasePool::instance().drain();
  }
  // The server's shortcut record of a slot, as the main screen keeps it.
  void slot(int index, int64_t value) {
    hud->model().setCutDate(index, kSkillBox, value);
    game::MainPlayData::instance().shortCuts[index] = {kSkillBox, value};
    core::EventBus::instance().dispatchEvent(
        core::Event::ShortCutsInfo, Value::table({{"index", Value(index)}, {"type", Value(kSkillBox)}, {"value", Value(value)}}));
  }
  int64_t slotSkill(int index) {
    auto s = hud->model().getCutData(index);
    return s && s->type == kSkillBox ? s->value : 0;
  }
  showSkillAndEquipTip* popup() {
    return dynamic_cast<showSkillAndEquipTip*>(core::UI::instance().getOpenedUI("showSkillAndEquipTip"));
  }
  bool offerPotion() {
    const Value rec = Value::table({{"item_id", Value(501)}, {"item_type", Value(kPotion)}, {"grid", Value(1)}});
    return tips->saveShowTipData({.showType = 1, .item_type = kPotion, .itemData = rec});
  }

  std::shared_ptr<GameMode> game;
  game::HudController* hud = nullptr;
  changeTipController* tips = nullptr;
  game::HudSkillView* bar = nullptr;
};

// The skill's icon flies in 0.3 s to the first free button and lands: the
// button shows the skill before the server confirms it and the skill takes
// the slot. A potion offered during the flight waits and comes up 0.2 s
// after the landing; the same skill offered twice while waiting is queued once.
TEST_F(ChangeTipSkillTest, ANewSkillFliesToTheFirstFreeButtonAndLaterOffersWaitForTheLanding) {
  slot(1, 20001);
  hud->setShortCustSkill(kFireBall);
  hud->setShortCustSkill(kFireBall);
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(tips->getShowTipData().size(), 1u) << "one offer per skill";
  EXPECT_EQ(popup()->shownKind(), 2);
  EXPECT_TRUE(host.get("s_skill").isVisible());
  EXPECT_FALSE(host.get("s_equip").isVisible());
  EXPECT_EQ(host.get("s_icon").getPicture(), "ui/skill/20009.png");
  EXPECT_FALSE(host.get("s_skillname").getText().empty());
  EXPECT_EQ(slotSkill(2), 0) << "nothing is placed before the confirm";

  ASSERT_TRUE(host.click("btn_learn"));
  EXPECT_TRUE(popup()->skillConfirmStarted());
  EXPECT_FALSE(host.get("baseLayer").isVisible());
  ASSERT_NE(host.find("s_skillIconFly"), nullptr);
  EXPECT_TRUE(offerPotion());
  EXPECT_EQ(popup()->shownKind(), 2) << "the potion waits for the flight";
  host.advance(0.25);
  EXPECT_EQ(slotSkill(2), 0) << "still flying";
  host.advance(0.1);
  EXPECT_EQ(slotSkill(2), kFireBall) << "the first free slot takes the skill on landing";
  EXPECT_EQ(bar->slot(2)->icon->getPicture(), "d20009.png");
  EXPECT_FALSE(hud->getSkillIsFirst(kFireBall)) << "marked as offered";
  EXPECT_EQ(popup()->shownKind(), 2);
  host.advance(0.25);
  EXPECT_EQ(popup()->shownKind(), 1) << "the potion came up after the landing";
  EXPECT_TRUE(host.get("s_item").isVisible());
  EXPECT_TRUE(host.get("baseLayer").isVisible());

  hud->setShortCustSkill(kFireBall);
  EXPECT_EQ(tips->getShowTipData().size(), 1u) << "a skill already offered is not offered again";
}

// With every button taken nothing flies: a skill of level 1 is not recorded
// as offered and the skill offers are dropped.
TEST_F(ChangeTipSkillTest, AFullBarDropsTheOfferWithoutAFlight) {
  for (int i = 1; i <= 8; ++i) slot(i, 90000 + i);
  hud->setShortCustSkill(kFireBall);
  ASSERT_NE(popup(), nullptr);
  ASSERT_TRUE(host.click("btn_learn"));
  EXPECT_EQ(host.find("s_skillIconFly"), nullptr);
  EXPECT_TRUE(tips->getShowTipData().empty());
  EXPECT_FALSE(popup()->isShowIng());
  EXPECT_TRUE(hud->getSkillIsFirst(kFireBall));
}

// The close button on a skill offer: the skill still flies and lands, every
// other offer is dropped. A skill that reached the bar while it waited is
// skipped when its turn comes.
TEST_F(ChangeTipSkillTest, TheCloseButtonLetsTheSkillLandAndASkillAlreadyOnTheBarIsSkipped) {
  hud->setShortCustSkill(kFireBall);
  hud->setShortCustSkill(kShield);
  ASSERT_TRUE(offerPotion());
  ASSERT_EQ(tips->getShowTipData().size(), 3u);
  ASSERT_TRUE(host.click("closeBtn"));
  EXPECT_TRUE(tips->getShowTipData().empty());
  host.advance(0.6);
  EXPECT_EQ(slotSkill(1), kFireBall) << "the closed offer's skill landed";
  EXPECT_FALSE(popup()->isShowIng());
  EXPECT_EQ(slotSkill(2), 0) << "the other skill offer was dropped";

  // The shield waits behind a potion, then reaches the bar by other means.
  ASSERT_TRUE(offerPotion());
  hud->setShortCustSkill(kShield);
  ASSERT_EQ(tips->getShowTipData().size(), 2u);
  slot(3, kShield);
  ASSERT_TRUE(host.click("btn_use"));
  EXPECT_TRUE(tips->getShowTipData().empty()) << "the shield's offer was skipped";
  EXPECT_FALSE(popup()->isShowIng());
}

// A legend skill may not sit on the skill bar: its icon flies in 0.5 s to the
// player's head icon, and on landing the skill takes the first free slot from
// 10 up.
TEST_F(ChangeTipSkillTest, ALegendSkillFliesToTheHeadIcon) {
  constexpr int64_t kLegend = 60001;
  ASSERT_FALSE(hud->IsShortCutSkill(kLegend));
  ASSERT_TRUE(hud->getHeadPos().has_value()) << "the head view is on the main screen";
  hud->setShortCustSkill(kLegend);
  ASSERT_NE(popup(), nullptr);
  ASSERT_EQ(tips->getShowTipData().size(), 1u);
  ASSERT_TRUE(host.click("btn_learn"));
  ASSERT_NE(host.find("s_skillIconFly"), nullptr);
  host.advance(0.4);
  EXPECT_EQ(slotSkill(10), 0) << "still flying";
  host.advance(0.2);
  EXPECT_EQ(slotSkill(10), kLegend);
  EXPECT_FALSE(host.get("s_skillIconFly").isVisible());
  host.advance(0.25);
  EXPECT_TRUE(tips->getShowTipData().empty());
  EXPECT_FALSE(popup()->isShowIng());
}

}  // namespace

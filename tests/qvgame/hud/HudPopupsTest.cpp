// The small windows of the main screen headless: the money bar's number
// format, the invite code's refusals in order, the experience pool's amount
// of today only and its claim below the VIP level, the merged menu's width
// and place, and the first-recharge tip leaving by itself.
#include <gtest/gtest.h>

#include <ctime>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/utils/Color.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/hudMenueView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

// Each test prepares the player's values in the MainPlayData and GameData singletons, opens one
// window by its name through core::UI and reads its widgets by name from the headless host. A
// window already open is told of changed module data by a ModuleInfoChange event, and refusals are
// read back as the last floating tip. GameMode is built anew for each test with only the HUD
// controller started explicitly.
class HudPopupsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // Set before the game is built, so that layouts and pictures can be found once windows open.
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Hud);
    hud = game::HudController::instance();
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    // The game goes first and the pool is drained after it, so widgets it hands to the pool on the
    // way out are released too.
    game.reset();
    engine::AutoreleasePool::instance().drain();
  }
  // Writes key and value pairs into the local record of one module. It sends no event itself; a
  // test with the window already open dispatches ModuleInfoChange afterwards.
  void module(int64_t type, std::vector<std::pair<int64_t, int64_t>> ints) {
    for (const auto& [k, v] : ints) game::MainPlayData::instance().setLocalModuleInfo(type, k, Value(v));
  }
  std::string lastTip() {
    auto t = game::TipController::instance().floatingTips();
    return t.empty() ? "" : t.back();
  }
  // The server's time as a local calendar day in one number, year, month and day: 5 March 2024
  // gives 20240305. tm_year counts from 1900 and tm_mon from 0, hence the two additions.
  static int64_t today() {
    const std::time_t t = static_cast<std::time_t>(game::GameData::instance().getCurServerTime());
    std::tm tm{};
    localtime_r(&t, &tm);
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  }
  std::shared_ptr<GameMode> game;
  game::HudController* hud = nullptr;
};

TEST_F(HudPopupsTest, TheMoneyBarShowsCompactAmounts) {
  auto& p = game::MainPlayData::instance();
  struct Case {
    double coins;
    const char* shown;
  };
  // The amount is cut, not rounded: 123.4567 shows as 123.4. The short form is not yet used at
  // 999999, which is written out in full.
  for (const Case c : {Case{1234567, "123.4万"}, Case{999999, "999999"}, Case{0, "0"}}) {
    SCOPED_TRACE(c.shown);
    p.setAttr("money", Value(c.coins));
    p.setAttr("moneyBind", Value(0));
    // Closing and ticking before the next opening makes the window read the new amount afresh; on
    // the first round there is nothing to close.
    core::UI::instance().close("baseMoneyView");
    host.tick();
    core::UI::instance().open("baseMoneyView");
    EXPECT_EQ(host.get("s_coin_num").getText(), c.shown);
  }
  EXPECT_EQ(host.get("s_score_num").getText(), "0") << "no score record";
}

TEST_F(HudPopupsTest, TheInviteCodeRefusesByServerDayLevelAndCodesLeft) {
  auto& gd = game::GameData::instance();
  auto& p = game::MainPlayData::instance();
  core::UI::instance().open("getInviteCode");
  EXPECT_FALSE(host.get("btn_copy").isVisible()) << "no code yet";
  EXPECT_EQ(host.get("s_leftcnt").getText(), "1");
  struct Case {
    int64_t day, rebirth, vip, taken;
    const char* tip;
  };
  // Each row passes the rules before the one it fails. The first fails by the day alone, the
  // second has day 4 but rebirth 9, and the third meets day 4, rebirth 10 and VIP 5 exactly, so
  // these bounds are inclusive and only the code already taken stops it.
  const Case cases[] = {
      {3, 12, 9, 0, "现在还无法领取邀请码"},
      {4, 9, 7, 0, "达到10转及VIP5才能领取邀请码"},
      {4, 10, 5, 1, "领取邀请码的次数已满，无法领取更多邀请码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    gd.openDay = c.day;
    p.setAttr("metemLevel", Value(c.rebirth));
    p.setAttr("vipLevel", Value(c.vip));
    module(MT::MODULE_TYPE_INVITE_CODE_DATA, {{0, c.taken}});
    core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange, Value::table({{"type", Value(MT::MODULE_TYPE_INVITE_CODE_DATA)}}));
    host.get("btn_getcode").fireEvent("Clicked");
    EXPECT_EQ(lastTip(), c.tip);
  }
  EXPECT_EQ(host.get("s_leftcnt").getText(), "0");
  EXPECT_EQ(host.get("s_leftcnt").getTextColour(), core::Color::RED);
}

TEST_F(HudPopupsTest, TheExperiencePoolShowsTodaysAmountOnlyAndLeadsLowVipToRecharge) {
  // One less than today's number need not be a real date (20240301 gives 20240300); it only has to
  // differ from today's stamp.
  module(MT::MODULE_TYPE_EXP_ITME, {{0, today() - 1}, {1, 500000}});
  core::UI::instance().open("hudExpfindback");
  EXPECT_EQ(host.get("s_canget").getText(), "0") << "stamped yesterday";
  module(MT::MODULE_TYPE_EXP_ITME, {{0, today()}, {1, 500000}});
  core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange, Value::table({{"type", Value(MT::MODULE_TYPE_EXP_ITME)}}));
  EXPECT_EQ(host.get("s_canget").getText(), "50万");
  game::MainPlayData::instance().setAttr("vipLevel", Value(1));
  host.get("s_getBtn").fireEvent("Clicked");
  EXPECT_TRUE(core::UI::instance().isOpened("tequanCzPage")) << "the privileges window on its recharge page";
  EXPECT_FALSE(core::UI::instance().isOpened("hudExpfindback"));
}

TEST_F(HudPopupsTest, TheMergedMenuIsAsWideAsItsIconsAndMovesRightWhileItsFeatureIsClosed) {
  core::UI::instance().open("hudMenueView");
  auto* menu = dynamic_cast<game::hudMenueView*>(core::UI::instance().getOpenedUI("hudMenueView"));
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> keys;
  for (const auto& [key, row] : game::HudDefine::RightTopMenuChild()) keys.push_back(key);
  ASSERT_FALSE(keys.empty());
  while (keys.size() < 3) keys.push_back(keys.front());
  // Exactly three keys whatever the shipped table holds: a short list has been padded with its
  // first key, a long one is cut here.
  keys.resize(3);
  const engine::Vec2 button(1100, 600);
  menu->showMenu(keys, button);
  const float w = host.get("iconBase").getWidth();
  // 46 is two gaps of 13 between three icons plus a margin of 10 at either side. The second icon's
  // centre below follows from the same numbers: one step of w + 13, the margin of 10 and half an
  // icon.
  EXPECT_FLOAT_EQ(host.get("s_bgImg").getWidth(), 3 * w + 46);
  ASSERT_EQ(menu->icons().size(), 3u);
  EXPECT_FLOAT_EQ(menu->icons()[1]->getPositionX(), (w + 13) + 10 + w / 2);
  qv::Widget& holder = host.get("s_bgNode");
  // The holder's position is relative to its parent, so the button's screen point is converted
  // into that space before comparing.
  const engine::Vec2 local = holder.getParent()->convertToNodeSpace(button);
  // The player of this test is below the menu feature's level: it is closed.
  EXPECT_FLOAT_EQ(holder.getPositionX(), local.x - holder.getWidth() + 125);
  EXPECT_FLOAT_EQ(holder.getPositionY(), local.y - holder.getHeight());
}

TEST_F(HudPopupsTest, TheFirstRechargeTipLeavesByItselfAfterThirtySecondsAndItsShrink) {
  core::UI::instance().open("hudSCTips");
  host.advance(0.7);
  EXPECT_FLOAT_EQ(host.get("wt1").getScale(), 1);
  EXPECT_EQ(host.get("zhanli").getText(), "437036");
  // 30.2 s after opening the window is still there, since it shrinks before it closes; at 31 s it
  // is gone.
  host.advance(29.5);
  EXPECT_TRUE(core::UI::instance().isOpened("hudSCTips"));
  host.advance(0.8);
  EXPECT_FALSE(core::UI::instance().isOpened("hudSCTips"));
}

}  // namespace

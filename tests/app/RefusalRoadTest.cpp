// Ordinary refusals of the stand-in reach the player as their texts: a
// teleport above the role's level, a pickup of an item no longer on the
// ground, a name that is taken or empty, a tap on a dialogue that closed, a
// gift taken twice, an achievement not reached, a team request without a
// team, a command without the right, each shows its own tip, never the system failure's numbered tip, and
// a feature waiting on the refused message hears it refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Achievements.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DownloadGift.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"

namespace {

class RefusalRoadTest : public apptest::ClientBootFixture {
 protected:
  RefusalRoadTest() : ClientBootFixture("refusalacc", {0, "拒绝", 11, 30, 1}) {
    shop.install(server);
  }

  std::string newestTip() {
    const auto tips = game::TipController::instance().floatingTips();
    return tips.empty() ? "" : tips.back();
  }
  bool codeShown() {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t.find("系统错误") != std::string::npos) return true;
    return false;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Achievements achievements{server, shop};
  gameserver::DownloadGift downloadGift{server, bag, shop};
  std::shared_ptr<gameserver::Gm> gm = gameserver::Gm::install(server);
};

TEST_F(RefusalRoadTest, OrdinaryRefusalsShowTheirTextsAndNeverACode) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  std::vector<int64_t> refused;
  core::EventBus::instance().addEventListener(core::Event::SystemFailed, core::HandlerKey::token(this),
                                              [&](const core::Value& e) { refused.push_back(e.get("msg_id").asInt()); });
  using core::Value;
  struct Case {
    const char* what;
    const char* message;
    std::vector<Value> args;
    const char* text;
    bool twice = false;  // the first send is granted, the second refused
  } cases[] = {
      {"a map above the level", "teleport_event", {Value(41LL)}, "等级不足"},  // the map asks level 80
      {"an item gone from the ground", "pick_item", {Value(987654321LL)}, "物品已消失"},
      {"a role's name taken", "create_role", {Value("拒绝"), Value(11LL), Value("")}, "名字已存在"},
      {"an empty name", "create_role", {Value(""), Value(11LL), Value("")}, "名字不合法"},
      {"an over-long name", "create_role", {Value("一二三四五六七八"), Value(11LL), Value("")}, "名字太长"},
      {"a name with markup", "create_role", {Value("<b>王"), Value(11LL), Value("")}, "包含特殊字符"},
      {"a dialogue line with no dialogue open", "task_event", {Value(1LL)}, "任务不存在"},
      {"the download gift taken again", "take_download_gift", {}, "奖励已领取", true},
      {"an achievement not reached", "take_achieve_award", {Value::array({Value(1001LL)})}, "成就尚未达成"},
      {"leaving a team without one", "team_leave", {}, "你还没有加入队伍"},
      {"a command without the right", "talk", {Value(static_cast<long long>(gameserver::Gm::kChannel)), Value(""), Value("@level 80"), Value(0LL)},
       "你没有权限进行此操作"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = refused.size();
    if (c.twice) core::Network::instance().sendMsg(c.message, c.args);
    core::Network::instance().sendMsg(c.message, c.args);
    // The refusal is announced once, and its text is the newest tip.
    EXPECT_TRUE(until([&] { return refused.size() > before && newestTip() == c.text; }, 3))
        << "the refusal's text never showed; newest tip: " << newestTip();
    EXPECT_FALSE(codeShown()) << "an ordinary refusal showed as a code";
    ASSERT_EQ(refused.size(), before + 1);
    EXPECT_EQ(refused.back(), *core::ScriptInit::instance().packetId(c.message)) << "another message was announced";
  }
  core::EventBus::instance().removeEventListener(core::Event::SystemFailed, core::HandlerKey::token(this));
}

}  // namespace

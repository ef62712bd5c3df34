// Ordinary refusals of the stand-in reach the player as their texts: a
// teleport above the role's level and a pickup of an item no longer on the
// ground each show their own tip, never the system failure's numbered tip,
// and a feature waiting on the refused message hears it refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "qvgame/tip/TipController.h"

namespace {

class RefusalRoadTest : public apptest::ClientBootFixture {
 protected:
  RefusalRoadTest() : ClientBootFixture("refusalacc", {0, "拒绝", 11, 30, 1}) {}

  bool tipShown(const std::string& text) {
    const auto tips = game::TipController::instance().floatingTips();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  bool codeShown() {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t.find("系统错误") != std::string::npos) return true;
    return false;
  }
};

TEST_F(RefusalRoadTest, OrdinaryRefusalsShowTheirTextsAndNeverACode) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  std::vector<int64_t> refused;
  core::EventBus::instance().addEventListener(core::Event::SystemFailed, core::HandlerKey::token(this),
                                              [&](const core::Value& e) { refused.push_back(e.get("msg_id").asInt()); });
  struct Case {
    const char* message;
    std::vector<core::Value> args;
    const char* text;
  } cases[] = {
      {"teleport_event", {core::Value(41LL)}, "等级不足"},  // the map asks level 80
      {"pick_item", {core::Value(987654321LL)}, "物品已消失"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    core::Network::instance().sendMsg(c.message, c.args);
    EXPECT_TRUE(until([&] { return tipShown(c.text); }, 3)) << "the refusal's text never showed";
    EXPECT_FALSE(codeShown()) << "an ordinary refusal showed as a code";
    EXPECT_NE(std::find(refused.begin(), refused.end(), *core::ScriptInit::instance().packetId(c.message)),
              refused.end())
        << "the refused message was not announced";
  }
  core::EventBus::instance().removeEventListener(core::Event::SystemFailed, core::HandlerKey::token(this));
}

}  // namespace

// Every refusal of the stand-in has its text among the system messages, an
// ordinary tip (not the bottom-left line, not the marquee) without
// placeholders, so a refused request always reads as words.
#include "tools/gameserver/Refusal.h"

#include <gtest/gtest.h>

#include <set>

#include "core/managers/ConfigManager.h"

namespace {

TEST(RefusalTextsTest, EveryRefusalHasAPlainTipText) {
  const auto previous = ConfigManager::tableRoot();
  ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
  ConfigManager::dropModule("config/SystemMsgData");
  std::set<int64_t> seen;
  for (gameserver::Refusal r : gameserver::kAllRefusals) {
    SCOPED_TRACE(gameserver::errorNo(r));
    EXPECT_TRUE(seen.insert(gameserver::errorNo(r)).second) << "listed twice";
    const core::Value row = ConfigManager::getConfig("SystemMsgData", core::Value(gameserver::refusalText(r)));
    ASSERT_TRUE(row.isTable()) << "no text";
    const std::string msg = row.get("msg").asString();
    EXPECT_FALSE(msg.empty());
    EXPECT_EQ(msg.find('{'), std::string::npos) << msg;
    EXPECT_NE(row.get("type").asInt(), 1007);
    EXPECT_NE(row.get("type").asInt(), 1011);
  }
  ConfigManager::dropModule("config/SystemMsgData");
  ConfigManager::setTableRoot(previous);
}

}  // namespace

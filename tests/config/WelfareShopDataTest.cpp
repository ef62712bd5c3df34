/*
 * Checks the welfare, channel, settings and growth getters against tables written by each test.
 * Open day and level come from two members of the fixture, which the installed sources read at
 * every call, so a test changes the member and asks again. The channel comes from the SDK user
 * info, which outlives a test and is put back at the end. Many cases pin down which kind of
 * nothing a getter gives: nil, an empty list or the whole table.
 */
#include "config/WelfareShopData.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/GameFacts.h"
#include "config/MessageGrowthData.h"
#include "core/managers/TableFixture.h"
#include "core/sdk/SdkInfo.h"

using core::Value;

namespace {

class WelfareShopDataTest : public TableFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the sources are installed after it. They capture this,
    // so they give whatever open and level hold at the time of the call.
    TableFixture::SetUp();
    ConfigManager::ServerAge days;
    days.openDay = [this] { return open; };
    ConfigManager::setServerAge(std::move(days));
    ConfigManager::PlayerFacts player;
    player.combinedLevel = [this] { return level; };
    ConfigManager::setPlayerFacts(std::move(player));
  }
  int64_t open = 1, level = 1;
};

// A field that a row lacks reads as 0 here, and the find-back cases use this to spot the row
// without a type.
std::vector<int64_t> field(const Value& list, const char* name) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).get(name).asInt());
  return out;
}

}  // namespace

TEST_F(WelfareShopDataTest, FirstRechargeAndOnlineRowsByPosition) {
  // Builds rows 1 to 9 without row 4, to see whether the gap is closed or ends the list.
  std::string rows = "-- keys: id id\n{\n";
  for (int i = 1; i <= 9; ++i)
    if (i != 4) rows += "  [" + std::to_string(i) + "] = { id = " + std::to_string(i) + " },\n";
  writeTable("FirstChargeData", rows + "}");
  EXPECT_EQ(field(ConfigManager::getFirstChargeData(0), "id"), (std::vector<int64_t>{1, 2, 3, 5, 6}));  // row 4 missing
  // Argument 0 gives the list made from rows 1 to 6. Any other argument is counted on from there:
  // 2 reads row 6 + 2 = 8, and 5 would be row 11, which does not exist.
  EXPECT_EQ(ConfigManager::getFirstChargeData(2).get("id").asInt(), 8);
  EXPECT_TRUE(ConfigManager::getFirstChargeData(5).isNil());
  EXPECT_NE(ConfigManager::getFirstChargeData(0), ConfigManager::getFirstChargeData(0));  // a new list each time

  // Rows stand at the position of their own id, whatever the table's keys.
  writeTable("OnlineTimeData", "-- keys: id\n{ [10] = { id = 2, time = 900 }, [20] = { id = 1, time = 300 }, [30] = { time = 5 } }");
  Value online = ConfigManager::getOnlineData();
  // The row without an id has no position to stand at and is left out, so three rows make a list
  // of two.
  EXPECT_EQ(online.size(), 2u);
  EXPECT_EQ(online.get(1).get("time").asInt(), 300);
  EXPECT_EQ(online.get(2), ConfigManager::getConfig("OnlineTimeData", 10));
}

TEST_F(WelfareShopDataTest, FindBackListFollowsLevelAndOpenDay) {
  // Keys are out of order on purpose, as the result must be sorted by type. Row 5 has no type, so
  // the sort has to cope with a missing value.
  writeTable("FindResourceData", R"(-- keys: id type
{
  [3] = { type = 3, req_level = 1, req_start_days = 1 },
  [1] = { type = 1, req_level = 60, req_start_days = 1 },
  [2] = { type = 2, req_level = 1, req_start_days = 3 },
  [4] = { type = 4, req_level = 1000, req_start_days = 1 },
  [5] = { req_level = 1, req_start_days = 1 },
})");
  struct Case {
    int64_t open, level;
    std::vector<int64_t> types;  // 0 for the row without a type, which goes last
  } cases[] = {{1, 1, {3, 0}}, {1, 60, {1, 3, 0}}, {3, 60, {1, 2, 3, 0}}, {3, 1001, {1, 2, 3, 4, 0}}};
  // Both requirements must be met, and meeting one exactly is enough. Level 60 brings in type 1,
  // day 3 brings in type 2, and type 4 needs level 1000, so it shows up only in the last case.
  for (const auto& c : cases) {
    open = c.open;
    level = c.level;
    EXPECT_EQ(field(ConfigManager::getFindResourceData(), "type"), c.types) << c.open << "/" << c.level;
  }
  // Given a key, the getter returns the table's own row instead of a filtered list.
  EXPECT_EQ(ConfigManager::getFindResourceData(2), ConfigManager::getConfig("FindResourceData", 2));
}

TEST_F(WelfareShopDataTest, ChannelRowsReadThePlayersChannelUnlessOneIsGiven) {
  const char* byChannel = "-- keys: id channel\n{ [0] = { channel = 0, v = 10 }, [1001] = { channel = 1001, v = 11 } }";
  writeTable("WechatAccessData", byChannel);
  writeTable("SvipData", byChannel);
  writeTable("SuperStarData", byChannel);
  // The user info is shared by the whole process, so the old channel is kept and set again on the
  // last line. The checks in between are EXPECTs, which do not leave the test early, so that line
  // is reached even when one fails.
  const Value saved = core::sdk::SdkInfo::getUserSdkInfo().get("channel");
  core::sdk::SdkInfo::setUserSdkInfo(Value::table({{"channel", ""}}));
  // No channel known: nothing, not the whole table.
  EXPECT_TRUE(ConfigManager::getWechatAward().isNil());
  // Channel 0 is a real channel and must not be taken for a missing argument.
  EXPECT_EQ(ConfigManager::getWechatAward(0).get("v").asInt(), 10);
  // The channel arrives as text while the table keys are numbers, so "1001" has to be converted
  // before the lookup.
  core::sdk::SdkInfo::setUserSdkInfo(Value::table({{"channel", "1001"}}));
  EXPECT_EQ(ConfigManager::getWechatAward().get("v").asInt(), 11);
  EXPECT_EQ(ConfigManager::getWechatAward(0).get("v").asInt(), 10);  // the given channel wins
  // The argument does not choose the row: there is no row 7, and the player's channel 1001 gives
  // 11.
  EXPECT_EQ(ConfigManager::geVipServiceData(7).get("v").asInt(), 11);
  EXPECT_EQ(ConfigManager::geSuperStarData().get("v").asInt(), 11);
  // Text that is not a number finds no row, and a channel given as a number works as well as text
  // does.
  core::sdk::SdkInfo::setUserSdkInfo(Value::table({{"channel", "10x"}}));
  EXPECT_TRUE(ConfigManager::geSuperStarData().isNil());
  core::sdk::SdkInfo::setUserSdkInfo(Value::table({{"channel", 0}}));
  EXPECT_EQ(ConfigManager::geSuperStarData().get("v").asInt(), 10);
  core::sdk::SdkInfo::setUserSdkInfo(Value::table({{"channel", saved}}));
}

TEST_F(WelfareShopDataTest, SettingsAndGrowthLookups) {
  writeTable("MiscConfig", "-- keys: id\n{ [1] = { open_day = 15, enabled = false, name = \"3v3\" }, [3] = { [5022005] = 104 } }");
  writeTable("system_param", "-- keys: record\n{ bag_max_grid = { parameter = 200 }, empty = { } }");
  writeTable("LevelExpData", "-- keys: id level\n{ [1] = { level = 1, exp = 100 }, [2] = { level = 2, exp = 460 } }");
  writeTable("QualificationsnumData",
             "-- keys: id id\n{ [1] = { id = 1, level = 1 }, [2] = { id = 2, level = 3 }, [3] = { id = 3, level = 1 },"
             " [4] = { id = 4, level = 13 } }");
  EXPECT_EQ(ConfigManager::getMisc(1, "open_day").asInt(), 15);
  EXPECT_TRUE(ConfigManager::getMisc(1, "enabled").isNil());  // false reads as nothing
  EXPECT_TRUE(ConfigManager::getMisc(1, "missing").isNil());
  EXPECT_TRUE(ConfigManager::getMisc(9, "open_day").isNil());  // no record, no failure
  EXPECT_TRUE(ConfigManager::getMisc(Value(), "open_day").isNil());
  EXPECT_EQ(ConfigManager::getMiscData(3).get(5022005).asInt(), 104);
  // The setting is unwrapped from its parameter field. An entry without that field and an entry
  // that does not exist both give nil.
  EXPECT_EQ(ConfigManager::getSystemParam("bag_max_grid").asInt(), 200);
  EXPECT_TRUE(ConfigManager::getSystemParam("empty").isNil());
  EXPECT_TRUE(ConfigManager::getSystemParam("absent").isNil());
  // The second argument changes nothing: both calls give the same row.
  EXPECT_EQ(ConfigManager::getLevelExp(2, 99), ConfigManager::getLevelExp(2));
  EXPECT_EQ(ConfigManager::getLevelExp(2).get("exp").asInt(), 460);
  EXPECT_EQ(ConfigManager::getLevelExp().asTable()->countFields(), 2u);

  auto byLevel = ConfigManager::getQualificationsnumData();
  // The lists are indexed by level minus 1, so levels 1 to 12 have a place and row 4, at level 13,
  // is left out. The size is asserted first because the lines below index into the vector.
  ASSERT_EQ(byLevel.size(), 12u);
  EXPECT_EQ(field(byLevel[0], "id"), (std::vector<int64_t>{1, 3}));
  EXPECT_EQ(byLevel[1].size(), 0u);  // a level without rows still has its list
  EXPECT_EQ(field(byLevel[2], "id"), (std::vector<int64_t>{2}));
  for (const Value& list : byLevel) EXPECT_TRUE(list.isTable());
}

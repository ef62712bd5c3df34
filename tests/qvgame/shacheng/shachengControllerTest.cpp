// The castle siege's rules: the worship windows with both ends included, one
// act per window, a stamp of another day in no window; the shares of the
// worship page; log lines with names as text and only item awards touchable;
// the royal castle's keys and the member stores emptied when the royal
// guild changes.
#include "qvgame/shacheng/shachengController.h"

#include <gtest/gtest.h>

#include "core/base/Runtime.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Time.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/shacheng/view/shachengViews.h"

namespace {

using core::Value;
using game::shachengController;

// Builds a message the way the parsers take it: the row comes from the server2client table by
// name, and the values stand in the order of that message's fields. The name has to be one the
// table knows, since the id found for it is dereferenced without a test.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  return m;
}
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}

// The rules called here are static and read the shared GameData, MainPlayData and SystemData, so
// the helpers set up a case by feeding those singletons and not by touching a controller.
class ShachengRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    // Stamps are absolute seconds, so each case adds its time of day to the midnight of the day
    // the test runs on; 13:00 is midnight + 46800.
    midnight = static_cast<double>(core::Time::getZoreTime(static_cast<double>(std::time(nullptr))));
  }
  // The server's clock at a time of day (seconds after midnight).
  void at(double secondsOfDay) { game::GameData::instance().heart_beat(static_cast<int64_t>((midnight + secondsOfDay) * 1000)); }
  // The player's last act at a time of day (seconds after midnight), today's record.
  void actedAt(double stamp) {
    // The two lists pair up by position: key 0 holds the day, key 1 the stamp of the act, key 2 a
    // 1. The day is read from GameData, so at() has to run first or the record belongs to whatever
    // day the clock held before.
    game::MainPlayData::instance().parseModuleInfo(
        message("module_info", {Value(int64_t{7}), Value(int64_t{GameConsts::MODULE_TYPE::MODULE_TYPE_WORSHIP}),
                                ints({0, 1, 2}),
                                ints({game::GameData::instance().getCurrentDay(), static_cast<int64_t>(stamp), 1}),
                                Value::array(), Value::array()}));
  }
  // Keys 1, 2 and 3 pair with the guild, the lord and 55. The last two lists pair the guild's id
  // with its name, which is what a lookup by id reads.
  void kingWorld(int64_t guild, int64_t lord) {
    game::SystemData::instance().parseSystemInfo(message(
        "systemdata_info", {Value(int64_t{GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_KING_WORLD}), ints({1, 2, 3}),
                            ints({guild, lord, 55}), ints({guild}), [] {
                              Value a = Value::array();
                              a.push(Value("青龙会"));
                              return a;
                            }()}));
  }
  double midnight = 0;
};

TEST_F(ShachengRulesTest, WorshipWindowsIncludeBothEnds) {
  struct Case {
    double at;
    int window;
  };
  // One second on either side of a window already gives 0: 11:59:59 and 14:00:01 around the first,
  // 20:00:01 after the second.
  const Case cases[] = {{11 * 3600 + 59 * 60 + 59, 0}, {12 * 3600, 1}, {14 * 3600, 1}, {14 * 3600 + 1, 0},
                        {18 * 3600, 2},                {20 * 3600, 2}, {20 * 3600 + 1, 0}};
  // The clock only fixes the day. It stays at 13:00 for the whole table, yet a stamp of 18:00
  // gives 2: the stamp decides the window, not the present hour.
  at(13 * 3600);
  for (const Case& c : cases)
    EXPECT_EQ(shachengController::judgeMoBaiState(midnight + c.at), c.window) << c.at;
  EXPECT_EQ(shachengController::judgeMoBaiState(0), 0) << "no act yet";
  // By its time of day this stamp would fall in window 1; only its date keeps it out.
  EXPECT_EQ(shachengController::judgeMoBaiState(midnight - 86400 + 13 * 3600), 0) << "yesterday's window 1";
}

TEST_F(ShachengRulesTest, OneActPerWindow) {
  at(13 * 3600);
  EXPECT_TRUE(shachengController::isCanMoBai());
  // 12:30 lies in window 1, as does the clock's 13:00, so the act counts for the present window.
  // At 18:00 the window is 2 and the same record no longer blocks.
  actedAt(midnight + 12.5 * 3600);
  EXPECT_TRUE(shachengController::isHasMoBai());
  EXPECT_FALSE(shachengController::isCanMoBai()) << "acted at 12:30: not again before 18:00";
  at(18 * 3600);
  EXPECT_TRUE(shachengController::isCanMoBai()) << "the evening window is free";
  at(16 * 3600);
  EXPECT_FALSE(shachengController::isCanMoBai()) << "outside the windows";
  EXPECT_FALSE(shachengController::checkMoBaiRed());
}

TEST_F(ShachengRulesTest, SharesAndPercentages) {
  struct Case {
    int64_t worships, despisals;
    const char* despise;
    const char* worship;
  };
  // The despisals' share is rounded up to a tenth and worship gets the rest, so both always add up
  // to 100: 1 of 3 is 33.33, shown as 33.4 against 66.6. Whole numbers show no decimals.
  const Case cases[] = {{1, 2, "66.7%", "33.3%"}, {2, 1, "33.4%", "66.6%"}, {3, 3, "50%", "50%"}, {0, 3, "100%", "0%"}};
  for (const Case& c : cases) {
    // The counts go in as worships, despisals, but the pair comes back the other way round,
    // despisals first.
    const auto [p, q] = shachengController::shares(c.worships, c.despisals);
    EXPECT_EQ(game::shachengMoBai::percent(p), c.despise) << c.worships << "/" << c.despisals;
    EXPECT_EQ(game::shachengMoBai::percent(q), c.worship) << c.worships << "/" << c.despisals;
  }
}

TEST_F(ShachengRulesTest, LogLinesShowNamesAsTextAndTouchOnlyItems) {
  // The data list is act (1 worship, 2 despisal), the lucky flag, the award's kind (2 coins, 1
  // item) and its value, an amount or an item id. The name carries font markup to show that it
  // cannot style the line.
  auto record = [](int64_t act, int64_t lucky, int64_t kind, int64_t value) {
    return Value::table({{"type", Value(int64_t{9})},
                         {"user_name", Value("<font color='#ff0000'>x</font>")},
                         {"data", ints({act, lucky, kind, value})}});
  };
  const auto [coins, lucky1] = shachengController::converRecord(record(1, 0, 2, 20000));
  EXPECT_FALSE(lucky1);
  EXPECT_EQ(coins.find("<font color='#ff0000'>"), std::string::npos) << coins;
  EXPECT_NE(coins.find("膜拜城主时获得了"), std::string::npos);
  EXPECT_NE(coins.find("20000金币"), std::string::npos);
  EXPECT_EQ(coins.find("touch"), std::string::npos) << "an amount is not an item";
  const auto [item, lucky2] = shachengController::converRecord(record(2, 1, 1, 4190004));
  EXPECT_TRUE(lucky2);
  EXPECT_NE(item.find("鄙视城主时，获得幸运女神降临，额外获得了"), std::string::npos);
  EXPECT_NE(item.find("touch = 'true' value =4190004"), std::string::npos) << item;
  // A nil record gives an empty line and does not throw.
  EXPECT_EQ(shachengController::converRecord(Value()).first, "");
}

TEST_F(ShachengRulesTest, TheCastleRecordKeepsTheGuildUnderKeyOneAndTheLordUnderKeyTwo) {
  kingWorld(3, 1234);
  EXPECT_EQ(shachengController::getSystemData(game::shachengConst::Modul_Key_GuildId).first, 3);
  EXPECT_EQ(shachengController::getSystemData(game::shachengConst::Modul_Key_HuiZhang).first, 1234);
  EXPECT_EQ(shachengController::getSystemData(std::nullopt, 3).second, "青龙会");
  game::MainPlayData::instance().playerId = 1234;
  // The player counts as the lord because his id equals the one stored under key two.
  EXPECT_TRUE(shachengController::isHzHuiZhang());
  // The members' stores belong to one royal guild.
  game::InspectCharacter lord;
  lord.role_id = 1234;
  lord.name = "城主";
  shachengController::setHzMemberInfo(102, lord);
  game::InspectCharacter other;
  other.role_id = 99;
  shachengController::setHzMemberInfo(103, other);
  EXPECT_NE(shachengController::getHzMemberInfo(102), nullptr);
  // The royal guild goes from 3 to 4. The check on 103 follows a write to 102, so it holds whether
  // the stores are emptied at the change or at the next write.
  kingWorld(4, 99);
  shachengController::setHzMemberInfo(102, other);
  EXPECT_EQ(shachengController::getHzMemberInfo(103), nullptr) << "the old royal guild's members are gone";
  EXPECT_EQ(shachengController::getMemberModelId(3), (std::array<int64_t, 3>{1402042, 2010101, 30001}))
      << "a vacant place shows the default figure";
}

}  // namespace

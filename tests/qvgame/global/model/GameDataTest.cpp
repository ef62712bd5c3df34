/*
 * Drives the GameData singleton with hand-fed heartbeats and a manual clock, then checks what it
 * derives from them: open and merge days, cross-server flags, clock readings and the merge count.
 * Each test starts from a rebuilt runtime, because the model, the event bus and SystemData are
 * reached as shared instances. Time enters through heart_beat in milliseconds, while dates are
 * yyyymmdd integers. Order matters for the day change: it is announced only once the open day has
 * been read.
 */
#include "qvgame/global/model/GameData.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "platform/base/Clock.h"

using core::Value;
using game::GameData;

namespace {

class GameDataTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::ManualClocks> clocks = std::make_shared<platform::ManualClocks>();
  void SetUp() override {
    // The clock goes in before the rebuild, so whatever the rebuild creates already finds it;
    // TearDown runs the other way round.
    platform::setClocks(clocks);  // device zone UTC+8
    core::Runtime::rebuild();
  }
  void TearDown() override {
    core::Runtime::rebuild();
    platform::setClocks(nullptr);
  }
  // Local midnight (UTC+8) of 2018-01-01.
  static constexpr int64_t kMidnight = 1514736000;
};

}  // namespace

// The day is the elapsed seconds divided by 86400, rounded up: 86400 gives 1, 86401 gives 2, and
// 10 * 86400 + 5 gives 11.
TEST_F(GameDataTest, OpenDayCountsFromOneSecondAfterMidnight) {
  struct Case {
    int64_t seconds;  // after local midnight of the open date
    int64_t day;
  } cases[] = {{0, 0}, {1, 1}, {86400, 1}, {86401, 2}, {10 * 86400 + 5, 11}};
  for (const auto& c : cases) {
    // A fresh model for each case keeps the day read in one case from carrying over; the reference
    // is fetched only after the rebuild.
    core::Runtime::rebuild();
    auto& gd = GameData::instance();
    gd.openTime = 20180101;
    gd.heart_beat((kMidnight + c.seconds) * 1000);
    EXPECT_EQ(gd.getServerStartDay(), c.day) << c.seconds;
  }
}

TEST_F(GameDataTest, DayChangeIsAnnouncedOnceAfterTheOpenDayWasRead) {
  auto& gd = GameData::instance();
  gd.openTime = 20180101;
  gd.mergeTime = 20180101;
  int before = 0, after = 0;
  int64_t seenDay = 0, seenMerge = 0, seenToday = 0;
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::OtherDayChangeBefore, core::HandlerKey::token(&before), [&] { ++before; });
  bus.addEventListener(core::Event::IsOtherDayChange, core::HandlerKey::token(&after), [&](const Value& v) {
    ++after;
    EXPECT_EQ(v, Value(true));
    seenDay = gd.getServerStartDay();
    seenMerge = gd.getServerMergetDay();
    seenToday = gd.getCurrentDay();
  });
  gd.heart_beat((kMidnight + 100) * 1000);  // open day not read yet: nothing announced
  EXPECT_EQ(after, 0);
  EXPECT_EQ(gd.getServerStartDay(), 1);
  // Planted so that the listener can tell a step from a recount: 5 becomes 6 at the day change,
  // whereas counting from mergeTime as for the open day would give 2.
  gd.mergeDay = 5;
  gd.heart_beat((kMidnight + 86400) * 1000);  // exactly midnight: still day 1
  EXPECT_EQ(after, 0);
  gd.heart_beat((kMidnight + 86401) * 1000);
  // A second beat within day 2 must leave both counters at 1.
  gd.heart_beat((kMidnight + 86500) * 1000);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(seenDay, 2);
  EXPECT_EQ(seenMerge, 6);
  EXPECT_EQ(seenToday, 20180102);
}

TEST_F(GameDataTest, CrossServerThresholdsAndStartDate) {
  auto& gd = GameData::instance();
  struct Case {
    int64_t id;
    bool kuafu, clean;
  } cases[] = {{10000, false, false}, {10001, true, false}, {15001, true, true}};
  for (const auto& c : cases) {
    gd.netServerId = c.id;
    EXPECT_EQ(gd.isKuaFu(), c.kuafu) << c.id;
    EXPECT_EQ(gd.isCleanScene(), c.clean) << c.id;
  }
  // Key 1 switches the date under key 0: with 0 there getCrossTime answers 0, with 1 it answers
  // the date.
  gd.setKuaFuTime(Value::table({{0, Value(20191123)}, {1, Value(0)}}));
  EXPECT_EQ(gd.getCrossTime(), 0);
  gd.setKuaFuTime(Value::table({{0, Value(20191123)}, {1, Value(1)}}));
  EXPECT_EQ(gd.getCrossTime(), 20191123);
  gd.swithInfo = Value::table({{"host", Value("h")}});
  // netServerId is still 15001 from the last case, so the final check shows that clearing also
  // ends the cross-server state.
  gd.clearSwithInfo();
  EXPECT_TRUE(gd.swithInfo.isNil());
  EXPECT_FALSE(gd.isKuaFu());
}

TEST_F(GameDataTest, ClocksFollowTheirOwnSources) {
  auto& gd = GameData::instance();
  // Before any time message the server time is the device's own clock.
  EXPECT_DOUBLE_EQ(gd.getCurServerTime(), clocks->wallSeconds());
  // 2,000,000.5 seconds; the 3 seconds added next show in getCurServerTime and getLostServerTime,
  // while getServerMillisecond keeps the last beat's value.
  gd.heart_beat(2'000'000'500);
  clocks->advance(3);  // the frame clock does not move: no frames ran
  EXPECT_DOUBLE_EQ(gd.getCurServerTime(), 2'000'003.5);
  EXPECT_EQ(gd.getServerMillisecond(), 2'000'000'500);
  EXPECT_DOUBLE_EQ(gd.getLostServerTime(), 3);
  // February 30 is no calendar date, so it gives 0 just as an empty date does.
  EXPECT_EQ(GameData::stampOf(20180230), 0);
  EXPECT_EQ(GameData::stampOf(0), 0);
  EXPECT_EQ(GameData::stampOf(20180101), kMidnight);
}

TEST_F(GameDataTest, CrossServerMergeCountNeedsTheFeatureAndReadsTheSidesKey) {
  auto& t = core::ScriptInit::instance().server2client();
  auto record = [&](std::vector<std::pair<int64_t, int64_t>> ints) {
    core::NetMessage m;
    m.row = t.row(*t.idOf("systemdata_info"));
    m.id = m.row->id;
    Value keys = Value::array(), vals = Value::array();
    for (auto [k, v] : ints) {
      keys.push(Value(static_cast<long long>(k)));
      vals.push(Value(static_cast<long long>(v)));
    }
    m.values = {Value(static_cast<long long>(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT)), keys, vals,
                Value::array(), Value::array()};
    game::SystemData::instance().parseSystemInfo(m);
  };
  auto& gd = GameData::instance();
  bool open = false;
  EXPECT_EQ(gd.getKuaFuMergetCnt(), 0);  // nothing tells the feature is open
  // The hook holds the local flag by reference, so setting it later opens the feature without
  // installing a new hook.
  gd.isOpenSys = [&](int64_t sys) { return open && sys == 8300; };
  EXPECT_EQ(gd.getKuaFuMergetCnt(), 0);
  open = true;
  EXPECT_EQ(gd.getKuaFuMergetCnt(), 1);  // no record yet
  record({{1, 3}, {2, 1}});
  EXPECT_EQ(gd.getKuaFuMergetCnt(), 1);  // at home: key 2
  gd.netServerId = 10001;
  EXPECT_EQ(gd.getKuaFuMergetCnt(), 3);  // on a cross server: key 1
}

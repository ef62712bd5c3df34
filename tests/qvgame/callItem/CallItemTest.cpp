// Team and guild summons from the server: the records kept by id, the shown
// one per kind, the latest time-out that keeps the countdown running, the
// refusals sent when a kind is cleared (leaving the team, the time running
// out), and the map's entry conditions the window shows.
#include <gtest/gtest.h>

#include <cmath>

#include "../../core/net/ConnectionFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/callItem/callItemController.h"
#include "qvgame/callItem/model/callItemModel.h"
#include "qvgame/callItem/view/callMemberView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"

namespace {

using core::Value;

Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}

class CallItemTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    ctrl = core::create<game::callItemController>(game::ModuleId::callItem);
    ctrl->init();
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    at(kNow);
  }
  void TearDown() override {
    ctrl->dtor();
    ctrl->withdraw();
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  // The client's server clock reads `t` seconds.
  static void at(int64_t t) {
    auto& gd = game::GameData::instance();
    gd.serverTime = static_cast<double>(t);
    gd.curHeartTime = static_cast<int64_t>(std::floor(platform::clocks().wallSeconds()));
  }
  std::vector<int64_t> refused() {
    std::vector<int64_t> ids;
    for (const auto& r : home.received("refuse_call"))
      for (size_t i = 1; i <= r.args[0].size(); ++i) ids.push_back(r.args[0].get(static_cast<int64_t>(i)).asInt());
    return ids;
  }

  static constexpr int64_t kNow = 1'800'000'000;
  std::shared_ptr<game::callItemController> ctrl;
};

TEST_F(CallItemTest, SummonsAreKeptByIdAndClearedByKindWithARefusal) {
  home.push("callmember_info", {ints({11, 12, 21}), Value::array({Value("甲"), Value("乙")}), ints({410, 410, 621}),
                                ints({kNow + 100, kNow + 3700, kNow + 50}), ints({1, 1, 2})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCallInfo().size() == 3; }));
  EXPECT_EQ(ctrl->getCallInfo().at(21).name, "") << "a missing name reads as empty";
  EXPECT_EQ(ctrl->maxTimeOut(), kNow + 3700);
  EXPECT_TRUE(ctrl->ticking());
  EXPECT_EQ(ctrl->getShowInfoByViewId(game::callItemController::kTeamView).id, 11) << "the first of the kind";
  EXPECT_EQ(ctrl->getShowInfoByViewId(game::callItemController::kGuildView).id, 21);
  EXPECT_EQ(ctrl->getShowInfoByViewId(99).type, 1) << "any other view id reads as the team kind";

  // The guild summons' own time-out passes with no window open: it stays.
  at(kNow + 60);
  ctrl->caculateTime();
  EXPECT_EQ(ctrl->getCallInfo().count(21), 1u);

  // Leaving the team refuses the first team summons only.
  core::EventBus::instance().dispatchEvent(core::Event::UpdateTeam_MemberLeave,
                                           Value(game::MainPlayData::instance().getPlayerId()));
  settle();
  EXPECT_EQ(refused(), (std::vector<int64_t>{11}));
  EXPECT_EQ(ctrl->getCallInfo().count(11), 0u);
  EXPECT_EQ(ctrl->getReordIdByType(1), 12);
  core::EventBus::instance().dispatchEvent(core::Event::UpdateTeam_MemberLeave, Value(int64_t{424242}));
  settle();
  EXPECT_EQ(refused().size(), 1u) << "another member's leave clears nothing";

  // The latest time-out passes: both kinds cleared, the tick stops.
  at(kNow + 3700);
  ctrl->caculateTime();
  settle();
  EXPECT_EQ(refused(), (std::vector<int64_t>{11, 12, 21}));
  EXPECT_TRUE(ctrl->getCallInfo().empty());
  EXPECT_FALSE(ctrl->ticking());

  // The server takes one back itself.
  home.push("callmember_info", {ints({31}), Value::array({Value("丙")}), ints({410}), ints({kNow + 4000}), ints({2})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCallInfo().size() == 1; }));
  home.push("delcall_record", {Value(int64_t{31})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCallInfo().empty(); }));
  EXPECT_EQ(refused().size(), 3u) << "a summons the server took back is not refused";
}

// A flood of summons keeps no more than the store's bound; one already
// kept is still refreshed by a later list.
TEST_F(CallItemTest, TheSummonsStoreHasABound) {
  const size_t bound = game::callItemModel::kMaxRecords;
  Value ids = Value::array(), maps = Value::array(), times = Value::array(), types = Value::array();
  for (size_t i = 0; i < bound + 10; ++i) {
    ids.push(Value(static_cast<int64_t>(100 + i)));
    maps.push(Value(int64_t{410}));
    times.push(Value(kNow + 100));
    types.push(Value(int64_t{1}));
  }
  home.push("callmember_info", {ids, Value::array(), maps, times, types});
  ASSERT_TRUE(pumpUntil([&] { return !ctrl->getCallInfo().empty(); }));
  EXPECT_EQ(ctrl->getCallInfo().size(), bound);
  home.push("callmember_info", {ints({100}), Value::array({Value("甲")}), ints({410}), ints({kNow + 200}), ints({1})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCallInfo().at(100).name == "甲"; }));
  EXPECT_EQ(ctrl->getCallInfo().size(), bound);
}

// The entry conditions of a caller's map, from its boss-map row: the last
// failing check gives the refusal; a map without a row has none.
TEST_F(CallItemTest, TheEntryCheckNamesTheLastFailingCondition) {
  auto& me = game::MainPlayData::instance();
  me.setAttr("metemLevel", Value(int64_t{0}));
  struct Case {
    int64_t mapId, level;
    const char* refusal;
    const char* line;
  } cases[] = {
      {410, 50, "等级不足，无法进入地图", "等级：<font color='#ff0000'>60</font><br/>"},
      {410, 60, "", "等级：<font color='#00ff00'>60</font><br/>"},
      {621, 50, "杀神等级不符合，无法进入地图", "诅咒值：<font color='#00ff00'>小于100</font><br/>"},
      {424242, 50, "", ""},
  };
  for (const Case& c : cases) {
    me.setAttr("level", Value(c.level));
    const auto cond = game::callMemberView::getReqCondition(c.mapId);
    EXPECT_EQ(cond.refusal, c.refusal) << c.mapId << " at " << c.level;
    EXPECT_NE(cond.text.find(c.line), std::string::npos) << cond.text;
  }
}

}  // namespace

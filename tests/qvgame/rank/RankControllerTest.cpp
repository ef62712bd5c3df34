// The leaderboard service fed the server's pages and own rows: normal
// rankings by place, activity rankings re-sorted by value, the event each
// arrival fires, the official top three, and the value column's formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "qvgame/rank/view/rankView.h"
#include "qvgame/ride/constData/rideConst.h"

namespace {

using core::Value;
namespace E = core::Event;
namespace RT = game::RankConst::RANK_TYPE;
// The main player's id. SetUp stores it in MainPlayData before the controller is created, so a row
// with id 7 counts as the player's own and a row with another id as someone else's.
constexpr int64_t kSelf = 7;

// Builds a server message by hand: the row is looked up by name in the server2client table, and
// the values are matched to its fields by position. The name must be one that table knows, since
// the lookup's result is dereferenced at once.
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  auto& t = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.row = t.row(*t.idOf(name));
  m.id = m.row->id;
  m.values = std::move(values);
  return m;
}
// A page travels as parallel columns, one array for each field, in which index i describes the
// same player throughout. This builds a column of numbers.
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t x : v) a.push(Value(x));
  return a;
}
// A column of n distinct texts: texts(3, "p") gives p0, p1 and p2.
Value texts(size_t n, const std::string& prefix) {
  Value a = Value::array();
  for (size_t i = 0; i < n; ++i) a.push(Value(prefix + std::to_string(i)));
  return a;
}

// Gives each test a freshly initialised controller and a log of the watched events in the order
// they fired. The helpers feed the message handlers directly, so no connection is needed.
class RankControllerTest : public ::testing::Test {
 protected:
  static constexpr core::EventId kWatched[] = {E::RankChangge, E::MyRankChangge, E::RankDataChange2};
  void SetUp() override {
    // The rebuild comes first, so that the player id, the controller and the listeners are set up
    // on the runtime the test then uses.
    core::Runtime::rebuild();
    game::MainPlayData::instance().playerId = kSelf;
    ctrl = core::create<game::RankController>(game::ModuleId::Rank);
    ctrl->init();
    // The event id is captured by value, because a single handler body serves several events and
    // has to record which of them fired. The address of the log is the token under which the
    // listeners are found again in TearDown.
    for (core::EventId e : kWatched)
      core::EventBus::instance().addEventListener(e, core::HandlerKey::token(&events),
                                                  [this, e](const Value&) { events.push_back(e); });
  }
  void TearDown() override {
    // The handlers hold a pointer to this fixture, so they must be off the bus before it is
    // destroyed. The token has to be the one used in SetUp.
    for (core::EventId e : kWatched) core::EventBus::instance().removeEventListener(e, core::HandlerKey::token(&events));
    ctrl->withdraw();
    ctrl.reset();
  }
  // A page of players `ids` at places `orders` with values `values`.
  void page(int64_t type, int64_t cur, const std::vector<int64_t>& ids, const std::vector<int64_t>& orders,
            const std::vector<int64_t>& values) {
    // The three arrays passed in must have the same length, as the columns the tests do not care
    // about are filled to the length of the ids.
    const size_t n = ids.size();
    ctrl->rank_info(message("rank_info", {Value(type), Value(cur), Value(int64_t{5}), ints(ids), ints(orders),
                                          texts(n, "p"), ints(std::vector<int64_t>(n, 1)), texts(n, "g"), ints(values),
                                          ints(std::vector<int64_t>(n, 50)), ints(std::vector<int64_t>(n, 1))}));
  }
  // The name in the row is "me" whoever it belongs to; the id alone decides whether it is the main
  // player's.
  void own(int64_t type, int64_t id, int64_t order, int64_t value) {
    ctrl->user_rank_info(message("user_rank_info", {Value(type), Value(id), Value(order), Value("me"), Value(int64_t{1}),
                                                    Value(""), Value(value), Value(int64_t{1}), Value(int64_t{60})}));
  }
  // Flattens a ranking to its ids in list order, with 0 for a place that holds no row. A missing
  // list and an empty one both give an empty result, so a test that must tell them apart asks
  // getRankData itself.
  std::vector<int64_t> idsOf(int64_t type) {
    std::vector<int64_t> out;
    if (const game::RankList* l = ctrl->getRankData(type))
      for (const auto& r : *l) out.push_back(r ? r->id : 0);
    return out;
  }
  std::shared_ptr<game::RankController> ctrl;
  std::vector<core::EventId> events;
};

// Three kinds of ranking are told apart by the event a page fires: one for the level ranking, none
// for the silent one, another for the world boss.
TEST_F(RankControllerTest, EachArrivalFiresTheEventOfItsKindOfRanking) {
  struct Case {
    int64_t type;
    std::vector<core::EventId> onPage;
  } cases[] = {
      {RT::RANK_TYPE_LEVEL, {E::RankDataChange2}},
      {RT::RANK_TYPE_SILENT, {}},
      {RT::RANK_TYPE_WORLD_BOSS, {E::RankChangge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The log is emptied before each arrival, so the comparison below covers that arrival alone,
    // including the case that expects no event.
    events.clear();
    page(c.type, 1, {1, 2}, {1, 2}, {9, 8});
    EXPECT_EQ(events, c.onPage);
  }
  events.clear();
  own(RT::RANK_TYPE_WORLD_BOSS, 3, 0, 1);
  // The comparison is of whole vectors, so the order counts too: the list's event comes before the
  // own row's.
  EXPECT_EQ(events, (std::vector<core::EventId>{E::RankChangge, E::MyRankChangge})) << "another player's row";
  events.clear();
  own(RT::RANK_TYPE_WORLD_BOSS, kSelf, 0, 1);
  EXPECT_EQ(events, (std::vector<core::EventId>{E::MyRankChangge})) << "the main player's row";
  events.clear();
  // For a normal ranking an own row is stored without an event, even when it belongs to the main
  // player.
  own(RT::RANK_TYPE_LEVEL, kSelf, 4, 60);
  EXPECT_TRUE(events.empty());
}

TEST_F(RankControllerTest, PagesKeepTheServersPlacesAndAPageOneStartsAgain) {
  page(RT::RANK_TYPE_LEVEL, 1, {11, 12, 13}, {1, 2, 3}, {90, 80, 70});
  // Page 2 carries places 4 and 5, which continue the three rows of page 1. A row goes to index
  // place - 1, so the list grows to five.
  page(RT::RANK_TYPE_LEVEL, 2, {21, 22}, {4, 5}, {60, 50});
  EXPECT_EQ(idsOf(RT::RANK_TYPE_LEVEL), (std::vector<int64_t>{11, 12, 13, 21, 22}));
  // One row on a new page 1 shrinks the list from five rows to one; nothing of the older pages may
  // linger behind it.
  page(RT::RANK_TYPE_LEVEL, 1, {31}, {1}, {99});
  EXPECT_EQ(idsOf(RT::RANK_TYPE_LEVEL), (std::vector<int64_t>{31}));
  // A later page without page 1 leaves the places before it empty.
  ctrl->clearRankDataType(RT::RANK_TYPE_LEVEL);
  // Place 3 is index 2, so the list becomes three long with two empty rows in front, which idsOf
  // shows as zeros.
  page(RT::RANK_TYPE_LEVEL, 2, {41}, {3}, {10});
  EXPECT_EQ(idsOf(RT::RANK_TYPE_LEVEL), (std::vector<int64_t>{0, 0, 41}));
  // An own row of a normal ranking changes no list and reads back as received.
  own(RT::RANK_TYPE_LEVEL, kSelf, 8, 60);
  // Place 8 lies past the end of this three-row list, and the list still does not grow for it.
  EXPECT_EQ(idsOf(RT::RANK_TYPE_LEVEL), (std::vector<int64_t>{0, 0, 41}));
  ASSERT_TRUE(ctrl->getMyRankData(RT::RANK_TYPE_LEVEL));
  EXPECT_EQ(ctrl->getMyRankData(RT::RANK_TYPE_LEVEL)->order, 8);
  EXPECT_EQ(ctrl->getRankData(999), nullptr) << "a type neither known nor received";
}

// Places beyond any ranking's length are refused (place 100000 once sized
// a list of a hundred thousand rows); rank types the client does not know
// are kept up to a bound, from pages, own rows and cross-server pages alike.
TEST_F(RankControllerTest, FarPlacesAndTooManyUnknownTypesAreRefused) {
  // Rows are refused one by one, not by the page: place 1 is kept while its two neighbours are
  // dropped. INT64_MAX checks that the bound also holds at the top of the number range.
  page(RT::RANK_TYPE_LEVEL, 1, {11, 12, 13}, {1, 100000, INT64_MAX}, {9, 8, 7});
  EXPECT_EQ(idsOf(RT::RANK_TYPE_LEVEL), (std::vector<int64_t>{11}));
  // Place 1000 is the last one accepted. The list is then 1000 long, with 998 empty rows between
  // the two players.
  page(RT::RANK_TYPE_LEVEL, 1, {11, 12}, {1, 1000}, {9, 8});
  EXPECT_EQ(idsOf(RT::RANK_TYPE_LEVEL).size(), 1000u) << "the last place kept";
  int64_t kept = 0;
  // A hundred unknown types arrive by three routes in turn: 5000 as a cross-server page, 5001 as a
  // page, 5002 as an own row, and so on. This shows that the routes share one bound.
  for (int64_t type = 5000; type < 5100; ++type) {
    switch (type % 3) {
      case 0: page(type, 1, {1}, {1}, {9}); break;
      case 1: own(type, kSelf, 1, 9); break;
      default:
        ctrl->cross_rank_info(message("cross_rank_info", {Value(type), ints({1}), ints({1}), texts(1, "x"), ints({9})}));
    }
    kept += ctrl->getRankData(type) != nullptr;
  }
  // Without this lower limit the test would also pass if unknown types were refused outright.
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, 16);
  // 5099 arrived as a cross-server page and 5098 as an own row, so these two checks cover the
  // refusal on both routes once the bound is used up.
  EXPECT_EQ(ctrl->getRankData(5099), nullptr);
  EXPECT_FALSE(ctrl->getMyRankData(5098).has_value());
  page(RT::RANK_TYPE_WORLD_BOSS, 1, {1}, {1}, {9});
  EXPECT_EQ(idsOf(RT::RANK_TYPE_WORLD_BOSS), (std::vector<int64_t>{1})) << "the client's own types are always kept";
  // Own rows of one type are kept up to a bound: the lowest ids give way.
  for (int64_t id = 100; id < 1100; ++id) own(RT::RANK_TYPE_LEVEL, id, 1, 9);
  // A thousand ids, 100 to 1099, have arrived for one type. The first and the last are enough to
  // show that the bound is below a thousand and which end gives way, without fixing its exact
  // size.
  EXPECT_FALSE(ctrl->model().ownRow(RT::RANK_TYPE_LEVEL, 100).has_value());
  EXPECT_TRUE(ctrl->model().ownRow(RT::RANK_TYPE_LEVEL, 1099).has_value());
}

TEST_F(RankControllerTest, AnActivityOwnRowReplacesThePlayersRowAndTheListSortsByValue) {
  // The player starts second with 20. The own row raises that to 40, so the order by value becomes
  // 40, 30, 10 and the player moves to the front without appearing twice.
  page(RT::RANK_TYPE_PASSION_BATTLE, 1, {1, kSelf, 3}, {1, 2, 3}, {30, 20, 10});
  own(RT::RANK_TYPE_PASSION_BATTLE, kSelf, 2, 40);
  EXPECT_EQ(idsOf(RT::RANK_TYPE_PASSION_BATTLE), (std::vector<int64_t>{kSelf, 1, 3}));
  const auto mine = ctrl->getMyRankData(RT::RANK_TYPE_PASSION_BATTLE);
  ASSERT_TRUE(mine);
  // The server's row said place 2, but the list has been sorted since and the place is read from
  // there. A normal ranking would give back the received 2.
  EXPECT_EQ(mine->order, 1) << "its place in the re-sorted list";
  // The value 35 falls between 40 and 30, so player 9 ends up second although the row carries
  // place 0.
  own(RT::RANK_TYPE_PASSION_BATTLE, 9, 0, 35);  // a newcomer is appended, then sorted
  EXPECT_EQ(idsOf(RT::RANK_TYPE_PASSION_BATTLE), (std::vector<int64_t>{kSelf, 9, 1, 3}));
}

TEST_F(RankControllerTest, TheOfficialTopThreeTakesOnlyRowsOfLevelThreeAndMore) {
  // Ids equal places here, so the id returned also tells the place. The last column is the level
  // compared with 3: place 3 sits exactly on the limit and counts, and place 4 stays out in spite
  // of its 9.
  page(RT::RANK_TYPE_OFFICIAL, 1, {1, 2, 3, 4}, {1, 2, 3, 4}, {2, 5, 3, 9});
  EXPECT_FALSE(ctrl->getGZRank(1)) << "place 1 below level 3";
  EXPECT_EQ(ctrl->getGZRank(2), 2);
  EXPECT_EQ(ctrl->getGZRank(3), 3);
  EXPECT_FALSE(ctrl->getGZRank(4)) << "beyond place 3";
  page(RT::RANK_TYPE_OFFICIAL, 2, {5}, {11}, {20});
  EXPECT_EQ(ctrl->getGZRank(2), 2) << "only a page 1 redraws the top three";
}

// The world boss's field marks its top five above their heads; a map
// without a count marks no one, whatever the ranking holds.
TEST_F(RankControllerTest, AMarkedMapGivesItsTopFiveTheirPlacesAndOtherMapsNone) {
  game::MainPlayData& me = game::MainPlayData::instance();
  // MainPlayData is a shared instance, so the map is remembered here and put back at the end.
  const int64_t before = me.mapId;
  me.mapId = 241;
  page(RT::RANK_TYPE_WORLD_BOSS, 1, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, {70, 60, 50, 40, 30, 20, 10});
  // Again ids equal places, so the expected mark of player n is n.
  for (int64_t id = 1; id <= 5; ++id) EXPECT_EQ(ctrl->isShowRank(id), id) << "player " << id;
  EXPECT_FALSE(ctrl->isShowRank(6));
  EXPECT_FALSE(ctrl->isShowRank(7));
  me.mapId = 101;
  // No page has arrived since the map changed, so the map must be asked at the time of the query
  // and not just when the marks are made.
  EXPECT_FALSE(ctrl->isShowRank(1)) << "an unmarked map";
  // This page arrives while the player is on the unmarked map. Back on map 241 the marks of the
  // world boss's page must still be there.
  page(RT::RANK_TYPE_LEVEL, 1, {1}, {1}, {90});
  me.mapId = 241;
  EXPECT_EQ(ctrl->isShowRank(1), 1) << "an unmarked ranking leaves the marks as they were";
  me.mapId = before;
}

TEST_F(RankControllerTest, TheFirstEntryStartsOneOfficialPoll) {
  EXPECT_FALSE(ctrl->entered());
  // The event is sent twice on purpose: a repeat must leave the controller entered and polling.
  core::EventBus::instance().dispatchEvent(E::FirstEnterGameEnd);
  core::EventBus::instance().dispatchEvent(E::FirstEnterGameEnd);
  EXPECT_TRUE(ctrl->entered());
  EXPECT_TRUE(ctrl->polling());
  // An ordinary method that resets the state; the object lives on and is queried right after.
  ctrl->dtor();
  EXPECT_FALSE(ctrl->entered());
  EXPECT_TRUE(ctrl->polling()) << "a reset does not stop the poll";
}

TEST(RankValueText, TheValueColumnFollowsTheTabsRankType) {
  struct Case {
    int64_t type, level, value;
    // The exact text expected. A level of 1050 splits at a thousand into 1 and 50. The mount, wing
    // and pet stages in these cases are the value's tens plus one: 23 gives 3, 11 gives 2, 31
    // gives 4 and 0 gives 1. The combat power tab shows the level 85, not the power itself.
    const char* shown;
  } cases[] = {
      {RT::RANK_TYPE_LEVEL, 1050, 0, "1转50级"},
      {RT::RANK_TYPE_COMBAT_POWER, 85, 123456, "85级"},
      {RT::RANK_TYPE_HORSE_LEVEL, 0, 23, "3阶坐骑"},
      {RT::RANK_TYPE_HORSE_LEVEL, 0, 0, "1阶坐骑"},
      {RT::RANK_TYPE_WINGS, 0, 11, "2阶翅膀"},
      {RT::RANK_TYPE_PET_LEVEL, 0, 31, "4阶宠物"},
      {RT::RANK_TYPE_NOBLE_LEVEL, 0, 0, ""},
      {RT::RANK_TYPE_MONSTER_TOWER, 0, 42, "42"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::rankValueText(c.type, c.level, c.value), c.shown) << c.type << " " << c.value;
  // A full eleventh level counts as the next stage, as far as the mount has stages.
  const int64_t stages = game::rideConst::tierCount(game::rideConst::MaxHorseLevel());
  // The expected stage is limited by the number of stages the mount really has, so the check still
  // holds with a table of fewer than three.
  EXPECT_EQ(game::rankValueText(RT::RANK_TYPE_HORSE_LEVEL, 0, 22), std::to_string(std::min<int64_t>(3, stages)) + "阶坐骑");
}

TEST(RankValueText, AnOwnPlaceFromFiftyOnIsNotRanked) {
  // 49 is the last place shown as a number. A place of 0 reads the same as one that is too far
  // down.
  EXPECT_EQ(game::rankOwnPlaceText(49), "49");
  EXPECT_EQ(game::rankOwnPlaceText(50), "尚未入榜");
  EXPECT_EQ(game::rankOwnPlaceText(0), "尚未入榜");
}

}  // namespace

// The item store: records by grid and id, cached counts of the bag and the
// amulet-stone bag, and the batching of its events on the frame scheduler's
// clock (UpdateItem per queued grid and one UpdateItemEnd 0.1 s after the
// latest change of each kind, ItemCountChange 0.05 s after the latest change).
#include "qvgame/bag/model/BagModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/EventBus.h"
#include "core/managers/TableFixture.h"
#include "core/managers/TimerManager.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
using game::BagModel;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
constexpr int64_t kMe = 7;
constexpr int64_t kPile = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM;
constexpr int64_t kAdvance = game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL;

Value rec(int kind, int64_t pkg, int64_t grid, int64_t id, int64_t type, int64_t count = 1, int64_t advance = -1,
          int64_t role = kMe) {
  Value data = Value::array({Value(kPile), Value(count)});
  if (advance >= 0) {
    data.push(Value(kAdvance));
    data.push(Value(advance));
  }
  return Value::table({{"type", Value(kind)},
                       {"role_id", Value(role)},
                       {"package_type", Value(pkg)},
                       {"grid", Value(grid)},
                       {"item_id", Value(id)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", data},
                       {"attrs", Value::array()}});
}

// What the store announced, in order: "item <grid>" for UpdateItem,
// "end", "count <type>=<n>", "sync <package>".
class BagModelTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    game::MainPlayData::instance().playerId = kMe;
    model = core::create<BagModel>();
    auto& bus = core::EventBus::instance();
    bus.addEventListener(core::Event::UpdateItem, core::HandlerKey::unique(), [this](const Value& r) {
      if (failNext) {
        failNext = false;
        throw std::runtime_error("listener failed");
      }
      log.push_back("item " + std::to_string(r.get("grid").asInt()));
      items.push_back(r);
    });
    bus.addEventListener(core::Event::UpdateItemEnd, core::HandlerKey::unique(), [this](const Value&) { log.push_back("end"); });
    bus.addEventListener(core::Event::ItemCountChange, core::HandlerKey::unique(), [this](const Value& e) {
      log.push_back("count " + std::to_string(e.get("item_type").asInt()) + "=" + std::to_string(e.get("count").asInt()));
    });
    bus.addEventListener(core::Event::BagMoudel_SynchroEnd, core::HandlerKey::unique(),
                         [this](const Value& p) { log.push_back("sync " + std::to_string(p.asInt())); });
  }
  void TearDown() override {
    model.reset();
    TableFixture::TearDown();
  }
  // Frames of 0.01 s on the scheduler.
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.01) core::TimerManager::instance().update(0.01);
  }
  void msg(const Value& r) { model->synchro_item_info(r); }

  std::shared_ptr<BagModel> model;
  std::vector<std::string> log;
  std::vector<Value> items;
  bool failNext = false;
};

TEST_F(BagModelTest, ABurstOfAdditionsGivesOnePassAfterTheCountsOnTheSchedulersClock) {
  std::vector<int64_t> offered;
  model->outlets.addPassEnd = [&](const Value& r) { offered.push_back(r.get("item_id").asInt()); };
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001, 3));
  advance(0.03);  // a second change soon after restarts both waits
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 2, 102, 5010001, 4));
  advance(0.04);
  EXPECT_TRUE(log.empty());
  advance(0.02);  // 0.06 s after the latest change: the recount only
  EXPECT_EQ(log, (std::vector<std::string>{"count 5010001=7"}));
  advance(0.03);
  EXPECT_EQ(log.size(), 1u) << "the pass waits more than 0.1 s";
  advance(0.02);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3], "end");
  EXPECT_EQ(offered, (std::vector<int64_t>{102})) << "only the latest addition goes to the official and rune hooks";
  EXPECT_EQ(model->getBagItemCountById(5010001), 7);
  EXPECT_EQ(model->getPakageCount(), 2);
  advance(1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(BagModelTest, AFrameOfManyUpdatesWaitsOnOneEntryPerBatch) {
  for (int g = 1; g <= 50; ++g) msg(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, g, 100 + g, 5010001));
  auto& timers = core::TimerManager::instance();
  const size_t before = timers.timerCount();
  for (int g = 1; g <= 50; ++g) msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, g, 100 + g, 5010001, 2));
  EXPECT_LE(timers.timerCount(), before + 2) << "one pass and one recount wait, not one per message";
  advance(0.06);
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001, 3));  // a later frame restarts the wait
  advance(0.1);
  EXPECT_TRUE(items.empty());
  advance(0.02);
  EXPECT_EQ(items.size(), 50u) << "every updated grid once, in one pass";
  EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 1);
  EXPECT_EQ(model->getBagItemCountById(5010001), 101);
}

TEST_F(BagModelTest, AdditionsAndDeletionsOfOneBurstGiveTwoPassesEachWithItsEnd) {
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 4010001));
  msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, 1, 101, 4010001));
  advance(0.2);
  const std::vector<std::string> want = {"count 4010001=0", "item 1", "end", "item 1", "end"};
  EXPECT_EQ(log, want);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].get("exdata").get(kPile).asInt(), 0) << "a deleted record carries a stack of 0";
  EXPECT_TRUE(model->getBagData().empty());
}

TEST_F(BagModelTest, AFullListGivesNoItemEventsAndItsCountsAreCompleteAtItsEnd) {
  int64_t countAtEnd = -1;
  core::EventBus::instance().addEventListener(core::Event::BagMoudel_SynchroEnd, core::HandlerKey::unique(),
                                              [&](const Value&) { countAtEnd = model->getBagItemCountById(5010001); });
  model->package_size_begin(PT::PACKAGE_TYPE_NORMAL, 3);
  EXPECT_TRUE(model->isStartBegin());
  for (int g = 1; g <= 3; ++g) msg(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, g, 100 + g, 5010001, 2));
  model->package_size_end(PT::PACKAGE_TYPE_NORMAL);
  EXPECT_EQ(countAtEnd, 6);
  advance(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"sync 1"}));
  EXPECT_EQ(model->getPakageCount(), 3);
  EXPECT_FALSE(model->isStartBegin());
}

TEST_F(BagModelTest, UpdatesInsideTheListWindowWaitForTheNextUpdateOutsideIt) {
  msg(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_STORAGE, 4, 201, 4010001));
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_STORAGE, 4, 201, 4010001, 2));  // queued, outside the window
  model->package_size_begin(PT::PACKAGE_TYPE_NORMAL, 1);
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001));  // inside: no pass
  advance(0.3);
  EXPECT_TRUE(items.empty());
  model->package_size_end(PT::PACKAGE_TYPE_NORMAL);
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 2, 102, 5010002));
  advance(0.2);
  std::vector<int64_t> grids;
  for (const Value& r : items) grids.push_back(r.get("grid").asInt());
  EXPECT_EQ(grids, (std::vector<int64_t>{2, 4})) << "the warehouse's waiting update goes out with the next pass";
}

TEST_F(BagModelTest, MovesAndSwapsLeaveEachGridWithTheRightRecord) {
  msg(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, 3, 101, 5010001));
  msg(rec(IT::ITEM_INFO_SYNCHRO, PT::PACKAGE_TYPE_NORMAL, 6, 102, 5010002));
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 5, 101, 5010001));
  EXPECT_FALSE(model->getBagData().count(3));
  advance(0.2);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].get("grid").asInt(), 3) << "the earlier record still names its old grid";
  EXPECT_EQ(items[1].get("grid").asInt(), 5);
  // A swap, whichever update comes first.
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 6, 101, 5010001));
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 5, 102, 5010002));
  const auto& bag = model->getBagData();
  ASSERT_EQ(bag.size(), 2u);
  EXPECT_EQ(bag.at(6).get("item_id").asInt(), 101);
  EXPECT_EQ(bag.at(5).get("item_id").asInt(), 102);
}

TEST_F(BagModelTest, CountsFollowStacksAdvanceLevelsAndTypeChangesInPlace) {
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 1001011, 1, 2));
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 2, 102, 1001011, 1, 0));
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_STORAGE, 1, 103, 1001011));
  advance(0.2);
  EXPECT_EQ(model->getBagItemCountById(1001011), 2);
  EXPECT_EQ(model->getBagItemJinJieNum(1001011, 2), 1);
  EXPECT_EQ(model->getBagItemCountById(1001011, PT::PACKAGE_TYPE_STORAGE), 0) << "only two packages are counted";
  log.clear();
  // An upgrade changes the type in place: both types are recounted and announced.
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 1, 101, 1001051, 1, 2));
  advance(0.06);
  EXPECT_EQ(log, (std::vector<std::string>{"count 1001011=1", "count 1001051=1"}));
  EXPECT_EQ(model->getBagItemJinJieNum(1001011, 2), 0);
  // An update that changes only extra data is announced with its unchanged count.
  log.clear();
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 2, 102, 1001011, 1, 1));
  advance(0.06);
  EXPECT_EQ(log, (std::vector<std::string>{"count 1001011=1"}));
}

TEST_F(BagModelTest, UntilTheRecountAnUpdateTakesOneFromTheLevelItsKeptRecordShows) {
  // A stack of 3 at level 2 changes to level 1. A new record leaves the kept
  // one showing level 2; the kept record handed in again already shows
  // level 1 when it is read. After the recount both agree. A stack of 5 of
  // the type at level 0 keeps its count throughout.
  struct Case {
    const char* name;
    bool sameRecord;
    bool level0Held;
    int64_t level2Before, level1Before;
  };
  const Case cases[] = {
      {"a new record", false, false, 2, 0},
      {"the kept record handed in again", true, false, 3, 0},
      {"a new record of a type held at two levels", false, true, 2, 0},
      {"the kept record of a type held at two levels", true, true, 3, 0},
  };
  const int64_t type = 1001011;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->reset();
    Value r = rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, type, 3, 2);
    msg(r);
    if (c.level0Held) msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 2, 102, type, 5, 0));
    const int64_t level0 = c.level0Held ? 5 : 0;
    advance(0.2);
    ASSERT_EQ(model->getBagItemJinJieNum(type, 2), 3);
    ASSERT_EQ(model->getBagItemJinJieNum(type, 0), level0);
    if (c.sameRecord) {
      r.set("type", Value(IT::ITEM_INFO_UPDATE));
      r.set("data", Value::array({Value(kPile), Value(3), Value(kAdvance), Value(1)}));
      msg(r);
    } else {
      msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 1, 101, type, 3, 1));
    }
    EXPECT_EQ(model->getBagItemJinJieNum(type, 2), c.level2Before);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 1), c.level1Before);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 0), level0);
    advance(0.06);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 2), 0);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 1), 3);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 0), level0);
    EXPECT_EQ(model->getBagItemCountById(type), 3 + level0);
  }
}

TEST_F(BagModelTest, CountsReadARecordAsTheKeepHookLeavesIt) {
  // The hook that sees every kept record before it is stored may change its
  // extra data: the counts follow the record as the hook leaves it, for a new
  // record and for the kept record handed in again with the same list.
  const int64_t type = 1001011;
  for (bool sameRecord : {false, true}) {
    SCOPED_TRACE(sameRecord ? "the kept record handed in again" : "a new record");
    model->reset();
    model->outlets.beforeKeep = nullptr;
    Value r = rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, type, 3, 2);
    msg(r);
    advance(0.2);
    ASSERT_EQ(model->getBagItemJinJieNum(type, 2), 3);
    model->outlets.beforeKeep = [](const Value& kept) {
      const Value ex = kept.get("exdata");
      ex.set(kPile, Value(9));
      ex.set(kAdvance, Value(4));
    };
    if (sameRecord) r.set("type", Value(IT::ITEM_INFO_UPDATE));
    msg(sameRecord ? r : rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 1, 101, type, 3, 2));
    advance(0.06);
    EXPECT_EQ(model->getBagItemCountById(type), 9);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 4), 9);
    EXPECT_EQ(model->getBagItemJinJieNum(type, 2), 0);
  }
  model->outlets.beforeKeep = nullptr;
}

TEST_F(BagModelTest, ARecountAnnouncesEveryMarkedTypeOnceInTypeOrderHoweverManyABurstMarks) {
  // Deletions may name types the bag never held: a burst can mark many more
  // types than the bag knows.
  for (int unknown : {3, 20, 150}) {
    SCOPED_TRACE(unknown);
    model->reset();
    msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001, 4));
    advance(0.2);
    log.clear();
    std::vector<std::string> want{"count 5010001=5"};
    // Named from the highest down, each twice, and the held type in between.
    for (int i = unknown; i >= 1; --i) {
      msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, 500 + i, 9000 + i, 6000000 + i));
      msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, 500 + i, 9000 + i, 6000000 + i));
      if (i == unknown / 2) msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001, 5));
    }
    for (int i = 1; i <= unknown; ++i) want.push_back("count " + std::to_string(6000000 + i) + "=0");
    advance(0.06);
    EXPECT_EQ(log, want);
  }
}

TEST_F(BagModelTest, RecordsOfOtherRolesChangeOnlyTheirLookAndTradeOffers) {
  std::vector<std::string> looks;
  model->outlets.wornLook = [&](const Value& r, int64_t type, int64_t pkg, bool weapon) {
    looks.push_back(std::to_string(r.get("role_id").asInt()) + (weapon ? " weapon " : " dress ") + std::to_string(type) +
                    " in " + std::to_string(pkg));
  };
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, 301, 1001011, 1, -1, 9));
  msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_EQUIP_NORMAL, 2, 302, 1002011, 1, -1, 9));
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_EQUIP_NORMAL, 0, 303, 1001011, 1, -1, 9));  // grid 0: nothing at all
  msg(rec(IT::ITEM_INFO_ADD, 99, 1, 304, 1001011));                                   // unknown package
  EXPECT_EQ(looks, (std::vector<std::string>{"9 weapon 1001011 in 2", "9 dress 0 in 2"}));
  EXPECT_TRUE(model->getEquip().empty());
  advance(0.2);
  EXPECT_TRUE(log.empty());
  // Trade offers: the same grid replaces, a withdrawal takes one, the end empties.
  msg(rec(IT::ITEM_INFO_TRADE, PT::PACKAGE_TYPE_NORMAL, 1, 401, 4010001, 1, -1, 9));
  msg(rec(IT::ITEM_INFO_TRADE, PT::PACKAGE_TYPE_NORMAL, 1, 402, 4010002, 1, -1, 9));
  msg(rec(IT::ITEM_INFO_TRADE, PT::PACKAGE_TYPE_NORMAL, 2, 403, 4010002, 1, -1, 9));
  EXPECT_EQ(model->getTradeItemData().size(), 2u);
  EXPECT_EQ(model->getTradeItemData().at(1).get("item_id").asInt(), 402);
  model->otherDelTradeItem(403, false);
  EXPECT_EQ(model->getTradeItemData().size(), 1u);
  model->otherDelTradeItem(0, true);
  EXPECT_TRUE(model->getTradeItemData().empty());
}

// The server's word on counts is final, but a sync that contradicts the
// store is handled without losing the other items.
TEST_F(BagModelTest, InconsistentSyncLosesNoOtherItem) {
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001));
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 2, 102, 5010002));
  // A delete naming grid 2 for an item that lies in grid 1.
  msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, 2, 101, 5010001));
  EXPECT_EQ(model->getBagData().size(), 1u);
  EXPECT_EQ(model->getBagData().at(2).get("item_id").asInt(), 102);
  // An addition of an id already held elsewhere moves it.
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 7, 102, 5010002));
  EXPECT_FALSE(model->getBagData().count(2));
  EXPECT_EQ(model->getBagData().at(7).get("item_id").asInt(), 102);
  // Deletions of items never held never take the occupied count below 0.
  model->package_size_begin(PT::PACKAGE_TYPE_TREASURE, 0);
  model->package_size_end(PT::PACKAGE_TYPE_TREASURE);
  msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_TREASURE, 1, 900, 4010001));
  EXPECT_EQ(model->getPakageCount(PT::PACKAGE_TYPE_TREASURE), 0);
  // An update of an unknown item is kept as sent.
  msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, 9, 555, 4010001));
  EXPECT_EQ(model->getBagData().at(9).get("item_id").asInt(), 555);
}

TEST_F(BagModelTest, AFailingListenerLeavesTheRestOfItsPassForTheNextOne) {
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 1, 101, 5010001));
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 2, 102, 5010001));
  failNext = true;
  advance(0.2);  // the scheduler reports the error and ends that pass
  EXPECT_TRUE(items.empty());
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 3, 103, 5010001));
  advance(0.2);
  std::vector<int64_t> grids;
  for (const Value& r : items) grids.push_back(r.get("grid").asInt());
  EXPECT_EQ(grids, (std::vector<int64_t>{2, 3}));
}

TEST_F(BagModelTest, CountsAfterRandomMessagesAgreeWithCountingTheHeldRecords) {
  // Adds, moves, stack changes, upgrades and deletions over 30 grids and 6
  // types, the counts and the grids checked against a plain tally after
  // every recount.
  std::mt19937 rng(11);
  struct Held {
    int64_t grid, type, pile, advance;
  };
  std::map<int64_t, Held> plain;  // item id -> what it is
  int64_t nextId = 1000;
  auto freeGrid = [&] {
    for (int64_t g = 1 + static_cast<int64_t>(rng() % 30);; g = g % 30 + 1) {
      bool used = false;
      for (const auto& [id, h] : plain) used = used || h.grid == g;
      if (!used) return g;
    }
  };
  for (int step = 0; step < 400; ++step) {
    const int64_t type = 5010001 + static_cast<int64_t>(rng() % 6);
    const int64_t pile = 1 + static_cast<int64_t>(rng() % 9), adv = static_cast<int64_t>(rng() % 3);
    const unsigned op = plain.empty() ? 0 : rng() % 4;
    auto pick = plain.begin();
    std::advance(pick, plain.empty() ? 0 : static_cast<long>(rng() % plain.size()));
    if (op == 0 && plain.size() < 30) {
      const int64_t id = nextId++, g = freeGrid();
      plain[id] = {g, type, pile, adv};
      msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, g, id, type, pile, adv));
    } else if (op == 1) {
      pick->second = {pick->second.grid, type, pile, adv};  // a stack change or an upgrade in place
      msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, pick->second.grid, pick->first, type, pile, adv));
    } else if (op == 2 && plain.size() < 30) {
      pick->second.grid = freeGrid();  // a move to an empty grid
      const Held& h = pick->second;
      msg(rec(IT::ITEM_INFO_UPDATE, PT::PACKAGE_TYPE_NORMAL, h.grid, pick->first, h.type, h.pile, h.advance));
    } else if (op == 3) {
      msg(rec(IT::ITEM_INFO_DEL, PT::PACKAGE_TYPE_NORMAL, pick->second.grid, pick->first, pick->second.type));
      plain.erase(pick);
    }
    if (rng() % 5 != 0) continue;
    advance(0.06);
    for (int64_t t = 5010001; t <= 5010006; ++t) {
      int64_t total = 0, perLevel[3] = {0, 0, 0};
      for (const auto& [id, h] : plain)
        if (h.type == t) total += h.pile, perLevel[h.advance] += h.pile;
      ASSERT_EQ(model->getBagItemCountById(t), total) << "step " << step << " type " << t;
      for (int64_t lv = 0; lv < 3; ++lv)
        ASSERT_EQ(model->getBagItemJinJieNum(t, lv), perLevel[lv]) << "step " << step << " type " << t << " level " << lv;
    }
    ASSERT_EQ(model->getBagData().size(), plain.size()) << "step " << step;
    for (const auto& [id, h] : plain) ASSERT_EQ(model->getBagData().at(h.grid).get("item_id").asInt(), id) << step;
  }
}

TEST(BagModelExdata, TheExtraDataListBecomesAMapOfItsPairs) {
  struct Case {
    const char* name;
    std::vector<Value> list;
    std::vector<std::pair<int64_t, int64_t>> fields;  // key -> integer value, in any order
  };
  const Case cases[] = {
      {"in order", {Value(1), Value(5), Value(2), Value(3)}, {{1, 5}, {2, 3}}},
      {"out of order", {Value(2), Value(3), Value(1), Value(5), Value(14), Value(99)}, {{1, 5}, {2, 3}, {14, 99}}},
      {"a later pair wins", {Value(1), Value(5), Value(1), Value(6)}, {{1, 6}}},
      {"a real key is truncated", {Value(1.7), Value(4)}, {{1, 4}}},
      {"a text key is skipped", {Value("pile"), Value(4), Value(1), Value(2)}, {{1, 2}}},
      {"an odd tail is dropped", {Value(1), Value(2), Value(5)}, {{1, 2}}},
      {"gaps and negative keys", {Value(5), Value(1), Value(-1), Value(2), Value(0), Value(3)}, {{5, 1}, {-1, 2}, {0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value data = Value::array();
    for (const Value& v : c.list) data.push(v);
    const Value ex = BagModel::buildExdata(data);
    size_t fields = 0;
    ex.tablePtr()->forEach([&](const core::Key&, const Value&) { ++fields; });
    EXPECT_EQ(fields, c.fields.size());
    for (const auto& [k, v] : c.fields) EXPECT_EQ(ex.get(k).asInt(-1), v) << "key " << k;
  }
  EXPECT_TRUE(BagModel::buildExdata(Value()).isTable()) << "a record without a list still gets an empty map";
}

TEST_F(BagModelTest, ARecordHandedInAgainGetsTheExtraDataOfItsNewListAndHoldersKeepTheOld) {
  // The same record table sent twice with its list changed between: its extra
  // data is that of the new list, whatever shape either list has, and a
  // reader still holding the first extra data sees it unchanged.
  struct Case {
    const char* name;
    std::vector<int64_t> first, second;  // flat key/value lists
  };
  const Case cases[] = {
      {"a run after a run", {kPile, 4}, {kPile, 6, kAdvance, 2}},
      {"a shorter run", {kPile, 4, kAdvance, 2}, {kPile, 7}},
      {"keys out of order after a run", {kPile, 4}, {kAdvance, 1, kPile, 3}},
      {"a run after keys out of order", {kAdvance, 1, kPile, 3}, {kPile, 5, kAdvance, 2}},
      {"an empty list after a run", {kPile, 4}, {}},
  };
  int64_t grid = 0;
  for (const Case& c : cases) {
    for (bool held : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (held ? ", first extra data held" : ""));
      const int64_t id = 500 + ++grid, type = 5020001 + grid;
      Value r = rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, grid, id, type);
      auto listOf = [](const std::vector<int64_t>& flat) {
        Value l = Value::array();
        for (int64_t x : flat) l.push(Value(x));
        return l;
      };
      r.set("data", listOf(c.first));
      msg(r);
      const Value first = r.get("exdata");
      ASSERT_TRUE(first.isTable());
      const std::string firstText = first.describe();
      Value keep = held ? first : Value();
      r.set("type", Value(IT::ITEM_INFO_UPDATE));
      r.set("data", listOf(c.second));
      msg(r);
      EXPECT_EQ(r.get("exdata").describe(), BagModel::buildExdata(listOf(c.second)).describe());
      if (held) {
        EXPECT_EQ(keep.describe(), firstText) << "the held extra data is left as it was";
        EXPECT_NE(r.get("exdata").tablePtr(), keep.tablePtr());
      }
      advance(0.06);
      EXPECT_EQ(model->getBagItemCountById(type), BagModel::pileOf(r));
      EXPECT_EQ(model->getBagItemJinJieNum(type, BagModel::advanceOf(r)), BagModel::pileOf(r));
    }
  }
}

TEST_F(BagModelTest, ARecordHandedInAgainAndHeldNowhereElseGetsExactlyTheExtraDataOfEachNewList) {
  // One record table sent over and over, its extra data held by nothing but
  // the record: after each message the extra data has the fields, values and
  // number kinds that building it from the list would give, and the counts
  // follow it.
  struct Case {
    const char* name;
    std::vector<Value> list;  // flat key/value list
  };
  const Case cases[] = {
      {"a first list", {Value(kPile), Value(4)}},
      {"the same list again", {Value(kPile), Value(4)}},
      {"a new count", {Value(kPile), Value(6)}},
      {"the count as a real of the same value", {Value(kPile), Value(6.0)}},
      {"the count as an integer again", {Value(kPile), Value(6)}},
      {"a longer run", {Value(kPile), Value(6), Value(kAdvance), Value(2)}},
      {"the same longer run", {Value(kPile), Value(6), Value(kAdvance), Value(2)}},
      {"a new level only", {Value(kPile), Value(6), Value(kAdvance), Value(1)}},
      {"a shorter run", {Value(kPile), Value(3)}},
      {"keys out of order", {Value(kAdvance), Value(1), Value(kPile), Value(5)}},
      {"a run after keys out of order", {Value(kPile), Value(5)}},
      {"an empty list", {}},
      {"an empty list again", {}},
      {"a run after an empty list", {Value(kPile), Value(2)}},
      {"the same run with its key as a real", {Value(static_cast<double>(kPile)), Value(2)}},
      {"the same run and a last key without its value", {Value(kPile), Value(2), Value(kAdvance)}},
      {"a longer run whose first pair is held", {Value(kPile), Value(2), Value(kAdvance), Value(3)}},
  };
  const int64_t type = 5030001;
  Value r = rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_NORMAL, 3, 900, type);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value list = Value::array();
    for (const Value& v : c.list) list.push(v);
    r.set("data", list);
    msg(r);
    r.set("type", Value(IT::ITEM_INFO_UPDATE));
    const Value want = BagModel::buildExdata(list);
    const Value ex = r.get("exdata");
    ASSERT_TRUE(ex.isTable());
    EXPECT_EQ(ex.tablePtr()->countFields(), want.tablePtr()->countFields());
    want.tablePtr()->forEach([&](const core::Key& k, const Value& v) {
      EXPECT_TRUE(ex.get(k) == v) << "key " << k.toString();
      EXPECT_EQ(ex.get(k).isReal(), v.isReal()) << "key " << k.toString();
    });
    advance(0.06);
    EXPECT_EQ(model->getBagItemCountById(type), BagModel::pileOf(r));
    EXPECT_EQ(model->getBagItemJinJieNum(type, BagModel::advanceOf(r)), BagModel::pileOf(r));
  }
}

TEST_F(BagModelTest, CapacitiesFallBackToTheBagsAndLeavingTheGuildEmptiesItsStorage) {
  EXPECT_FALSE(model->getBagCapacity().has_value());
  model->package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(40)}}));
  EXPECT_EQ(model->getBagCapacity(PT::PACKAGE_TYPE_STORAGE), 40);
  msg(rec(IT::ITEM_INFO_ADD, PT::PACKAGE_TYPE_GUILD_STORAGE, 1, 501, 4010001, 1, -1, 42));  // any owner
  EXPECT_EQ(model->grid(PT::PACKAGE_TYPE_GUILD_STORAGE).size(), 1u);
  model->setGuildPackaToNil();
  EXPECT_TRUE(model->grid(PT::PACKAGE_TYPE_GUILD_STORAGE).empty());
  EXPECT_EQ(model->getPakageCount(PT::PACKAGE_TYPE_GUILD_STORAGE), 1) << "its occupied count keeps its last value";
  EXPECT_EQ(model->getItemDatasByPackageType(99), nullptr);
}

}  // namespace

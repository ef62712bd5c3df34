// The stand-in's treasure library: a super map's dig leads in and draws the
// six awards; each box opens once for the marks it costs; the one-key
// opening pays the missing marks in diamonds at the server's own price and
// refuses a short balance or a bag without room, taking nothing.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/Gather.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Library.h"
#include "tools/gameserver/Purse.h"

namespace {

using core::Value;
using gameserver::Library;
using gameserver::TreasureDig;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kNoon = 1'798'516'800'000;  // long after the opening
// The module that holds the dig site, the library's level, its awards and the opened boxes. key()
// reads it, and answer() takes a fresh copy of it as a yes.
constexpr int64_t kRecord = MT::MODULE_TYPE_TREASURE_MAP_INFO;

// One server with the dig and the library wired to the same bag and shop, and one client, p,
// playing alice. Requests go out through p, while the results are read from the server's own
// state, so a right answer with a wrong effect still fails.
class LibraryServerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so library, dig, shop and bag go before the server.
  // Its thread must have stopped by then, or it could call into a destroyed feature.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNoon);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  // A fatal failure in a helper only returns from that helper, which is why the tests wrap this
  // call in ASSERT_NO_FATAL_FAILURE again.
  void enter() { ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice)); }
  // Counts over everything received so far, so callers compare with an earlier count to see what
  // is new. A negative type counts every message of the name.
  size_t count(const std::string& name, int64_t type = -1) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name && (type < 0 || g.get("type").asInt() == type);
    return n;
  }
  // The server's word: a system message's id, or 0 once the treasure-map record came.
  int64_t answer(const std::string& name, std::vector<Value> args, std::function<void()> meanwhile = nullptr) {
    p.pumpUntil([] { return false; }, 0.3);  // what was on its way before the question
    const size_t msgs = count("system_msg"), mods = count("module_info", kRecord);
    p.send(name, std::move(args));
    // Runs after the request is sent and before the wait for its answer, for requests that finish
    // only once the clock has moved.
    if (meanwhile) meanwhile();
    int64_t said = -1;
    // The record is looked for first and wins over a message. Only messages beyond the earlier
    // count are read, and the last of them gives the id. If neither comes before the wait ends,
    // said stays -1, which matches no expected answer.
    p.pumpUntil([&] {
      if (count("module_info", kRecord) > mods) return said = 0, true;
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  // A missing record and a missing key both read as 0, so an expected 0 also holds where nothing
  // was ever written.
  int64_t key(int64_t k) {
    auto rec = server.module(alice, kRecord);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  int mapOfAlice() { return server.placeOf(alice) ? server.placeOf(alice)->mapId : 0; }
  // Enters without a dig, for tests that are only about the boxes. The ASSERT inside the lambda
  // leaves just the lambda, and the wait for the map below still runs after it.
  void intoTheLibrary(int64_t level) {
    server.withWorld([&](gameserver::World& w) { ASSERT_EQ(library.lockedEnter(w, alice, level), gameserver::Refusal::None); });
    ASSERT_TRUE(p.pumpUntil([&] { return mapOfAlice() == Library::kMap; }));
  }
  std::vector<int64_t> boxes() {
    std::vector<int64_t> ids;
    server.withWorld([&](gameserver::World& w) { ids = Library::boxesOf(w); });
    return ids;
  }
  gameserver::World::Cell cellOf(int64_t interactive) {
    gameserver::World::Cell c;
    server.withWorld([&](gameserver::World& w) { c = w.interactives().at(interactive).cell; });
    return c;
  }
  // Beside box `n` (1 to 6), asks to gather it and lets the gathering run out.
  int64_t gather(int n) {
    const int64_t id = boxes().at(static_cast<size_t>(n - 1));
    const gameserver::World::Cell c = cellOf(id);
    EXPECT_TRUE(server.placeRole(alice, c.x, c.y + 1));
    // The clock moves only once the gathering has started. A request refused at once leaves the
    // clock alone, and answer() then picks up its message.
    const size_t started = count("mapinteractive_active"), said = count("system_msg");
    return answer("active_mapinteractive", {L(id)}, [&] {
      p.pumpUntil([&] { return count("mapinteractive_active") > started || count("system_msg") > said; });
      if (count("mapinteractive_active") > started) server.setClockMillis(clock += gameserver::Gather::kGatherMs + 500);
    });
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::TreasureDig dig{server, bag};
  Library library{server, bag, shop, dig};
  nettest::Probe p;
  int64_t alice = 0;
  // The test's own copy of the server's time. Each step adds to it, so a later gathering never
  // sets the clock back.
  int64_t clock = kNoon;
};

TEST(LibraryCosts, TheBoxesCostTheirLevelsRowAndTheRestSumsWhatIsLeft) {
  EXPECT_EQ(Library::boxCost(1, 0), 1);
  // The second argument is the number of boxes already opened, so 5 prices the sixth box.
  EXPECT_EQ(Library::boxCost(1, 5), 6);
  EXPECT_EQ(Library::boxCost(1, 9), 6) << "from the seventh on the sixth entry holds";
  EXPECT_EQ(Library::boxCost(4, 0), 0) << "a level without a row";
  EXPECT_EQ(Library::costOfTheRest(1, 0, 6), 21);
  // Two boxes opened and four left: the third to sixth prices of level 2 are summed.
  EXPECT_EQ(Library::costOfTheRest(2, 2, 4), 4 + 5 + 6 + 8);
  EXPECT_EQ(Library::awardsOf(2).size(), 6u);
}

TEST_F(LibraryServerTest, ASuperMapsDigLeadsInAndEachBoxOpensOnceForItsMarks) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 5025104, 1);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int from = mapOfAlice();
  std::optional<int64_t> mapItem;
  for (const auto& [grid, item] : bag.package(alice, PT::PACKAGE_TYPE_NORMAL))
    if (item.type == 5025104) mapItem = item.id;
  ASSERT_TRUE(mapItem);
  EXPECT_EQ(answer("use_item", {L(*mapItem), L(0), L(0)}), 0);
  // Using the map wrote the dig site into the record, and the place to stand is worked out from
  // that key.
  const gameserver::World::Cell site = TreasureDig::cellOf(key(14));
  ASSERT_TRUE(server.placeRole(alice, site.x, site.y));
  p.send("start_grub_treasure", {L(4)});
  // The dig must be under way before the clock jumps, so that the whole of kDigMs passes after its
  // start.
  ASSERT_TRUE(p.pumpUntil([&] { return count("treasure_dig_state") > 0; }));
  server.setClockMillis(clock += TreasureDig::kDigMs + 1000);
  ASSERT_TRUE(p.pumpUntil([&] { return mapOfAlice() == Library::kMap; })) << "the dig led nowhere";
  EXPECT_EQ(key(Library::kLevelKey), 1);
  EXPECT_EQ(key(Library::kOpenedKey), 0);
  const auto awards = Library::awardsOf(1);
  for (int k = 1; k <= Library::kBoxes; ++k) {
    // Record keys count boxes from 1 while the award table counts from 0, hence k against k - 1.
    EXPECT_EQ(key(Library::kItemKey + k), awards[static_cast<size_t>(k - 1)].item);
    EXPECT_EQ(key(Library::kCountKey + k), awards[static_cast<size_t>(k - 1)].count);
  }
  ASSERT_EQ(boxes().size(), 6u);

  // Without marks no box opens; with the one the first box costs, box 3 opens and pays its award.
  EXPECT_EQ(gather(3), Library::kMsgMarksShort);
  // The price follows how many boxes are open, not the box's number: box 3 is the first opened and
  // costs 1, leaving 2 of these 3 marks.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 30, Library::kMark, 3);
  const int64_t before = bag.countOf(alice, awards[2].item);
  EXPECT_EQ(gather(3), 0);
  EXPECT_EQ(key(Library::kTakenKey + 3), 1);
  EXPECT_EQ(key(Library::kOpenedKey), 1);
  EXPECT_EQ(bag.countOf(alice, Library::kMark), 2);
  EXPECT_EQ(bag.countOf(alice, awards[2].item), before + awards[2].count);
  // Two marks are still held, enough for the next box, so it is the opened box itself that is
  // refused.
  EXPECT_EQ(gather(3), Library::kMsgBoxOpened);
  // The second box costs 2: the two left pay for box 5, then none are left for box 1.
  EXPECT_EQ(gather(5), 0);
  EXPECT_EQ(bag.countOf(alice, Library::kMark), 0);
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 31, Library::kMark, 3);
  // The capacity is set to the grids in use, counted after the marks went in, so no grid is free
  // for an award.
  bag.setCapacity(alice, static_cast<int64_t>(bag.package(alice, PT::PACKAGE_TYPE_NORMAL).size()));
  EXPECT_EQ(gather(1), Library::kMsgBagFull);
  EXPECT_EQ(bag.countOf(alice, Library::kMark), 3) << "a refusal takes nothing";

  // leave_map goes back where the dig was.
  p.send("leave_map", {});
  ASSERT_TRUE(p.pumpUntil([&] { return mapOfAlice() == from; }));
}

TEST_F(LibraryServerTest, TheOneKeyOpeningPaysMissingMarksInDiamondsOrRefusesAndTakesNothing) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("oneKeyTreasureMap", {}), Library::kMsgNotInLibrary);
  ASSERT_NO_FATAL_FAILURE(intoTheLibrary(1));
  gameserver::Purse purse(shop);
  auto setMoney = [&](int64_t bound, int64_t unbound) {
    server.withWorld([&](gameserver::World& w) {
      purse.setBoundIngots(w, alice, bound);
      purse.setIngots(w, alice, unbound);
    });
  };
  // Five marks held of the 21 the six boxes cost: 16 at 10 diamonds each.
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 30, Library::kMark, 5);
  // 16 missing marks cost 160, and 100 + 59 = 159 is one diamond short. Both balances count
  // towards the price.
  setMoney(100, 59);
  EXPECT_EQ(answer("oneKeyTreasureMap", {}), Library::kMsgDiamondsShort);
  const int64_t grids = static_cast<int64_t>(bag.package(alice, PT::PACKAGE_TYPE_NORMAL).size());
  // 200 diamonds cover the 160, which leaves the room in the bag as the only reason to refuse.
  setMoney(100, 100);
  // Five grids are free. The marks' own grid would be emptied by paying, yet the refusal is
  // expected all the same, so it does not count as the sixth.
  bag.setCapacity(alice, grids + 5);
  EXPECT_EQ(answer("oneKeyTreasureMap", {}), Library::kMsgBagFull) << "six awards want six grids";
  EXPECT_EQ(bag.countOf(alice, Library::kMark), 5);
  EXPECT_EQ(purse.boundIngots(alice) + purse.ingots(alice), 200);
  EXPECT_EQ(key(Library::kOpenedKey), 0);

  bag.setCapacity(alice, grids + 20);
  EXPECT_EQ(answer("oneKeyTreasureMap", {}), 0);
  EXPECT_EQ(bag.countOf(alice, Library::kMark), 0);
  EXPECT_EQ(purse.boundIngots(alice), 0) << "bound diamonds pay first";
  // Of the 160, bound diamonds give 100 and the others 60, leaving 40.
  EXPECT_EQ(purse.ingots(alice), 40);
  for (int k = 1; k <= Library::kBoxes; ++k) EXPECT_EQ(key(Library::kTakenKey + k), 1) << "box " << k;
  EXPECT_EQ(key(Library::kOpenedKey), 6);
  EXPECT_EQ(answer("oneKeyTreasureMap", {}), Library::kMsgNothingLeft);
}

}  // namespace

// Automatic potion use, scroll reading and restocking against a scripted
// world: the stand-in game server holds the role's items, money and shop,
// the test moves the main player's HP, MP and money and the bag's records,
// and reads what the client sent.
#include "qvgame/set/setAutoUse.h"

#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "config/AttributeConsts.h"
#include "core/managers/ConfigManager.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/login/LoginController.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"

namespace {

using core::Value;
namespace S = game::setConst;
namespace A = AttributeConsts;
namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kType = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET;
constexpr int64_t kPotionLow = 5071001, kPotionMid = 5071002;
constexpr int64_t kRecall = game::setAutoUse::kRecallScroll, kRandom = game::setAutoUse::kRandomScroll;

class AutoUseTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    // Refusals come as the texts of the shipped system messages.
    game::LoginController::instance().systemMsgRow = [](int64_t id) {
      return ConfigManager::getConfig("SystemMsgData", Value(id));
    };
    server = std::make_unique<gameserver::Bag>(home);
    shop = std::make_unique<gameserver::ItemShop>(*server);
    ASSERT_TRUE(shop->loadRows());
    shop->install(home);
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    auto& mp = game::MainPlayData::instance();
    mp.setAttributeList({A::ATTR_DATA_LIST.begin(), A::ATTR_DATA_LIST.end()});
    ctrl = core::create<game::setController>(game::ModuleId::set);
    ctrl->init();
    game::setController::appliers().hasMainPlayer = [this] { return inScene; };
  }
  // Enters the world with these settings stored on the server (the table's defaults fill the rest).
  void start(std::map<int64_t, int64_t> settings) {
    home.setModule(roleId, kType, {settings, {}});
    enterWorld();
    attr(A::_ROLEATTRIB_MAXHP, 100);
    attr(A::_ROLEATTRIB_MAXMP, 100);
    attr(A::_ROLEATTRIB_HP, 100);
    attr(A::_ROLEATTRIB_MP, 100);
    game::GlobalController::instance().queryModuleInfo(kType);
    ASSERT_TRUE(pumpUntil([&] { return ctrl->enter; }));
    settle();
    home.clearReceived();
  }
  void attr(int id, int64_t v) {
    last[id] = v;
    game::MainPlayData::instance().updateDataByKey(id, Value(v));
  }
  // The server's answers (a potion heals on its side too), then HP and MP
  // back where the test put them.
  void stay() {
    settle();
    for (int id : {A::_ROLEATTRIB_HP, A::_ROLEATTRIB_MP})
      if (auto it = last.find(id); it != last.end())
        game::MainPlayData::instance().updateDataByKey(id, Value(it->second));
  }
  // Money on both sides: the client's attribute and the server's balance of the shop's currency.
  void coins(int64_t bound) {
    shop->setMoney(roleId, 1, bound);
    shop->setMoney(roleId, 3, bound);
    attr(A::_ROLEATTRIB_MONEY_BIND, bound);
  }
  // Puts a pile into a grid of the role's bag on the server and tells the
  // client, as the server does when a grid changes; a pile already there is
  // replaced (deleted, then the new one added). The new item id, once the
  // store has announced the change.
  int64_t item(int64_t grid, int64_t type, int64_t pile = 1) {
    std::optional<int64_t> old;
    if (auto h = server->holder(roleId)) {
      const auto& bagGrids = h->packages[PT::PACKAGE_TYPE_NORMAL];
      if (auto g = bagGrids.find(grid); g != bagGrids.end()) old = g->second.id;
    }
    const int64_t id = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, grid, type, pile);
    auto sync = [&](int kind, int64_t itemId, int64_t count) {
      home.push("synchro_item_info",
                {Value(int64_t{kind}), Value(roleId), Value(int64_t{PT::PACKAGE_TYPE_NORMAL}), Value(grid), Value(itemId),
                 Value(type), Value(int64_t{0}),
                 Value::array({Value(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM), Value(count)}),
                 Value::array()});
    };
    if (old) sync(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_DEL, *old, 0);
    sync(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD, id, pile);
    stored();
    return id;
  }
  // The server's answers, then the store's batched item events.
  void stored() {
    settle();
    run(0.2, 0.05);
  }
  // Units of an item type in the role's bag on the server.
  int64_t serverCount(int64_t type) {
    int64_t n = 0;
    if (auto h = server->holder(roleId))
      for (const auto& [grid, it] : h->packages[PT::PACKAGE_TYPE_NORMAL])
        if (it.type == type) n += it.count;
    return n;
  }
  std::vector<int64_t> used() {
    settle();
    std::vector<int64_t> ids;
    for (const auto& r : home.received("use_item")) ids.push_back(r.args[0].asInt());
    return ids;
  }
  std::vector<std::vector<int64_t>> bought() {
    settle();
    std::vector<std::vector<int64_t>> out;
    for (const auto& r : home.received("buy_personal_shop_item"))
      out.push_back({r.args[0].asInt(), r.args[1].asInt(), r.args[2].asInt()});
    return out;
  }
  static size_t tipCount(const std::string& text) {
    const auto tips = game::TipController::instance().tips();
    return static_cast<size_t>(std::count(tips.begin(), tips.end(), text));
  }
  static bool tipped(const std::string& text) { return tipCount(text) > 0; }
  static std::string textOf(gameserver::Refusal r) {
    return ConfigManager::getConfig("SystemMsgData", Value(gameserver::refusalText(r))).get("msg").asString();
  }
  void TearDown() override {
    ctrl.reset();
    bag->withdraw();
    bag.reset();
    ConnectionFixture::TearDown();
  }

  std::unique_ptr<gameserver::Bag> server;
  std::unique_ptr<gameserver::ItemShop> shop;
  std::shared_ptr<game::BagController> bag;
  std::shared_ptr<game::setController> ctrl;
  bool inScene = true;
  std::map<int, int64_t> last;  // the attributes as the test last set them
};

TEST_F(AutoUseTest, HpPotionOnlyStrictlyBelowTheThreshold) {
  struct Case {
    int64_t hp, maxHp, threshold;
    bool drinks;
  } cases[] = {
      {59, 100, 60, true},  {60, 100, 60, false},  // exactly at the threshold: nothing
      {100, 100, 100, false},                      // full HP never drinks
      {10, 100, 0, false},                         // a threshold of 0 turns the potion off
      {299, 500, 60, true}, {1, 100, 60, true},
  };
  start({{S::BH_HP_VALUE, 60}});
  item(3, kPotionLow, 20);
  for (const Case& c : cases) {
    home.clearReceived();
    ctrl->setSetValue(S::BH_HP_VALUE, c.threshold);
    attr(A::_ROLEATTRIB_MAXHP, c.maxHp);
    attr(A::_ROLEATTRIB_HP, c.hp);
    EXPECT_EQ(used().size(), c.drinks ? 1u : 0u) << c.hp << "/" << c.maxHp << " at " << c.threshold;
    attr(A::_ROLEATTRIB_HP, c.maxHp);
    run(1.5);  // past the cooldown; the re-check finds HP full
  }
}

TEST_F(AutoUseTest, OnePotionASecondAndTheRecheckDrinksAgain) {
  start({{S::BH_HP_VALUE, 60}});
  const int64_t potion = item(3, kPotionLow, 20);
  attr(A::_ROLEATTRIB_HP, 50);
  frame(0.3);
  attr(A::_ROLEATTRIB_HP, 40);  // after the server's heal
  EXPECT_EQ(used(), (std::vector<int64_t>{potion})) << "the second change within the second drinks nothing";
  run(1.0, 0.25);  // the re-check 1.2 s after the first potion
  EXPECT_EQ(used().size(), 2u);
  EXPECT_EQ(serverCount(kPotionLow), 18) << "the server took both";
  attr(A::_ROLEATTRIB_HP, 100);
  run(1.5);
  EXPECT_EQ(used().size(), 2u) << "HP is back: the re-check drinks nothing";
}

TEST_F(AutoUseTest, HighestLevelPotionForHpLowestForMpAndOneServesBoth) {
  start({{S::BH_HP_VALUE, 60}, {S::BH_MP_VALUE, 40}});
  const int64_t low = item(3, kPotionLow, 5);
  attr(A::_ROLEATTRIB_MP, 10);
  attr(A::_ROLEATTRIB_HP, 50);
  stay();
  run(1.5);
  EXPECT_EQ(used(), (std::vector<int64_t>{low, low})) << "MP first, then HP after the shared cooldown";
  attr(A::_ROLEATTRIB_HP, 100);
  attr(A::_ROLEATTRIB_MP, 100);
  run(1.5);
  const int64_t mid = item(4, kPotionMid, 5);
  home.clearReceived();
  attr(A::_ROLEATTRIB_HP, 50);
  attr(A::_ROLEATTRIB_HP, 100);
  run(1.1);
  attr(A::_ROLEATTRIB_MP, 10);
  EXPECT_EQ(used(), (std::vector<int64_t>{mid, low}));
}

TEST_F(AutoUseTest, CrossServerBattlefieldDrinksForMpOnly) {
  start({{S::BH_HP_VALUE, 60}, {S::BH_MP_VALUE, 40}});
  item(3, kPotionLow, 5);
  game::GameData::instance().netServerId = 15001;
  attr(A::_ROLEATTRIB_HP, 10);
  EXPECT_TRUE(used().empty());
  attr(A::_ROLEATTRIB_MP, 10);
  EXPECT_EQ(used().size(), 1u);
}

TEST_F(AutoUseTest, RecallOncePerSpellAndItSparesTheRandomScroll) {
  start({{S::BH_LEFT_ID + 3, 1}, {S::BH_LEFT_ID + 4, 1}, {S::BH_HC_VALUE, 20}, {S::BH_SJ_VALUE, 30}, {S::BH_HP_VALUE, 0}});
  const int64_t recall = item(3, kRecall, 3);
  const int64_t random = item(4, kRandom, 3);
  attr(A::_ROLEATTRIB_HP, 10);  // below both
  EXPECT_EQ(used(), (std::vector<int64_t>{recall}));
  attr(A::_ROLEATTRIB_HP, 5);
  run(1);
  EXPECT_EQ(used().size(), 1u) << "still the same spell";
  attr(A::_ROLEATTRIB_HP, 90);  // above both: re-armed
  attr(A::_ROLEATTRIB_HP, 25);  // below the random threshold only
  EXPECT_EQ(used(), (std::vector<int64_t>{recall, random}));
  inScene = false;
  attr(A::_ROLEATTRIB_HP, 90);
  attr(A::_ROLEATTRIB_HP, 10);
  EXPECT_EQ(used().size(), 2u) << "no scene object: no scroll";
}

TEST_F(AutoUseTest, NoScrollTipsOrBuysAndReadsTheBoughtOne) {
  start({{S::BH_LEFT_ID + 3, 1}, {S::BH_HC_VALUE, 20}, {S::BH_HP_VALUE, 0}});
  attr(A::_ROLEATTRIB_HP, 10);
  EXPECT_TRUE(tipped("回城石不足"));
  EXPECT_TRUE(bought().empty());

  attr(A::_ROLEATTRIB_HP, 90);
  // A full bag: the restock that follows the switch is refused and costs nothing.
  server->setCapacity(roleId, static_cast<int64_t>(server->holder(roleId)->packages[PT::PACKAGE_TYPE_NORMAL].size()));
  ctrl->setSetValue(S::BH_RIGHT_ID + 3, 1);
  coins(10000);
  stored();
  const std::string full = textOf(gameserver::Refusal::BagFull);
  EXPECT_TRUE(pumpUntil([&] { return tipped(full); }, 2));
  EXPECT_EQ(shop->money(roleId, 3), 10000);
  EXPECT_EQ(bag->getItemCount(kRecall), 0);

  server->setCapacity(roleId, 40);
  home.clearReceived();
  attr(A::_ROLEATTRIB_HP, 10);
  // Row 1 (server day 0 to 7, no rebirth), slot 3: five recall scrolls.
  ASSERT_EQ(bought(), (std::vector<std::vector<int64_t>>{{1, 3, 5}}));
  run(0.75, 0.25);  // the bag reports the purchase; the read waits 0.5 s for it
  const std::vector<int64_t> scrolls = bag->getItemsById(kRecall);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(used(), scrolls);
  // Four left are below the lot of five: the bag's report of the read restocks one more lot.
  EXPECT_TRUE(pumpUntil([&] { return serverCount(kRecall) == 4 + 5; }));
  EXPECT_EQ(bought().size(), 2u);
  EXPECT_EQ(shop->money(roleId, 3), 10000 - 2 * 500);
}

TEST_F(AutoUseTest, PotionsRestockBelowNineAndWaitForMoney) {
  start({{S::XT_AUTO_BUY_MED, 1}, {S::BH_HP_VALUE, 0}});
  coins(100);  // a lot of 20 potions costs 600 bound coins
  item(3, kPotionLow, 9);
  EXPECT_TRUE(bought().empty()) << "nine potions are enough";
  item(3, kPotionLow, 8);
  EXPECT_TRUE(bought().empty()) << "the money does not cover the lot";
  ASSERT_EQ(ctrl->autoUse().moneyEvent().count(game::setAutoUse::kPotions), 1u);
  attr(A::_ROLEATTRIB_GOLD, 5000);  // another currency: still waiting
  EXPECT_TRUE(bought().empty());
  coins(600);
  ASSERT_EQ(bought(), (std::vector<std::vector<int64_t>>{{1, 1, 20}}));
  EXPECT_TRUE(ctrl->autoUse().moneyEvent().empty());
  EXPECT_TRUE(pumpUntil([&] { return serverCount(kPotionLow) == 8 + 20; })) << "onto the pile of eight";
  stored();
  EXPECT_EQ(bag->getItemCount(kPotionLow), 8 + 20) << "the bag reported the purchase";
}

TEST_F(AutoUseTest, NothingActsBeforeTheSettingsLoadAndResetClearsTheState) {
  home.setModule(roleId, kType, {{{S::XT_AUTO_BUY_MED, 1}}, {}});
  enterWorld();
  ASSERT_TRUE(pumpUntil([&] { return ctrl->enter; })) << "the record comes with the world";
  ctrl->dtor();  // as on a relogin: nothing is loaded until the next record
  attr(A::_ROLEATTRIB_MAXHP, 100);
  item(3, kPotionLow, 1);
  attr(A::_ROLEATTRIB_HP, 1);
  EXPECT_TRUE(used().empty());
  EXPECT_TRUE(bought().empty());
  EXPECT_EQ(ctrl->getValueByKey(S::XT_AUTO_BUY_MED), 0) << "not loaded yet";
  game::GlobalController::instance().queryModuleInfo(kType);
  ASSERT_TRUE(pumpUntil([&] { return ctrl->enter; }));
  EXPECT_EQ(ctrl->autoUse().moneyEvent().size(), 1u) << "the load ran the potion purchase check";
  attr(A::_ROLEATTRIB_HP, 2);
  EXPECT_EQ(used().size(), 1u);
  ctrl->dtor();
  EXPECT_TRUE(ctrl->autoUse().moneyEvent().empty());
  EXPECT_EQ(ctrl->autoUse().ypcd(), 0);
  attr(A::_ROLEATTRIB_HP, 1);
  EXPECT_EQ(used().size(), 1u);
}

// The server's side refuses what a real one would.
TEST_F(AutoUseTest, ServerRefusesForeignItemsAndWrongPurchases) {
  start({});
  coins(100);
  struct Case {
    const char* msg;
    std::vector<int64_t> args;
    int64_t error;
  } cases[] = {
      {"buy_personal_shop_item", {99, 1, 20}, gameserver::ItemShop::kNoSuchGoods},
      {"buy_personal_shop_item", {1, 9, 20}, gameserver::ItemShop::kNoSuchGoods},
      {"buy_personal_shop_item", {1, 1, 1}, gameserver::ItemShop::kWrongCount},
      {"buy_personal_shop_item", {1, 1, 20}, gameserver::ItemShop::kNotEnoughMoney},
  };
  for (const Case& c : cases) {
    std::vector<Value> args;
    for (int64_t a : c.args) args.emplace_back(a);
    // A request no window sends fails with the numbered system failure; a
    // shortage reads as its text.
    const std::string expected =
        c.error == gameserver::ItemShop::kNoSuchGoods
            ? std::to_string(*core::PacketID(c.msg)) + "系统错误" + std::to_string(c.error)
        : c.error == gameserver::ItemShop::kWrongCount ? textOf(gameserver::Refusal::BadCount)
                                                        : textOf(gameserver::Refusal::NotEnoughMoney);
    const size_t before = tipCount(expected);
    core::Network::instance().sendMsg(c.msg, args);
    EXPECT_TRUE(pumpUntil([&] { return tipCount(expected) == before + 1; }, 2)) << c.msg << " " << c.args[1];
  }
  EXPECT_EQ(shop->money(roleId, 1), 100);
}

}  // namespace

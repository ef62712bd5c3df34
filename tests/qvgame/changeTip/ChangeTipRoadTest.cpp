// The gear and quick-use popup against the stand-in game server: offers wait
// in their queue and come up one at a time, a gear offer is worn after six
// seconds of the scheduler's clock or at once on a tap, a quick-use offer
// uses the bag's stacks, and what the server refuses is never offered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/Ref.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/DrawnCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/changeTip/changeTipController.h"
#include "qvgame/changeTip/view/showSkillAndEquipTip.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/Bag.h"

namespace {

using core::Value;
using game::changeTipController;
using game::showSkillAndEquipTip;
namespace PT = GameConsts::PACKAGE_TYPE;

constexpr int64_t kStaff = 1001014;       // the mage's first staff, level 1
constexpr int64_t kBetterStaff = 1001054; // level 20, stronger
constexpr int64_t kRobe = 1002014;
constexpr int64_t kSword = 1001011;       // the warrior's: the mage cannot wear it
constexpr int64_t kPotion = 5010001;      // quick_use 1
constexpr int64_t kGift = 3010001;        // quick_use 3

class ChangeTipRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    server = std::make_unique<gameserver::Bag>(home);
    home.addHandler("pick_item", [this](gameserver::FeatureContext& ctx, const core::NetMessage& m) {
      server->giveItem(ctx, m.get("mapitem_id").asInt(), 1);
    });
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    tips = core::create<changeTipController>(game::ModuleId::changeTip);
    tips->init();
    game::MainPlayData::instance().setAttr("level", Value(50));
  }
  void TearDown() override {
    core::UI::instance().closeAllTopUI();
    pass(0.1);
    tips->withdraw();
    tips.reset();
    bag->withdraw();
    bag.reset();
    ConnectionFixture::TearDown();
    engine::AutoreleasePool::instance().drain();
  }
  void enter() {
    enterWorld();
    pass(0.5);
  }
  // Virtual time in frames of 0.05 s, the network settling between them.
  void pass(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) frame(0.05);
  }
  // The server hands the role one item, as a picked-up drop.
  void gain(int64_t itemType) {
    core::Network::instance().sendMsg("pick_item", {Value(itemType)});
    settle();
  }
  Value first(int64_t type) {
    auto list = bag->getItemDataByTypeId(type);
    return list.empty() ? Value() : list.front();
  }
  bool offer(int64_t type) { return tips->saveShowTipData({.showType = 1, .item_type = type, .itemData = first(type)}); }
  showSkillAndEquipTip* popup() {
    return dynamic_cast<showSkillAndEquipTip*>(core::UI::instance().getOpenedUI("showSkillAndEquipTip"));
  }
  std::vector<int64_t> queuedTypes() {
    std::vector<int64_t> out;
    for (const auto& e : tips->getShowTipData()) out.push_back(e.item_type);
    return out;
  }
  std::vector<int64_t> wornIds() {
    std::vector<int64_t> out;
    for (const auto& r : home.received("wear_equip")) out.push_back(r.args[2].asInt());
    return out;
  }
  int64_t wornIn(int64_t slot) { return bag->getEquipDataByPos(slot).get("item_type").asInt(); }

  testhost::HeadlessHost host;
  std::unique_ptr<gameserver::Bag> server;
  std::shared_ptr<game::BagController> bag;
  std::shared_ptr<changeTipController> tips;
};

// A better staff picked up is offered at once; six seconds of the scheduler's
// clock later it is worn with one request, which the server accepts: the
// piece moves to its slot.
TEST_F(ChangeTipRoadTest, AGainedBetterPieceIsWornAfterSixSecondsAndMovesToItsSlot) {
  ASSERT_NO_FATAL_FAILURE(enter());
  gain(kStaff);
  pass(0.2);
  const int64_t held = bag->getItemCount(kStaff);  // the starting kit's staff and the gained one
  ASSERT_NE(popup(), nullptr) << "the gain opened the popup";
  EXPECT_TRUE(popup()->isShowIng());
  EXPECT_TRUE(host.get("s_equip").isVisible());
  EXPECT_FALSE(host.get("s_item").isVisible());
  EXPECT_EQ(host.get("timeLab").getText(), "自动穿戴(6S)");
  EXPECT_EQ(host.get("s_itemname").getText(), "粗制杖");
  EXPECT_NE(host.find("fightBG/_fightValue"), nullptr) << "the fight panel shows the piece's value";

  pass(1.0);
  EXPECT_EQ(host.get("timeLab").getText(), "自动穿戴(5S)");
  pass(4.0);
  EXPECT_EQ(home.count("wear_equip"), 0u) << "not before the sixth second";
  EXPECT_TRUE(popup()->isShowIng());
  pass(1.2);
  ASSERT_EQ(home.count("wear_equip"), 1u);
  pass(0.3);
  EXPECT_EQ(wornIn(1), kStaff);
  EXPECT_EQ(bag->getItemCount(kStaff), held - 1) << "the worn piece left the bag";
  EXPECT_FALSE(popup()->isShowIng()) << "an empty queue hides the popup";
  EXPECT_FALSE(popup()->ui()->isVisible());
  EXPECT_TRUE(tips->getShowTipData().empty());

  // Now the staff is worn: a second one of the same kind is no better.
  gain(kStaff);
  pass(0.2);
  EXPECT_TRUE(tips->getShowTipData().empty());
  EXPECT_FALSE(popup()->isShowIng());
}

// An idle popup shows an offer at once; a busy one lets later offers wait in
// the order they came; one confirm of a gear offer takes every item offer
// waiting: the pieces are worn in order, so the later staff replaces the
// earlier one, and the potion waiting among them is used by its grid.
TEST_F(ChangeTipRoadTest, OffersWaitInOrderAndOneConfirmWearsEveryWaitingPiece) {
  for (int64_t grid = 1; const int64_t t : {kStaff, kRobe, kBetterStaff}) server->put(roleId, PT::PACKAGE_TYPE_NORMAL, grid++, t);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, kPotion, 5);
  ASSERT_NO_FATAL_FAILURE(enter());

  ASSERT_TRUE(offer(kStaff));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(host.get("s_itemname").getText(), "粗制杖") << "idle: shown at once";
  pass(2.0);
  ASSERT_TRUE(offer(kRobe));
  ASSERT_TRUE(offer(kPotion));
  ASSERT_TRUE(offer(kBetterStaff));
  EXPECT_EQ(queuedTypes(), (std::vector<int64_t>{kStaff, kRobe, kPotion, kBetterStaff}));
  EXPECT_EQ(host.get("s_itemname").getText(), "粗制杖") << "busy: the new offers wait";
  EXPECT_EQ(popup()->secondsLeft(), 4);

  const int64_t ids[] = {first(kStaff).get("item_id").asInt(), first(kRobe).get("item_id").asInt(),
                         first(kBetterStaff).get("item_id").asInt()};
  ASSERT_TRUE(host.click("btn_w"));
  EXPECT_TRUE(queuedTypes().empty()) << "every item offer went with the confirm";
  EXPECT_FALSE(popup()->isShowIng());
  EXPECT_EQ(popup()->secondsLeft(), 6);
  EXPECT_EQ(home.count("wear_equip"), 0u) << "worn on a later frame";
  pass(0.5);
  EXPECT_EQ(wornIds(), (std::vector<int64_t>{ids[0], ids[1], ids[2]})) << "one request per piece, in queue order";
  ASSERT_EQ(home.count("use_item"), 1u);
  EXPECT_EQ(bag->getItemCount(kPotion), 4);
  EXPECT_EQ(wornIn(1), kBetterStaff) << "the later staff replaces the earlier one";
  EXPECT_EQ(wornIn(2), kRobe);
  EXPECT_FALSE(first(kStaff).isNil()) << "the first staff went back into the bag";
}

// Offers the popup never makes: gear the player cannot wear, gear no better
// than what is worn, anything on a dragon-city map, an offer without a
// record, official-rank gear and items whose quick-use setting is not 1 to 9.
TEST_F(ChangeTipRoadTest, OffersThatAreRefusedLeaveAnIdlePopupHidden) {
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, kSword);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, kStaff);
  server->put(roleId, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, kBetterStaff);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, kPotion, 2);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, 4030001, 2);  // quick_use 10
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_EQ(wornIn(1), kBetterStaff);
  EXPECT_FALSE(offer(kSword)) << "another profession's piece";
  EXPECT_FALSE(offer(kStaff)) << "weaker than the worn staff";
  EXPECT_FALSE(offer(4030001)) << "quick_use 10";
  EXPECT_FALSE(tips->saveShowTipData({.showType = 1, .item_type = kPotion})) << "no record";
  const Value rank = Value::table({{"item_id", Value(77)}, {"item_type", Value(1801011)}, {"grid", Value(9)}});
  EXPECT_FALSE(tips->saveShowTipData({.showType = 1, .item_type = 1801011, .itemData = rank})) << "official-rank gear";
  auto& me = game::MainPlayData::instance();
  const int64_t homeMap = me.mapId;
  for (const int64_t map : {int64_t{990}, int64_t{991}}) {
    me.mapId = map;
    EXPECT_FALSE(offer(kPotion)) << "dragon-city map " << map;
  }
  me.mapId = homeMap;
  EXPECT_TRUE(tips->getShowTipData().empty());
  EXPECT_EQ(popup(), nullptr) << "nothing opened the popup";
  EXPECT_TRUE(offer(kPotion)) << "back on an ordinary map the potion is offered";
}

// A quick-use offer counts every stack of its type; one tap uses the stacks,
// each request no larger than its stack, so the server takes all of them.
TEST_F(ChangeTipRoadTest, AQuickUseOfferUsesEveryStackOfItsType) {
  for (const int64_t grid : {1, 2, 3}) server->put(roleId, PT::PACKAGE_TYPE_NORMAL, grid, kPotion, 4);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, kGift, 1);
  server->setHp(roleId, 100);
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(offer(kPotion));
  ASSERT_TRUE(offer(kGift));
  EXPECT_EQ(host.get("num").getText(), "12");
  EXPECT_EQ(popup()->chosenCount(), 12);
  gain(kPotion);
  pass(0.2);
  EXPECT_EQ(host.get("num").getText(), "13") << "the shown count follows the bag";
  EXPECT_EQ(popup()->chosenCount(), 13);
  EXPECT_FALSE(host.get("inputView").isVisible()) << "quick_use 1: no stepper";
  EXPECT_EQ(host.get("btn_use/img").getPicture(), "a_quick_ljsy.png");
  ASSERT_TRUE(host.click("btn_use"));
  EXPECT_EQ(queuedTypes(), std::vector<int64_t>{}) << "every item offer goes with the use";
  pass(0.5);
  const auto uses = home.received("use_item");
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses[0].args[1].asInt() + uses[1].args[1].asInt() + uses[2].args[1].asInt(), 13);
  for (const auto& u : uses) EXPECT_LE(u.args[1].asInt(), 5) << "no request above its stack";
  EXPECT_EQ(bag->getItemCount(kPotion), 0);
  EXPECT_FALSE(popup()->isShowIng());

  // quick_use 3 changes the use button's picture.
  ASSERT_TRUE(offer(kGift));
  EXPECT_EQ(host.get("btn_use/img").getPicture(), "a_quick_qwsy.png");
}

// The use asks every stack of the shown type, one request per record, each
// for the chosen count (no more than that stack holds); records that carry
// no stack count show 0 and still send their requests.
TEST_F(ChangeTipRoadTest, AQuickUseSendsOneRequestPerStackForTheChosenCount) {
  Value rows = ConfigManager::getConfig("ItemTypeData");
  constexpr int64_t kSplit = 5019101, kSingle = 5019102;
  rows.set(kSplit, Value::table({{"itemtype", Value(kSplit)}, {"name", Value("试用药")}, {"icon", Value("yp_01.png")},
                                 {"quick_use", Value(2)}, {"flag", Value(8)}}));
  rows.set(kSingle, Value::table({{"itemtype", Value(kSingle)}, {"name", Value("试用符")}, {"icon", Value("yp_01.png")},
                                  {"quick_use", Value(1)}, {"flag", Value(0)}}));
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, kSplit, 3);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, kSplit, 1);
  ASSERT_NO_FATAL_FAILURE(enter());
  struct Case {
    int64_t type;
    const char* stepper;  // pressed before the use, or none
    std::vector<int64_t> counts;
  } cases[] = {
      {kSplit, "btn_decr", {3, 1}},  // 4 held, 3 chosen: each stack asked for 3, the second holds only 1
      {kSingle, nullptr, {0, 0}},
  };
  // Two records of a type without a stack count, as a server may send single items.
  for (const int64_t grid : {7, 8})
    home.push("synchro_item_info", {Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD), Value(roleId),
                                    Value(PT::PACKAGE_TYPE_NORMAL), Value(grid), Value(900 + grid), Value(kSingle),
                                    Value(0), Value::array(), Value::array()});
  settle();
  ASSERT_EQ(bag->getItemDataByTypeId(kSingle).size(), 2u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    home.clearReceived();
    ASSERT_TRUE(offer(c.type));
    if (c.stepper) {
      ASSERT_TRUE(host.click(c.stepper));
      EXPECT_EQ(host.get("num").getText(), "3");
    } else {
      EXPECT_EQ(host.get("num").getText(), "0") << "a record without a stack count counts 0 here";
    }
    ASSERT_TRUE(host.click("btn_use"));
    pass(0.2);
    std::vector<int64_t> sent;
    for (const auto& u : home.received("use_item")) sent.push_back(u.args[1].asInt());
    std::sort(sent.begin(), sent.end(), std::greater<>());
    EXPECT_EQ(sent, c.counts);
    EXPECT_TRUE(queuedTypes().empty());
  }
}

// The close button drops every waiting offer and wears nothing; the next
// offer starts its countdown at six seconds again.
TEST_F(ChangeTipRoadTest, TheCloseButtonDropsEveryOfferAndTheNextOneStartsAtSixSeconds) {
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, kStaff);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, kRobe);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, kPotion, 2);
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(offer(kStaff));
  ASSERT_TRUE(offer(kRobe));
  pass(3.0);
  ASSERT_TRUE(host.click("closeBtn"));
  EXPECT_TRUE(tips->getShowTipData().empty());
  EXPECT_FALSE(popup()->isShowIng());
  pass(7.0);
  EXPECT_EQ(home.count("wear_equip"), 0u);
  ASSERT_TRUE(offer(kPotion));
  EXPECT_EQ(popup()->secondsLeft(), 6);
  pass(6.2);
  EXPECT_EQ(home.count("use_item"), 1u) << "a quick-use offer is used when its countdown ends too";
}

// A level rise replaces the queued gear offers by the best bag piece of each
// slot; the offer on show stays on screen and its confirm wears the pieces
// now queued. The reset of a relogin empties the queue.
TEST_F(ChangeTipRoadTest, ALevelRiseReoffersTheBestPiecePerSlotAndARelogEmptiesTheQueue) {
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, kStaff);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, kBetterStaff);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, kRobe);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, kPotion, 2);
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(offer(kStaff));
  ASSERT_TRUE(offer(kPotion));
  bag->checkIsEquipReminde(true);
  EXPECT_EQ(queuedTypes(), (std::vector<int64_t>{kBetterStaff, kRobe})) << "slot order, the best staff of slot 1";
  EXPECT_EQ(host.get("s_itemname").getText(), "粗制杖") << "the offer on show stays";
  ASSERT_TRUE(host.click("btn_w"));
  pass(0.5);
  EXPECT_EQ(wornIn(1), kBetterStaff);
  EXPECT_EQ(wornIn(2), kRobe);

  ASSERT_TRUE(offer(kPotion));
  ASSERT_FALSE(tips->getShowTipData().empty());
  tips->dtor();
  EXPECT_TRUE(tips->getShowTipData().empty());
}

// The item's quick_use decides: 1 to 9 are offered, others never; 2 with a
// splittable stack shows the number stepper, 3 the other use picture. The
// stepper keeps the count between 1 and the bag's count, and the use asks
// for the chosen count.
// An item offer draws its name under the tile and inside the offer's box,
// a long name too (the tile stands clear of the box's edge).
TEST_F(ChangeTipRoadTest, AnItemOffersNameStaysInsideItsBox) {
  Value rows = ConfigManager::getConfig("ItemTypeData");
  const std::pair<int64_t, const char*> items[] = {{5019201, "魔法药"}, {5019202, "大还丹七日礼"}};
  for (const auto& [type, name] : items) {
    rows.set(type, Value::table({{"itemtype", Value(type)}, {"name", Value(name)}, {"icon", Value("yp_01.png")},
                                 {"quick_use", Value(int64_t{1})}, {"flag", Value(int64_t{8})}}));
    server->put(roleId, PT::PACKAGE_TYPE_NORMAL, type - 5019200, type, 2);
  }
  ASSERT_NO_FATAL_FAILURE(enter());
  for (const auto& [type, name] : items) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(offer(type));
    pass(0.1);
    ASSERT_TRUE(host.get("s_item").isVisible());
    ASSERT_EQ(host.get("s_item/itemBG/name").getText(), name);
    qv::RenderVisitor visitor;
    qv::RecordingRenderer frame;
    visitor.renderFrame(qv::defaultRenderRoots(), frame);
    qv::DrawnWindow offerBox;
    offerBox.name = "showSkillAndEquipTip";
    offerBox.trees = {popup()->ui()};
    offerBox.popup = true;
    EXPECT_EQ(qv::drawnFaults(frame.commands(), {offerBox}), std::vector<std::string>{});
    ASSERT_TRUE(host.click("closeBtn"));
    pass(0.1);
  }
}

TEST_F(ChangeTipRoadTest, QuickUseValuesDecideTheOfferTheStepperAndThePicture) {
  struct Case {
    int64_t quick, flag;
    bool offered, stepper;
    const char* picture;
  } cases[] = {
      {0, 8, false, false, ""},
      {1, 8, true, false, "a_quick_ljsy.png"},
      {2, 0, true, false, "a_quick_ljsy.png"},
      {2, 8, true, true, "a_quick_ljsy.png"},
      {3, 8, true, false, "a_quick_qwsy.png"},
      {9, 0, true, false, "a_quick_ljsy.png"},
      {10, 8, false, false, ""},
      {11, 0, false, false, ""},
  };
  Value rows = ConfigManager::getConfig("ItemTypeData");
  int64_t type = 5019001;
  for (const Case& c : cases) {
    rows.set(type, Value::table({{"itemtype", Value(type)}, {"name", Value("试用药")}, {"icon", Value("yp_01.png")},
                                        {"quick_use", Value(c.quick)}, {"flag", Value(c.flag)}}));
    server->put(roleId, PT::PACKAGE_TYPE_NORMAL, type - 5019000, type, 3);
    ++type;
  }
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_FALSE(game::BagController::checkIsNeedShow(5019999)) << "an item without configuration";
  type = 5019001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quick * 100 + c.flag);
    const int64_t t = type++;
    EXPECT_EQ(game::BagController::checkIsNeedShow(t), c.offered);
    ASSERT_EQ(offer(t), c.offered);
    if (!c.offered) continue;
    EXPECT_TRUE(host.get("s_item").isVisible());
    EXPECT_EQ(host.get("inputView").isVisible(), c.stepper);
    EXPECT_EQ(host.get("btn_use/img").getPicture(), c.picture);
    EXPECT_EQ(popup()->chosenCount(), 3);
    if (c.stepper) {
      struct Step {
        const char* button;
        int64_t count;
      } steps[] = {{"btn_add", 3}, {"btn_decr", 2}, {"btn_min", 1}, {"btn_decr", 1}, {"btn_max", 3},
                   {"btn_decr", 2}};
      for (const Step& st : steps) {
        ASSERT_TRUE(host.click(st.button));
        EXPECT_EQ(popup()->chosenCount(), st.count) << st.button;
        EXPECT_EQ(host.get("num").getText(), std::to_string(st.count));
      }
      ASSERT_TRUE(host.click("btn_use"));
      pass(0.1);
      const auto uses = home.received("use_item");
      ASSERT_FALSE(uses.empty());
      EXPECT_EQ(uses.back().args[1].asInt(), 2) << "the chosen count";
      continue;
    }
    ASSERT_TRUE(host.click("closeBtn"));
    EXPECT_FALSE(popup()->isShowIng());
  }
}

}  // namespace

// Recycling from the windows against the stand-in game server: the recycle
// tab sends its selection in requests of at most 200 pieces, the server
// removes them and grants the rewards, and the tab lists what is left; the
// recycle page recycles a level group out of the treasure-hunt storage.
#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/engine/Ref.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/HuiShouView.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newRecycleBag.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/view/TipHuiShouSetView.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/Bag.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

class RecycleRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    server = std::make_unique<gameserver::Bag>(home);
    bag = core::create<game::BagController>(game::ModuleId::Bag);
    bag->init();
    set = core::create<game::setController>(game::ModuleId::set);
    set->init();
    core::EventBus::instance().addEventListener(core::Event::RecycleEquipResult, core::HandlerKey::unique(),
                                                [this](const Value& r) { results.push_back(r.get("flag").asInt()); });
  }
  void TearDown() override {
    core::UI::instance().closeAllTopUI();
    host.tick(0.1);
    set->withdraw();
    set.reset();
    bag->withdraw();
    bag.reset();
    ConnectionFixture::TearDown();
    engine::AutoreleasePool::instance().drain();
  }
  // The round trip, then the store's batched events and the tab's refresh.
  void answer() {
    settle();
    run(0.5, 0.05);
    settle();
  }
  void enter() {
    enterWorld();
    answer();
    auto& me = game::MainPlayData::instance();
    me.setAttr("vipLevel", Value(game::BagConst::BagRecycleVip));
    me.setAttr("level", Value(50));  // the role's level, as the attribute messages would give it
  }
  game::newRecycleBag* openTab() {
    auto frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    if (!frame) return nullptr;
    frame->changePage(2, 1);
    run(0.2, 0.05);
    return dynamic_cast<game::newRecycleBag*>(core::UI::instance().getOpenedUI("newRecycleBag"));
  }
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    const engine::Rect r = w->getWorldRect();
    host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  }
  size_t moduleWrites(int64_t type) {
    size_t n = 0;
    for (const auto& r : home.received("set_module_data")) n += r.args.at(0).asInt() == type;
    return n;
  }
  std::vector<size_t> recycleRequestSizes() {
    std::vector<size_t> out;
    for (const auto& r : home.received("equipment_recycling")) out.push_back(r.args.at(1).size());
    return out;
  }

  testhost::HeadlessHost host;
  std::unique_ptr<gameserver::Bag> server;
  std::shared_ptr<game::BagController> bag;
  std::shared_ptr<game::setController> set;
  std::vector<int64_t> results;
};

TEST_F(RecycleRoadTest, RecyclingFromTheTabRemovesThePiecesAndGrantsTheRewards) {
  // The mage's bag: the warrior's and the taoist's first pieces go, her own
  // staff (nothing worn to compare with) stays, and so does the potion.
  const int64_t sword = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, 1001011);
  const int64_t fan = server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, 1001017);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, 1001014);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 4, 5010001, 5);
  ASSERT_NO_FATAL_FAILURE(enter());
  game::newRecycleBag* tab = openTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->listed().size(), 2u);
  EXPECT_TRUE(tab->isSelected(sword) && tab->isSelected(fan));
  EXPECT_EQ(tab->award(), (std::vector<std::pair<int64_t, int64_t>>{{4010001, 2}}));

  tap(tab->widget("btn_huishou"));
  answer();
  EXPECT_EQ(recycleRequestSizes(), (std::vector<size_t>{2}));
  EXPECT_EQ(results, (std::vector<int64_t>{1}));
  EXPECT_TRUE(bag->getItemDataByTypeId(1001011).empty());
  EXPECT_TRUE(bag->getItemDataByTypeId(1001017).empty());
  EXPECT_EQ(bag->getItemCount(1001014), 1);
  EXPECT_EQ(bag->getItemCount(5010001), 5);
  EXPECT_EQ(bag->getItemCount(4010001), 2);
  EXPECT_TRUE(tab->listed().empty()) << "the successful result rebuilt the tab";
  EXPECT_EQ(tab->selectedCount(), 0u);

  // Nothing selected: one request with an empty list, which the server refuses.
  tap(tab->widget("btn_huishou"));
  answer();
  EXPECT_EQ(recycleRequestSizes(), (std::vector<size_t>{2, 0}));
  EXPECT_EQ(results, (std::vector<int64_t>{1, 0}));
  EXPECT_EQ(bag->getItemCount(4010001), 2);
}

// Requests of at most 200 pieces: 450 go as 200, 200 and 50; exactly 200 as
// 200 and an empty one.
TEST_F(RecycleRoadTest, LargeSelectionsGoInRequestsOfTwoHundred) {
  struct Case {
    int pieces;
    std::vector<size_t> sizes;
  } cases[] = {{450, {200, 200, 50}}, {200, {200, 0}}};
  server->setCapacity(roleId, 700);
  int64_t grid = 1;
  for (const Case& c : cases)
    for (int i = 0; i < c.pieces; ++i) server->put(roleId, PT::PACKAGE_TYPE_NORMAL, grid++, 1001011);
  ASSERT_NO_FATAL_FAILURE(enter());
  game::newRecycleBag* tab = openTab();
  ASSERT_NE(tab, nullptr);
  // Deselect pieces until the first case's count is selected.
  size_t before = 0;
  for (const Case& c : cases) {
    int64_t k = static_cast<int64_t>(tab->listed().size());
    while (tab->selectedCount() > static_cast<size_t>(c.pieces)) tab->onCell(k--);
    ASSERT_EQ(tab->selectedCount(), static_cast<size_t>(c.pieces));
    tab->onRecycle();
    answer();
    auto sizes = recycleRequestSizes();
    EXPECT_EQ(std::vector<size_t>(sizes.begin() + static_cast<long>(before), sizes.end()), c.sizes) << c.pieces;
    before = sizes.size();
  }
  EXPECT_EQ(bag->getItemCount(1001011), 0);
  EXPECT_EQ(bag->getItemCount(4010001), 650);
}

TEST_F(RecycleRoadTest, ThePageRecyclesALevelGroupOutOfTheTreasureStorage) {
  const int64_t sword = server->put(roleId, PT::PACKAGE_TYPE_TREASURE, 1, 1001011);
  const int64_t blade = server->put(roleId, PT::PACKAGE_TYPE_TREASURE, 2, 1001051);
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NE(bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_TREASURE), nullptr);
  auto page = std::dynamic_pointer_cast<game::HuiShouView>(core::UI::instance().open(
      "HuiShouView", nullptr, core::ViewArgs{Value::table({{"viewTag", Value(game::BagConst::OpenRecycleView_XunBao)}})}));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->packageType(), PT::PACKAGE_TYPE_TREASURE);
  EXPECT_EQ(page->group(1), (std::vector<int64_t>{sword, blade})) << "levels 1 and 20 are below 60";
  EXPECT_EQ(page->widget("lab1")->getText(), "60级以下(2)");
  EXPECT_FALSE(page->widget("btn2")->isVisible()) << "level 50 does not meet 60";
  page->onLevelButton(2);  // an empty group sends nothing but still tidies the storage
  answer();
  EXPECT_EQ(home.count("equipment_recycling"), 0u);
  EXPECT_EQ(home.count("tidy_pacakge"), 1u);
  tap(page->widget("btn1"));
  answer();
  EXPECT_EQ(home.count("equipment_recycling"), 1u);
  EXPECT_EQ(home.count("tidy_pacakge"), 2u);
  EXPECT_EQ(results, (std::vector<int64_t>{1}));
  EXPECT_EQ(bag->getItemCount(4010001), 6) << "both pieces' rewards, into the bag";
  EXPECT_EQ(bag->getItemCount(1001011, PT::PACKAGE_TYPE_TREASURE), 0);
  // On the storage an emptied level still takes its tap (it tidies the storage).
  EXPECT_EQ(page->widget("lab1")->getText(), "60级以下(0)");
  EXPECT_TRUE(page->widget("btn1")->isEnabled());
}

// The page's buttons send a whole group in one request, more than the tab's
// 200 pieces when the bag is nearly full.
TEST_F(RecycleRoadTest, APageButtonRecyclesAGroupOfAFullBagInOneRequest) {
  server->setCapacity(roleId, 384);
  for (int64_t g = 1; g <= 300; ++g) server->put(roleId, PT::PACKAGE_TYPE_NORMAL, g, 1001011);
  ASSERT_NO_FATAL_FAILURE(enter());
  auto page = std::dynamic_pointer_cast<game::HuiShouView>(core::UI::instance().open("HuiShouView"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->group(1).size(), 300u);
  EXPECT_TRUE(page->widget("btn1")->isEnabled());
  page->onLevelButton(1);
  answer();
  EXPECT_EQ(recycleRequestSizes(), (std::vector<size_t>{300}));
  EXPECT_EQ(results, (std::vector<int64_t>{1}));
  EXPECT_EQ(bag->getItemCount(1001011), 0);
  EXPECT_EQ(bag->getItemCount(4010001), 300);
  // A level with nothing left in the bag shows its grey count and takes no tap.
  EXPECT_EQ(page->widget("lab1")->getText(), "60级以下(0)");
  EXPECT_FALSE(page->widget("btn1")->isEnabled());
}

// The automatic choice is a VIP privilege; choosing it stores it on the
// server and sweeps the bag once; a stored choice is not written again.
TEST_F(RecycleRoadTest, TheAutomaticChoiceIsStoredOnTheServerAndSweepsTheBagOnce) {
  namespace MT = GameConsts::MODULE_TYPE;
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, 1001011);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 2, 1001051);
  server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 3, 1001014);
  ASSERT_NO_FATAL_FAILURE(enter());
  auto& me = game::MainPlayData::instance();
  me.setAttr("vipLevel", Value(int64_t{0}));
  me.setAttr("level", Value(100));  // options 1 and 2 (60 and 90) are met; 3 to 5 need rebirths
  auto page = std::dynamic_pointer_cast<game::HuiShouView>(core::UI::instance().open("HuiShouView"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->sourceTag(), game::BagConst::OpenRecycleView_Bag);
  EXPECT_EQ(page->widget("autoRecyclelTxt")->getText(), "（VIP1特权）");
  EXPECT_EQ(page->widget("curautoTxt")->getText(), "自动回收60级以下");
  game::TipController::instance().clear();
  tap(page->widget("btn_sel"));
  EXPECT_EQ(game::TipController::instance().floatingTips(), std::vector<std::string>{"vip1开启自动回收特权"});
  EXPECT_FALSE(dynamic_cast<qv::Checkbox*>(page->widget("btn_sel"))->isChecked()) << "the box is cleared again";
  answer();
  EXPECT_EQ(moduleWrites(MT::MODULE_TYPE_HUISHOU_AUTO), 0u);

  me.setAttr("vipLevel", Value(game::BagConst::AutoRecycleVip));
  tap(page->widget("btn_list"));
  EXPECT_TRUE(page->widget("auto_listbg")->isVisible());
  tap(page->widget("auot_item2"));  // 90 and below; the box is still clear: nothing stored
  EXPECT_FALSE(page->listShown());
  EXPECT_EQ(page->shownOption(), 2);
  EXPECT_FALSE(page->widget("auot_item3")->isVisible());
  tap(page->widget("btn_sel"));
  answer();
  EXPECT_EQ(moduleWrites(MT::MODULE_TYPE_HUISHOU_AUTO), 1u);
  ASSERT_TRUE(home.module(roleId, MT::MODULE_TYPE_HUISHOU_AUTO).has_value());
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_HUISHOU_AUTO)->ints.at(0), 2);
  EXPECT_EQ(game::BagController::getAutoRecycleMoudel(), 2);
  // The sweep: every recyclable piece of level 90 or less, the player's own included, in one request.
  EXPECT_EQ(recycleRequestSizes(), (std::vector<size_t>{3}));
  EXPECT_TRUE(bag->getItemDataByTypeId(1001014).empty());
  EXPECT_EQ(bag->getItemCount(4010001), 7);

  // Opening the page again with the choice stored writes nothing.
  core::UI::instance().close("HuiShouView");
  host.tick(0.1);
  page = std::dynamic_pointer_cast<game::HuiShouView>(core::UI::instance().open("HuiShouView"));
  ASSERT_NE(page, nullptr);
  answer();
  EXPECT_TRUE(page->checkFlag());
  EXPECT_EQ(page->shownOption(), 2);
  EXPECT_EQ(moduleWrites(MT::MODULE_TYPE_HUISHOU_AUTO), 1u);
  page->onPickOption(2);
  answer();
  EXPECT_EQ(moduleWrites(MT::MODULE_TYPE_HUISHOU_AUTO), 1u) << "the option already stored";

  // The strengthening condition: chosen in its window, stored, read back.
  EXPECT_EQ(page->condition(), game::BagConst::Recycle_DefauleQhValue);
  tap(page->widget("btn_set"));
  auto* condition = dynamic_cast<game::TipHuiShouSetView*>(core::UI::instance().getOpenedUI("TipHuiShouSetView"));
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->current(), game::BagConst::Recycle_DefauleQhValue);
  condition->choose(3);
  answer();
  ASSERT_TRUE(home.module(roleId, MT::MODULE_TYPE_C_DEFINE_HUISHOU).has_value());
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_C_DEFINE_HUISHOU)->ints.at(0), 3);
  EXPECT_EQ(page->condition(), 3);
}

}  // namespace
